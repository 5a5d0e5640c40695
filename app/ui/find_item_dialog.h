// FindItemDialog, "Find Database Object": the search over the items.
//
// Built once, hidden, by the main frame; Database > Find shows it, modeless,
// so the main window stays usable beside it. The user types a text, picks
// the field (the open database's headings of the name, brand and store
// columns as they were when the dialog was built) and presses Search or
// Enter. The search itself is FindItems (app/ops/item_search.h); with hits
// the dialog asks whether to display them and, on Yes, hands over to the
// display dialog. Close only hides it: text and field stay as they were.

#ifndef QUILLCART_APP_UI_FIND_ITEM_DIALOG_H_
#define QUILLCART_APP_UI_FIND_ITEM_DIALOG_H_

#include <wx/dialog.h>

class wxButton;
class wxChoice;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

// Window ids (below the toolkit's limit of 32767, as the other dialogs').
constexpr int ID_FIND_DIALOG = 17110;
constexpr int ID_FIND_SEARCH = 17111;
constexpr int ID_FIND_CLOSE = 17112;
constexpr int ID_FIND_FIELD = 17113;
constexpr int ID_FIND_BOX = 17114;
constexpr int ID_FIND_CAPTION = 17115;
constexpr int ID_FIND_TEXT = 17116;

class FindItemDialog : public wxDialog {
 public:
  FindItemDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long style);
  ~FindItemDialog() override;

  // Searches for the typed text in the chosen field; with hits and a Yes,
  // hides this dialog and shows the first hit in the display dialog.
  void Search();

  void OnSearch(wxCommandEvent& event);
  void OnClose(wxCommandEvent& event);
  void OnTextEnter(wxCommandEvent& event);

  wxStaticBox* searchBox = nullptr;
  wxTextCtrl* searchText = nullptr;
  wxStaticText* criteriaCaption = nullptr;
  // Selection 0 item name, 1 brand, 2 store (COL_ITEM_NAME ...).
  wxChoice* fieldChoice = nullptr;
  wxButton* searchButton = nullptr;
  wxButton* closeButton = nullptr;

 private:
  wxDECLARE_EVENT_TABLE();
};

// Builds the dialog and its controls, hidden; null when it cannot be made.
FindItemDialog* BuildFindItemDialog(wxWindow* parent);

#endif  // QUILLCART_APP_UI_FIND_ITEM_DIALOG_H_
