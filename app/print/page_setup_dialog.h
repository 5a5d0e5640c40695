// PageSetupDialog, "Page Setup": font size, left margin, orientation, font
// and paper of the printed list, and the database title that heads its
// pages.
//
// Built once, hidden, by the main frame and afterwards only shown (modal,
// through ShowDialog) and hidden. Accept applies what changed at once: each
// changed print value goes into printSettings (paper and orientation also
// into its print data) and into its settings key (mswpPaperSize,
// mswpOrientation, mswpFontSize, mswpFont, mswpLeftMargin); a changed title
// is written to the open database. Cancel puts the stored values back into
// the controls; Default puts the defaults there, applying nothing; Close
// asks about unsaved changes and hides the dialog.

#ifndef QUILLCART_APP_PRINT_PAGE_SETUP_DIALOG_H_
#define QUILLCART_APP_PRINT_PAGE_SETUP_DIALOG_H_

#include <functional>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ops/database_title.h"

// Window ids (below the toolkit's limit of 32767 and clear of its reserved
// range).
constexpr int ID_PAGE_SETUP_DIALOG = 9800;
constexpr int ID_PAGE_SETUP_ACCEPT = 9801;
constexpr int ID_PAGE_SETUP_CANCEL = 9802;
constexpr int ID_PAGE_SETUP_CLOSE = 9803;
constexpr int ID_PAGE_SETUP_DEFAULT = 9804;

// Choice indexes of the orientation: the stored `portrait` value itself.
constexpr int ORIENTATION_LANDSCAPE = 0;
constexpr int ORIENTATION_PORTRAIT = 1;
// Range of both sliders.
constexpr int PAGE_SETUP_SLIDER_MIN = 1;
constexpr int PAGE_SETUP_SLIDER_MAX = 20;

inline constexpr char PAGE_SETUP_NO_CHANGES_TEXT[] = "There are no changes to commit\n";
inline constexpr char CONFIGURATION_MODIFIED_QUESTION[] =
    "The configuration has been modifed!\nAccept these changes?\n";

// Asked before a changed title is written: true when the open database may
// be written; otherwise it has shown why not.
using TitleWriteCheck = std::function<bool()>;

class PageSetupDialog : public wxDialog {
 public:
  PageSetupDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                  const wxSize& size, long style, const wxString& name);
  ~PageSetupDialog() override;

  // FillControls, then shows the dialog modally until it is hidden.
  int ShowDialog();
  // The controls := the stored values and the database title.
  void FillControls();
  // How many of the six values differ between the controls and what is
  // stored. Stores nothing.
  int ReadControls() const;
  // Applies and writes what changed. False when the title could not be
  // saved, refused or failed (the dialog then stays; the print values are
  // applied all the same).
  bool SaveSettings();

  void OnAccept(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnClose(wxCommandEvent& event);
  void OnDefault(wxCommandEvent& event);

  wxStaticText* fontSizeLabel = nullptr;
  wxSlider* fontSize = nullptr;
  wxStaticText* leftMarginLabel = nullptr;
  wxSlider* leftMargin = nullptr;
  wxStaticText* orientationLabel = nullptr;
  wxChoice* orientation = nullptr;
  wxStaticText* fontLabel = nullptr;
  wxChoice* font = nullptr;
  wxStaticText* paperLabel = nullptr;
  wxChoice* paper = nullptr;
  wxStaticText* titleLabel = nullptr;
  wxTextCtrl* title = nullptr;
  wxButton* acceptButton = nullptr;
  wxButton* cancelButton = nullptr;
  wxButton* closeButton = nullptr;
  wxButton* defaultButton = nullptr;
  TitleWriteCheck canWriteTitle;

 private:
  void HideDialog(int result);

  wxDECLARE_EVENT_TABLE();
};

// Builds the dialog and its controls, filled from the current settings and
// hidden; null when it cannot be made. The status bar of parent (a frame)
// shows the title after each save.
PageSetupDialog* BuildPageSetupDialog(wxWindow* parent, TitleWriteCheck canWriteTitle);

#endif  // QUILLCART_APP_PRINT_PAGE_SETUP_DIALOG_H_
