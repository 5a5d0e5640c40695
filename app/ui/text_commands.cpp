/*
 * Starts the three text-exchange operations, each given a callback that opens a file dialog only
 * when the operation calls it. The callback stores the chosen path and returns true, or returns
 * false on cancel and leaves the path untouched.
 */
#include "app/ui/text_commands.h"

#include <wx/filedlg.h>

#include "app/ops/text_exchange.h"
#include "app/state/app_settings.h"

namespace {

constexpr char kWildcard[] = "*.txt";

ChooseFile FileDialog(wxWindow* parent, const wxString& message, long style) {
  return [=](wxString* path) {
    // The home directory is read when the callback runs, so a changed preference takes effect at
    // once.
    const wxString folder = appSettings != nullptr ? appSettings->homeDirectory : wxString();
    wxFileDialog dialog(parent, message, folder, wxEmptyString, kWildcard, style);
    if (dialog.ShowModal() != wxID_OK) return false;
    *path = dialog.GetPath();
    return true;
  };
}

}  // namespace

void ExportItems(wxWindow* parent) {
  RunExport(FileDialog(parent, "Export to file:", wxFD_SAVE | wxFD_OVERWRITE_PROMPT));
}

void ImportItems(wxWindow* parent) {
  RunImport(FileDialog(parent, "Import from file:", wxFD_OPEN | wxFD_FILE_MUST_EXIST));
}

void CreateTemplate(wxWindow* parent) {
  RunTemplate(FileDialog(parent, "Template file to create:", wxFD_SAVE | wxFD_OVERWRITE_PROMPT));
}
