/*
 * Maps a key code and exact modifier set to a frame command id, from a fixed table built on first
 * use.
 */
#include "app/ui/key_routing.h"

#include <wx/defs.h>

#include "app/ui/command_ids.h"

const std::vector<KeyRoute>& FrameKeyRoutes() {
  static const std::vector<KeyRoute> routes = {
      {WXK_F1, wxMOD_NONE, ID_DB_PURCHASE_ITEM},
      {WXK_F2, wxMOD_NONE, ID_DB_PURCHASE_ALL},
      {WXK_F3, wxMOD_NONE, ID_DB_PURCHASE_NONE},
      {WXK_F5, wxMOD_NONE, ID_DB_GRAND_TOTAL},
      {'X', wxMOD_ALT, ID_FILE_EXIT},
      {'F', wxMOD_ALT, ID_DB_FIND},
      {'A', wxMOD_ALT, ID_DB_ADD},
      {'C', wxMOD_ALT, ID_DB_CHANGE},
      {'D', wxMOD_ALT, ID_DB_DELETE},
  };
  return routes;
}

int CommandForKey(int keyCode, int modifiers) {
  // Lower-case letters are folded to upper case, the form the table holds, so Alt with x or X both
  // give exit.
  if (keyCode >= 'a' && keyCode <= 'z') keyCode = keyCode - 'a' + 'A';
  for (const KeyRoute& route : FrameKeyRoutes()) {
    if (route.keyCode == keyCode && route.modifiers == modifiers) return route.commandId;
  }
  // 0 means no command: the key stays with the focused window.
  return 0;
}
