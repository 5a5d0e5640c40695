// The program's compiled-in pictures: the 13 toolbar bitmaps and the
// application icon, small SVG drawings of our own looked up by the resource
// names the toolbar table and the frame use ("newfile", "open", ... "help",
// icon "wxshell"). Compiling them in keeps the program a single file with
// nothing to install beside it; SVG lets the toolkit render each at whatever
// size the toolbar or window manager asks for.

#ifndef QUILLCART_RESOURCES_RESOURCE_ART_H_
#define QUILLCART_RESOURCES_RESOURCE_ART_H_

#include <wx/bmpbndl.h>
#include <wx/iconbndl.h>

// Side of a toolbar bitmap, in pixels, at normal screen density.
constexpr int TOOL_BITMAP_SIZE = 24;
// Sizes at which the application icon is offered to the window manager.
constexpr int APP_ICON_SIZES[] = {16, 32, 48};

// The SVG text of the named picture, or null for an unknown name.
const char* ResourceSvgText(const char* name);

// The named toolbar bitmap at TOOL_BITMAP_SIZE; an empty (not Ok) bundle for
// an unknown name.
wxBitmapBundle LoadResourceBitmap(const char* name);

// The named icon at every size of APP_ICON_SIZES; empty for an unknown name.
wxIconBundle LoadResourceIcon(const char* name);

#endif  // QUILLCART_RESOURCES_RESOURCE_ART_H_
