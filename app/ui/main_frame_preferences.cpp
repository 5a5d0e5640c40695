// Edit > Preferences.
#include "app/ui/main_frame.h"
#include "app/ui/preferences_dialog.h"

// Does nothing while the preferences dialog has not been built.
void MainFrame::OnPreferences(wxCommandEvent&) {
  if (preferencesDialog != nullptr) preferencesDialog->ShowDialog();
}
