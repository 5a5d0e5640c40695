// Commands whose features are not built yet. Each handler exists so that its
// menu item and tool are wired; it does nothing until its feature replaces it.

#include "app/ui/main_frame.h"

void MainFrame::OnBackup(wxCommandEvent&) {}
void MainFrame::OnMerge(wxCommandEvent&) {}
void MainFrame::OnPreferences(wxCommandEvent&) {}
