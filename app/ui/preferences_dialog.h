// PreferencesDialog, "Edit user preferences": the database title, the home
// directory, the sales tax and whether program settings are remembered.
//
// Built once, hidden, by the main frame; Edit > Preferences fills it from the
// stored values and shows it modally. Accept saves (app/ops/preferences.h),
// Close asks first when a field was changed, Cancel puts the stored values
// back, Default puts the defaults in the fields (nothing is saved until
// Accept), Browse picks the home directory in a folder dialog.

#ifndef QUILLCART_APP_UI_PREFERENCES_DIALOG_H_
#define QUILLCART_APP_UI_PREFERENCES_DIALOG_H_

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

struct PreferenceTexts;

// Window ids (below the toolkit's limit of 32767 and clear of its reserved
// range).
constexpr int ID_PREFS_DIALOG = 12110;
constexpr int ID_PREFS_ACCEPT = 12111;
constexpr int ID_PREFS_CLOSE = 12112;
constexpr int ID_PREFS_CANCEL = 12113;
constexpr int ID_PREFS_DEFAULT = 12114;
constexpr int ID_PREFS_BROWSE = 12115;

constexpr char PREFS_MODIFIED_QUESTION[] =
    "The configuration has been modifed!\nAccept these changes?\n";
constexpr char PREFS_DEFAULT_QUESTION[] = "This will default your configuration!\nContinue?";
constexpr char PREFS_BROWSE_MESSAGE[] = "Selecting a new home directory";

class PreferencesDialog : public wxDialog {
 public:
  PreferencesDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                    const wxSize& size, long style, const wxString& name);
  ~PreferencesDialog() override;

  // FillControls, then shows the dialog modally.
  void ShowDialog();
  // The stored values into the fields.
  void FillControls();
  // Applies the fields; hides the dialog unless a step refused.
  void SaveSettings();

  void OnAccept(wxCommandEvent& event);
  void OnClose(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnDefault(wxCommandEvent& event);
  void OnBrowse(wxCommandEvent& event);

  // What the fields hold now.
  PreferenceTexts Fields() const;
  void SetFields(const PreferenceTexts& texts);

  wxStaticText* titleLabel = nullptr;
  wxTextCtrl* titleText = nullptr;
  wxStaticText* homeLabel = nullptr;
  wxTextCtrl* homeText = nullptr;
  wxButton* browseButton = nullptr;
  wxStaticText* taxLabel = nullptr;
  wxTextCtrl* taxText = nullptr;
  wxCheckBox* rememberBox = nullptr;
  wxButton* acceptButton = nullptr;
  wxButton* closeButton = nullptr;
  wxButton* cancelButton = nullptr;
  wxButton* defaultButton = nullptr;

 private:
  void HideDialog();

  wxDECLARE_EVENT_TABLE();
};

// Builds the dialog and its controls, filled and hidden; null when it cannot
// be made.
PreferencesDialog* BuildPreferencesDialog(wxWindow* parent);

#endif  // QUILLCART_APP_UI_PREFERENCES_DIALOG_H_
