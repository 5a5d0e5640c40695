// Keyboard shortcuts that must reach their commands whatever window of the
// frame has the focus. The toolkit offers a key to the focused window first:
// the grid would take F2 to start editing and GTK would give Alt-F to the
// File menu's mnemonic. The frame's char hook sees the key before either.

#include <wx/grid.h>

#include "app/ui/key_routing.h"
#include "app/ui/main_frame.h"

void MainFrame::OnCharHook(wxKeyEvent& event) {
  const int command = CommandForKey(event.GetKeyCode(), event.GetModifiers());
  if (command == 0) {
    event.Skip();
    return;
  }
  // A cell being edited is committed first, so the command sees what the
  // user typed (and the database has it).
  if (grid != nullptr && grid->IsCellEditControlEnabled()) grid->DisableCellEditControl();
  ProcessCommand(command);
}
