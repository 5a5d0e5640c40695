// The main frame's keyboard shortcuts, routed by the frame itself.
//
// The menus carry accelerators (F1, F2, F3, F5, Alt-X, Alt-F, Alt-A, Alt-C,
// Alt-D), but the toolkit lets the focused window see a key first: the grid
// takes F2 to start editing a cell, and GTK gives Alt-F to the File menu's
// mnemonic. So the frame looks at every key before its children do and sends
// these nine itself. This table is the one list of them; the menu labels
// name the same keys.

#ifndef QUILLCART_APP_UI_KEY_ROUTING_H_
#define QUILLCART_APP_UI_KEY_ROUTING_H_

#include <vector>

struct KeyRoute {
  int keyCode;    // wx key code: WXK_F1..., or an upper-case letter
  int modifiers;  // exact wxMOD_* set that must be held
  int commandId;  // command id of command_ids.h
};

// Every routed shortcut.
const std::vector<KeyRoute>& FrameKeyRoutes();

// The command that a key press (wx key code and its wxMOD_* modifiers) stands
// for, or 0 when the frame leaves the key to the focused window. Letters match
// in either case; the modifiers must match exactly (Shift-F1 is not F1).
int CommandForKey(int keyCode, int modifiers);

#endif  // QUILLCART_APP_UI_KEY_ROUTING_H_
