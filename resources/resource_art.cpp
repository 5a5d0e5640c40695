/*
 * Holds the program's pictures as a fixed table of name and SVG text, looked up with an exact,
 * case-sensitive name match. ResourceSvgText is the lookup; both loaders go through it.
 * LoadResourceBitmap turns the SVG into a bitmap bundle with a 24-pixel default size.
 * LoadResourceIcon renders one bundle at 32 and takes an icon from it at each size in
 * APP_ICON_SIZES. An unknown name never fails loudly: it yields null, an empty bitmap bundle or an
 * empty icon bundle.
 */
#include "resources/resource_art.h"

#include <cstring>

#include <wx/icon.h>

namespace {

// Every drawing uses a 24-unit canvas (the icon 32) and only what the
// toolkit's SVG renderer draws: paths, basic shapes, fills and strokes, no
// text. Outlines are dark so the tools read on light and dark themes alike.
struct Art {
  // This is the lookup key, compared with strcmp, so "Open" doesn't find "open". If a name
  // appeared twice, the first entry would win.
  const char* name;
  // Points to a string literal, so the pointer that ResourceSvgText hands out stays valid for the
  // whole run.
  const char* svg;
};

// Has 14 entries: the 13 toolbar pictures on a 24-unit viewBox, and "wxshell" on a 32-unit
// viewBox, which matches the 32-pixel size LoadResourceIcon renders it at. To add a picture, add
// an entry with a new name; the order matters only if names are duplicated.
const Art kArt[] = {
    {"newfile", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
<path d="M4 2h9l5 5v15H4z" fill="#ffffff" stroke="#333333" stroke-width="1.2" stroke-linejoin="round"/>
<path d="M13 2v5h5" fill="#dddddd" stroke="#333333" stroke-width="1.2" stroke-linejoin="round"/>
<path d="M7 10h7M7 13h7M7 16h4" stroke="#88aaaa" stroke-width="1"/>
<circle cx="18" cy="18" r="5" fill="#f5c400" stroke="#8a6a00" stroke-width="1"/>
<path d="M18 15v6M15 18h6" stroke="#ffffff" stroke-width="1.8" stroke-linecap="round"/>
</svg>)svg"},
    {"open", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
<path d="M2 5h7l2 2h9v4H6l-4 9z" fill="#e0a83a" stroke="#7a5410" stroke-width="1.2" stroke-linejoin="round"/>
<path d="M6 11h17l-4 9H2z" fill="#f7d27a" stroke="#7a5410" stroke-width="1.2" stroke-linejoin="round"/>
</svg>)svg"},
    {"print", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
<rect x="6" y="2" width="12" height="7" fill="#ffffff" stroke="#333333" stroke-width="1.2"/>
<rect x="2" y="9" width="20" height="9" rx="2" fill="#9aa3ad" stroke="#333333" stroke-width="1.2"/>
<rect x="6" y="14" width="12" height="8" fill="#ffffff" stroke="#333333" stroke-width="1.2"/>
<path d="M8 17h8M8 19.5h6" stroke="#666666" stroke-width="1"/>
<circle cx="19" cy="12" r="1.2" fill="#33cc33"/>
</svg>)svg"},
    {"preview", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
<path d="M3 2h10l4 4v16H3z" fill="#ffffff" stroke="#333333" stroke-width="1.2" stroke-linejoin="round"/>
<path d="M6 7h7M6 10h5" stroke="#88aaaa" stroke-width="1"/>
<circle cx="13.5" cy="14.5" r="4.5" fill="#cfe8ff" stroke="#224455" stroke-width="1.8"/>
<path d="M16.8 17.8l4.7 4.7" stroke="#224455" stroke-width="2.6" stroke-linecap="round"/>
</svg>)svg"},
    {"page", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
<path d="M4 2h16v20H4z" fill="#ffffff" stroke="#333333" stroke-width="1.2"/>
<rect x="7" y="5" width="10" height="14" fill="none" stroke="#2a6ad0" stroke-width="1" stroke-dasharray="2 1"/>
<path d="M9 8h6M9 11h6M9 14h4" stroke="#88aaaa" stroke-width="1"/>
</svg>)svg"},
    {"add", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
<circle cx="12" cy="12" r="10" fill="#3aa53a" stroke="#1d6b1d" stroke-width="1.2"/>
<path d="M12 6.5v11M6.5 12h11" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>
</svg>)svg"},
    {"find", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
<circle cx="10" cy="10" r="6.5" fill="#dff0ff" stroke="#223344" stroke-width="2.2"/>
<path d="M14.8 14.8l6.5 6.5" stroke="#7a4a1a" stroke-width="3.5" stroke-linecap="round"/>
</svg>)svg"},
    {"remove", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
<circle cx="12" cy="12" r="10" fill="#d83a2e" stroke="#8c1c14" stroke-width="1.2"/>
<path d="M8 8l8 8M16 8l-8 8" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>
</svg>)svg"},
    {"yes2b", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
<rect x="3" y="3" width="18" height="18" rx="3" fill="#ffffff" stroke="#333333" stroke-width="1.2"/>
<path d="M6.5 12.5l4 4 7.5-9" fill="none" stroke="#1a9a1a" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>
</svg>)svg"},
    {"import", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
<path d="M9 2h9l4 4v16H9z" fill="#ffffff" stroke="#333333" stroke-width="1.2" stroke-linejoin="round"/>
<path d="M13 10h6M13 13h6M13 16h4" stroke="#88aaaa" stroke-width="1"/>
<path d="M1 12h7" stroke="#2a6ad0" stroke-width="3"/>
<path d="M6 7.5l5.5 4.5-5.5 4.5z" fill="#2a6ad0"/>
</svg>)svg"},
    {"export", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
<path d="M2 2h9l4 4v16H2z" fill="#ffffff" stroke="#333333" stroke-width="1.2" stroke-linejoin="round"/>
<path d="M5 10h6M5 13h6M5 16h4" stroke="#88aaaa" stroke-width="1"/>
<path d="M12 12h7" stroke="#d07a2a" stroke-width="3"/>
<path d="M17.5 7.5l5.5 4.5-5.5 4.5z" fill="#d07a2a"/>
</svg>)svg"},
    {"config", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
<path d="M9.3 4.7 L9.9 1.4 L14.1 1.4 L14.7 4.7 L16.9 6.0 L20.1 4.8 L22.2 8.6 L19.7 10.7 L19.7 13.3 L22.2 15.4 L20.1 19.2 L16.9 18.0 L14.7 19.3 L14.1 22.6 L9.9 22.6 L9.3 19.3 L7.1 18.0 L3.9 19.2 L1.8 15.4 L4.3 13.3 L4.3 10.7 L1.8 8.6 L3.9 4.8 L7.1 6.0Z" fill="#8f99a3" stroke="#333333" stroke-width="1.2" stroke-linejoin="round"/>
<circle cx="12" cy="12" r="3.5" fill="#ffffff" stroke="#333333" stroke-width="1.2"/>
</svg>)svg"},
    {"help", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
<circle cx="12" cy="12" r="10" fill="#2a6ad0" stroke="#173d7a" stroke-width="1.2"/>
<path d="M8.8 9.2a3.2 3.2 0 1 1 4.6 2.9c-1 0.5-1.4 1.1-1.4 2.2v0.7" fill="none" stroke="#ffffff" stroke-width="2.4" stroke-linecap="round"/>
<circle cx="12" cy="18" r="1.5" fill="#ffffff"/>
</svg>)svg"},
    {"wxshell", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
<rect x="0.5" y="0.5" width="31" height="31" rx="6" fill="#2e7d4f" stroke="#1b4d30" stroke-width="1"/>
<path d="M3.5 7h4l3.2 13h14l3-9.5H9" fill="none" stroke="#ffffff" stroke-width="2.4" stroke-linejoin="round" stroke-linecap="round"/>
<path d="M10.5 15.5h16" stroke="#ffffff" stroke-width="1.6"/>
<circle cx="12.5" cy="25" r="2.3" fill="#ffffff"/>
<circle cx="22.5" cy="25" r="2.3" fill="#ffffff"/>
</svg>)svg"},
};

}  // namespace

// A null name is rejected before strcmp, which must not be given a null pointer. Otherwise the
// loop scans the table from its first entry.
const char* ResourceSvgText(const char* name) {
  if (name == nullptr) return nullptr;
  for (const Art& art : kArt) {
    if (std::strcmp(art.name, name) == 0) return art.svg;
  }
  return nullptr;
}

wxBitmapBundle LoadResourceBitmap(const char* name) {
  const char* svg = ResourceSvgText(name);
  // A default-constructed bundle is not Ok, which is how callers can tell that a name was unknown.
  if (svg == nullptr) return wxBitmapBundle();
  // The size given is only the bundle's default; because the source is SVG, other sizes are
  // rendered on request, for example on high-density screens.
  return wxBitmapBundle::FromSVG(svg, wxSize(TOOL_BITMAP_SIZE, TOOL_BITMAP_SIZE));
}

wxIconBundle LoadResourceIcon(const char* name) {
  wxIconBundle icons;
  const char* svg = ResourceSvgText(name);
  if (svg == nullptr) return icons;
  // Rendering at 32 matches the icon's 32-unit viewBox; a 24-unit toolbar drawing passed in here
  // would be scaled up.
  const wxBitmapBundle art = wxBitmapBundle::FromSVG(svg, wxSize(32, 32));
  // If the SVG did not yield a usable bundle, the icon bundle is returned empty rather than
  // holding broken icons.
  if (!art.IsOk()) return icons;
  // One icon is requested per size (16, 32, 48). A size whose icon is not Ok is skipped, so the
  // result can hold fewer than three.
  for (int side : APP_ICON_SIZES) {
    const wxIcon icon = art.GetIcon(wxSize(side, side));
    if (icon.IsOk()) icons.AddIcon(icon);
  }
  return icons;
}
