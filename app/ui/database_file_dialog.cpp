/*
 * Shows one modal file dialog in the home directory, filtered by "*" followed by the data
 * extension.
 */
#include "app/ui/database_file_dialog.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>

#include "app/state/app_settings.h"

wxString ChooseDatabaseFile(wxWindow* parent, const wxString& message, long style) {
  wxFileDialog dialog(parent, message, appSettings->homeDirectory, wxEmptyString,
                      "*" + appSettings->dataExtension, style);
  const bool chosen = dialog.ShowModal() == wxID_OK;
  // The start directory is reset even after a cancel, since browsing in the dialog may change the
  // working directory.
  wxSetWorkingDirectory(appSettings->startDirectory);
  return chosen ? dialog.GetPath() : wxString();
}
