/*
 * Builds the preferences dialog, lays its controls out on a fixed pixel grid grown to their
 * natural sizes, and connects its five buttons to the stored preferences. BuildPreferencesDialog
 * creates the controls in keyboard order, runs LayOut once, fills the fields and hides the dialog;
 * ShowDialog refills them and runs the dialog modally. Fields and SetFields move values between
 * the controls and a PreferenceTexts, and the handlers save, reload or put defaults in through
 * them. Each handler that reads or writes stored values first checks appSettings, so without
 * settings the dialog can still be shown and closed.
 */
#include "app/ui/preferences_dialog.h"

#include <wx/dirdlg.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <new>

#include "app/ops/database_title.h"
#include "app/ops/preferences.h"
#include "app/state/app_settings.h"
#include "app/state/message_reporter.h"
#include "app/ui/check_database_ready.h"
#include "app/ui/main_frame.h"
#include "app/ui/natural_size.h"

// Buttons are matched by id, so a button created with any other id gets none of these handlers.
wxBEGIN_EVENT_TABLE(PreferencesDialog, wxDialog)
  EVT_BUTTON(ID_PREFS_ACCEPT, PreferencesDialog::OnAccept)
  EVT_BUTTON(ID_PREFS_CLOSE, PreferencesDialog::OnClose)
  EVT_BUTTON(ID_PREFS_CANCEL, PreferencesDialog::OnCancel)
  EVT_BUTTON(ID_PREFS_DEFAULT, PreferencesDialog::OnDefault)
  EVT_BUTTON(ID_PREFS_BROWSE, PreferencesDialog::OnBrowse)
wxEND_EVENT_TABLE()

namespace {

// Used as both the caption and the window name in BuildPreferencesDialog.
constexpr char kTitle[] = "Edit user preferences";

// The original layout (client-area pixels).
constexpr int kLeft = 11;
// Only the first row's top is fixed; every later row's top is computed in LayOut from the grown
// heights.
constexpr int kFirstLabel = 25;
constexpr int kLabelHeight = 14;    // label top to its field
constexpr int kFieldHeight = 25;
constexpr int kFieldToLabel = 10;   // field bottom to the next label
constexpr int kTaxToBox = 9;        // sales tax field to the check box
constexpr int kBoxToButtons = 19;   // check box to the buttons
// Minimum widths: a larger best size makes the control wider, which pushes Browse right and can
// widen the client area.
constexpr int kWideField = 250;
constexpr int kTaxWidth = 50;
constexpr int kBrowseGap = 13;      // home field to Browse
constexpr int kButtonsLeft = 20;
constexpr int kButtonWidth = 46;
constexpr int kButtonGap = 10;
// A floor for the client width. With the original sizes Browse ends at 11 + 250 + 13 + 46 = 320,
// and 320 + 11 = 331 is below 350, so 350 is used.
constexpr int kClientWidth = 350;
constexpr int kBottomMargin = 15;

// Sets position and size together, relative to the dialog's client area.
void Place(wxWindow* w, int x, int y, const wxSize& size) { w->SetSize(x, y, size.x, size.y); }

// Every control at least its natural size; rows below move down by what the
// rows above grew, and the client area grows to hold them.
void LayOut(PreferencesDialog& d) {
  // The shared heights are found first so that each row's labels, fields and buttons line up. With
  // the original sizes the rows fall at 25, 39, 74, 88, 123, 137, 171 and 215, which are the
  // positions BuildPreferencesDialog passes.
  int labelHeight = kLabelHeight;
  for (wxStaticText* t : {d.titleLabel, d.homeLabel, d.taxLabel}) {
    labelHeight = std::max(labelHeight, t->GetBestSize().y);
  }
  int fieldHeight = kFieldHeight;
  for (wxTextCtrl* t : {d.titleText, d.homeText, d.taxText}) {
    fieldHeight = std::max(fieldHeight, t->GetBestSize().y);
  }
  auto fieldSize = [&](wxTextCtrl* t, int width) {
    return AtLeast(t->GetBestSize(), width, fieldHeight);
  };
  // This grows across all five buttons, so each button gets the widest width and tallest height
  // among them, never below 46 x 25.
  wxSize buttonSize(kButtonWidth, kFieldHeight);
  for (wxButton* b : {d.browseButton, d.acceptButton, d.closeButton, d.cancelButton,
                      d.defaultButton}) {
    buttonSize = AtLeast(b->GetBestSize(), buttonSize.x, buttonSize.y);
  }
  // Each label keeps its own best width and gets the shared height; the return value is the top of
  // the field below it.
  auto label = [&](wxStaticText* t, int y) {
    Place(t, kLeft, y, AtLeast(t->GetBestSize(), 0, labelHeight));
    return y + labelHeight;
  };

  int y = label(d.titleLabel, kFirstLabel);
  Place(d.titleText, kLeft, y, fieldSize(d.titleText, kWideField));
  y += fieldHeight + kFieldToLabel;
  y = label(d.homeLabel, y);
  // Browse shares the home row, so the row advances by the taller of the field and the button.
  const int rowHeight = std::max(fieldHeight, buttonSize.y);
  const wxSize homeSize = fieldSize(d.homeText, kWideField);
  Place(d.homeText, kLeft, y, homeSize);
  // Browse is placed from the home field's actual width, so a wider field moves it right.
  Place(d.browseButton, kLeft + homeSize.x + kBrowseGap, y, buttonSize);
  y += rowHeight + kFieldToLabel;
  y = label(d.taxLabel, y);
  Place(d.taxText, kLeft, y, fieldSize(d.taxText, kTaxWidth));
  y += fieldHeight + kTaxToBox;
  Place(d.rememberBox, kLeft, y, AtLeast(d.rememberBox->GetBestSize(), kWideField, kFieldHeight));
  // Advances by the box's grown height, not only the height it was given.
  y += std::max(kFieldHeight, d.rememberBox->GetBestSize().y) + kBoxToButtons;
  int x = kButtonsLeft;
  for (wxButton* b : {d.acceptButton, d.closeButton, d.cancelButton, d.defaultButton}) {
    Place(b, x, y, buttonSize);
    x += buttonSize.x + kButtonGap;
  }
  // y is now the bottom edge of the button row.
  y += buttonSize.y;

  int right = 0;
  // right is one past the rightmost pixel of any child, so adding kLeft leaves a right margin
  // equal to the left one.
  for (wxWindow* w : d.GetChildren()) right = std::max(right, w->GetRect().GetRight() + 1);
  // The current client size is a floor, so LayOut only ever grows the dialog.
  const wxSize client = d.GetClientSize();
  d.SetClientSize(std::max({client.x, kClientWidth, right + kLeft}),
                  std::max(client.y, y + kBottomMargin));
}

}  // namespace

// The controls are created afterwards by BuildPreferencesDialog, and their pointers stay null
// until then.
PreferencesDialog::PreferencesDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style,
                                     const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name) {}

PreferencesDialog::~PreferencesDialog() = default;

// Needs every control in place, so it must not be called before BuildPreferencesDialog has
// finished.
PreferenceTexts PreferencesDialog::Fields() const {
  PreferenceTexts texts;
  texts.title = titleText->GetValue();
  texts.homeDirectory = homeText->GetValue();
  texts.salesTax = taxText->GetValue();
  texts.remember = rememberBox->GetValue();
  return texts;
}

// ChangeValue sets the text without sending text-change events, unlike SetValue.
void PreferencesDialog::SetFields(const PreferenceTexts& texts) {
  titleText->ChangeValue(texts.title);
  homeText->ChangeValue(texts.homeDirectory);
  taxText->ChangeValue(texts.salesTax);
  rememberBox->SetValue(texts.remember);
}

// The return code is reset so that a value from an earlier close does not carry over. ShowModal
// blocks until HideDialog ends the modal loop.
void PreferencesDialog::ShowDialog() {
  FillControls();
  SetReturnCode(0);
  ShowModal();
}

// Without appSettings the fields keep whatever they hold.
void PreferencesDialog::FillControls() {
  if (appSettings != nullptr) SetFields(StoredPreferences());
}

// Both paths leave wxID_CLOSE as the return code.
void PreferencesDialog::HideDialog() {
  SetReturnCode(wxID_CLOSE);
  if (IsModal()) {
    EndModal(wxID_CLOSE);
  } else {
    Hide();
  }
}

void PreferencesDialog::SaveSettings() {
  if (appSettings == nullptr) return;
  // The readiness check passed to SavePreferences counts as passing when CheckDatabaseReady(0, 1)
  // returns nonzero.
  const PreferencesSaved saved =
      SavePreferences(Fields(), [] { return CheckDatabaseReady(0, 1) != 0; });
  // The second status field is refreshed whatever the result, whenever the frame has a status bar.
  if (mainFrame != nullptr && mainFrame->GetStatusBar() != nullptr) {
    mainFrame->SetStatusText(StatusBarTitle(), 1);
  }
  // Any result other than kAll keeps the dialog open with the user's entries still in it.
  if (saved == PreferencesSaved::kAll) HideDialog();
}

void PreferencesDialog::OnAccept(wxCommandEvent&) { SaveSettings(); }

void PreferencesDialog::OnClose(wxCommandEvent&) {
  // The question is asked only when settings exist and the fields differ from the stored values;
  // answering No drops the edits.
  if (appSettings != nullptr && PreferencesChanged(Fields()) &&
      AskYesNo(PREFS_MODIFIED_QUESTION, this)) {
    SaveSettings();
  }
  HideDialog();
}

// Reloads the stored values but leaves the dialog open.
void PreferencesDialog::OnCancel(wxCommandEvent&) { FillControls(); }

void PreferencesDialog::OnDefault(wxCommandEvent&) {
  const int answer = wxMessageBox(PREFS_DEFAULT_QUESTION, PROGRAM_MESSAGE_CAPTION,
                                  wxYES_NO | wxCENTRE | wxICON_EXCLAMATION, this);
  // A No answer or missing settings leaves the fields untouched. Otherwise only the fields change,
  // and nothing is stored until Accept.
  if (answer != wxYES || appSettings == nullptr) return;
  SetFields(DefaultPreferences());
}

void PreferencesDialog::OnBrowse(wxCommandEvent&) {
  // The working directory is noted here and put back after the folder dialog, whatever the
  // outcome.
  const wxString noted = wxGetCwd();
  wxDirDialog dialog(this, PREFS_BROWSE_MESSAGE, wxEmptyString, 0);
  // A cancelled folder dialog leaves the home field as it was.
  if (dialog.ShowModal() == wxID_OK) homeText->ChangeValue(dialog.GetPath());
  wxSetWorkingDirectory(noted);
}

PreferencesDialog* BuildPreferencesDialog(wxWindow* parent) {
  // With nothrow, a failed allocation gives null instead of throwing, and the caller gets null.
  // The positions and sizes passed to the controls are only starting values, because LayOut
  // replaces them.
  auto* d = new (std::nothrow)
      PreferencesDialog(parent, ID_PREFS_DIALOG, kTitle, wxPoint(50, 50), wxSize(350, 291),
                        wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxRAISED_BORDER, kTitle);
  if (d == nullptr) return nullptr;
  // Creation order is the keyboard order.
  d->titleLabel = new wxStaticText(d, wxID_ANY, "Database Name", wxPoint(11, 25));
  d->titleText = new wxTextCtrl(d, wxID_ANY, wxEmptyString, wxPoint(11, 39), wxSize(250, 25), 0);
  d->homeLabel = new wxStaticText(d, wxID_ANY, "Home Directory", wxPoint(11, 74));
  d->homeText = new wxTextCtrl(d, wxID_ANY, wxEmptyString, wxPoint(11, 88), wxSize(250, 25), 0);
  d->browseButton =
      new wxButton(d, ID_PREFS_BROWSE, "Browse", wxPoint(274, 88), wxSize(46, 25));
  d->taxLabel = new wxStaticText(d, wxID_ANY, "Sales Tax", wxPoint(11, 123));
  d->taxText = new wxTextCtrl(d, wxID_ANY, wxEmptyString, wxPoint(11, 137), wxSize(50, 25), 0);
  d->rememberBox = new wxCheckBox(d, wxID_ANY, "Remember frame properties", wxPoint(11, 171),
                                  wxSize(250, 25), 0);
  d->acceptButton = new wxButton(d, ID_PREFS_ACCEPT, "Accept", wxPoint(20, 215), wxSize(46, 25));
  d->closeButton = new wxButton(d, ID_PREFS_CLOSE, "Close", wxPoint(76, 215), wxSize(46, 25));
  d->cancelButton = new wxButton(d, ID_PREFS_CANCEL, "Cancel", wxPoint(132, 215), wxSize(46, 25));
  d->defaultButton =
      new wxButton(d, ID_PREFS_DEFAULT, "Default", wxPoint(188, 215), wxSize(46, 25));
  // LayOut reads every control pointer, so it has to come after all the controls are created.
  LayOut(*d);
  d->FillControls();
  d->Hide();
  return d;
}
