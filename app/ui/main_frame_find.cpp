// Database > Find. The find and display dialogs do the work; the frame
// builds them (main_frame_dialogs.cpp) and shows the find dialog here.

#include <wx/textctrl.h>

#include "app/ui/check_database_ready.h"
#include "app/ui/find_item_dialog.h"
#include "app/ui/main_frame.h"

void MainFrame::OnFind(wxCommandEvent&) {
  if (!CheckDatabaseReady(1, 0)) return;
  // Modeless: the main window stays usable while it is shown.
  if (findDialog == nullptr) return;
  findDialog->Show();
  findDialog->searchText->SetFocus();
}
