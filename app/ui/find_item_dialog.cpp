/*
 * Builds and runs the find dialog. BuildFindItemDialog creates the controls at fixed starting
 * positions and fills the field choice with the first three column headings. LayOut then grows
 * each control to at least its natural size and moves lower rows down. Search is reached by the
 * button or by Enter in the text. It checks that the database is ready and runs FindItems on the
 * text and chosen column. When there are hits it asks whether to show them, and on Yes it hides
 * itself and has the main frame's display dialog show the first entry.
 */
#include "app/ui/find_item_dialog.h"

#include <algorithm>
#include <new>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/model/column_layout.h"
#include "app/model/item_search.h"
#include "app/ops/item_search.h"
#include "app/state/app_settings.h"
#include "app/state/message_reporter.h"
#include "app/ui/check_database_ready.h"
#include "app/ui/display_list_dialog.h"
#include "app/ui/main_frame.h"
#include "app/ui/ui_text.h"

wxBEGIN_EVENT_TABLE(FindItemDialog, wxDialog)
  EVT_BUTTON(ID_FIND_SEARCH, FindItemDialog::OnSearch)
  EVT_BUTTON(ID_FIND_CLOSE, FindItemDialog::OnClose)
  EVT_TEXT_ENTER(ID_FIND_TEXT, FindItemDialog::OnTextEnter)
wxEND_EVENT_TABLE()

namespace {

constexpr char kTitle[] = "Find Database Object";

// The original layout (client-area pixels). Each control gets at least its
// natural size; the rows below move down by what the rows above grew.
constexpr int kLeft = 17;
constexpr int kBoxLeft = 9;
constexpr int kBoxTop = 12;
constexpr int kBoxWidth = 300;
constexpr int kBoxInset = 16;      // box top to the text
constexpr int kBoxBelowField = 9;  // text to box bottom
constexpr int kBoxToCaption = 8;
constexpr int kTextWidth = 280;
constexpr int kFieldHeight = 25;
constexpr int kCaptionWidth = 95;
constexpr int kCaptionHeight = 14;
constexpr int kChoiceWidth = 100;
constexpr int kButtonGapAbove = 14;
constexpr int kButtonWidth = 46;
constexpr int kButtonGap = 20;
constexpr int kBottomMargin = 15;
constexpr int kBoxLabelClearance = 4;

// Works from the top down: each row starts below the previous one, and the client area then grows
// to hold everything. With the constants alone the box is 16+25+9 = 50 high, the caption sits at
// 12+50+8 = 70 and the choice at 84. The buttons sit at 84+25+14 = 123 and end at 148, so the
// client is at least 163 high. These match the builder's first positions.
void LayOut(FindItemDialog* d) {
  const int captionHeight = std::max(kCaptionHeight, d->criteriaCaption->GetBestSize().y);
  const int fieldHeight = std::max(kFieldHeight, d->searchText->GetBestSize().y);
  const wxSize choiceBest = d->fieldChoice->GetBestSize();
  const wxSize choiceSize(std::max(kChoiceWidth, choiceBest.x),
                          std::max(kFieldHeight, choiceBest.y));
  // Both buttons share one size, the larger best size of the two, and never less than 46 by 25.
  wxSize buttonSize(kButtonWidth, kFieldHeight);
  for (wxButton* b : {d->searchButton, d->closeButton}) {
    buttonSize.x = std::max(buttonSize.x, b->GetBestSize().x);
    buttonSize.y = std::max(buttonSize.y, b->GetBestSize().y);
  }

  // The caption's height stands in for the box label's height. The inset grows only when that
  // height plus the clearance exceeds 16; a 15-pixel caption, for example, gives 19.
  const int boxInset = std::max(kBoxInset, captionHeight + kBoxLabelClearance);
  const int boxHeight = boxInset + fieldHeight + kBoxBelowField;
  d->searchBox->SetSize(kBoxLeft, kBoxTop, kBoxWidth, boxHeight);
  d->searchText->SetSize(kLeft, kBoxTop + boxInset, kTextWidth, fieldHeight);
  int y = kBoxTop + boxHeight + kBoxToCaption;
  d->criteriaCaption->SetSize(kLeft, y,
                              std::max(kCaptionWidth, d->criteriaCaption->GetBestSize().x),
                              captionHeight);
  y += captionHeight;
  d->fieldChoice->SetSize(kLeft, y, choiceSize.x, choiceSize.y);
  y += choiceSize.y + kButtonGapAbove;
  d->searchButton->SetSize(kLeft, y, buttonSize.x, buttonSize.y);
  // Close sits right of Search by the shared width plus the gap: 17+46+20 = 83 with the minimum
  // width.
  d->closeButton->SetSize(kLeft + buttonSize.x + kButtonGap, y, buttonSize.x, buttonSize.y);
  y += buttonSize.y;

  int right = 0;
  // GetRight is the last pixel column inside a control, hence the +1.
  for (wxWindow* w : d->GetChildren()) right = std::max(right, w->GetRect().GetRight() + 1);
  const wxSize client = d->GetClientSize();
  // The client area only grows, never shrinking below the size given at construction. The right
  // margin equals the box's left offset.
  d->SetClientSize(std::max(client.x, right + kBoxLeft),
                   std::max(client.y, y + kBottomMargin));
}

}  // namespace

FindItemDialog::FindItemDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style) {}

FindItemDialog::~FindItemDialog() = default;

void FindItemDialog::Search() {
  // The database may have been closed, or a long operation may be walking
  // the display list, since the dialog was shown.
  if (!CheckDatabaseReady(0, 0)) return;
  const int hits = FindItems(Utf8Of(searchText->GetValue()), fieldChoice->GetSelection());
  // With no hits the dialog stays shown for another try.
  if (hits == 0) return;
  // A No also leaves the dialog shown with its text and field.
  if (!AskYesNo(FromUtf8(FoundQuestion(hits)), this)) return;
  Hide();
  // With no main frame or display dialog, the dialog is hidden and nothing is displayed.
  if (mainFrame != nullptr && mainFrame->displayDialog != nullptr) {
    mainFrame->displayDialog->DisplayFirstEntry();
  }
}

void FindItemDialog::OnSearch(wxCommandEvent&) { Search(); }

void FindItemDialog::OnTextEnter(wxCommandEvent&) { Search(); }

void FindItemDialog::OnClose(wxCommandEvent&) { Hide(); }

FindItemDialog* BuildFindItemDialog(wxWindow* parent) {
  auto* d = new (std::nothrow)
      FindItemDialog(parent, ID_FIND_DIALOG, kTitle, wxPoint(50, 50), wxSize(330, 190),
                     wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxRAISED_BORDER);
  if (d == nullptr) return nullptr;
  d->searchBox = new wxStaticBox(d, ID_FIND_BOX, "Database Search", wxPoint(kBoxLeft, kBoxTop),
                                 wxSize(kBoxWidth, 50));
  d->searchText = new wxTextCtrl(d, ID_FIND_TEXT, wxEmptyString, wxPoint(kLeft, 28),
                                 wxSize(kTextWidth, kFieldHeight), wxTE_PROCESS_ENTER);
  d->criteriaCaption = new wxStaticText(d, ID_FIND_CAPTION, "Search Criteria", wxPoint(kLeft, 70),
                                        wxSize(kCaptionWidth, kCaptionHeight));
  // The headings of the database open now; they stay when it changes.
  wxString fields[3];
  // Without settings the three entries stay empty, but the choice still gets three, so selections
  // 0 to 2 remain valid.
  for (int column = 0; column < 3; ++column) {
    if (appSettings != nullptr) {
      fields[column] = FieldText(appSettings->columnLayout.ColumnName(column), COLUMN_NAME_SIZE);
    }
  }
  d->fieldChoice = new wxChoice(d, ID_FIND_FIELD, wxPoint(kLeft, 84),
                                wxSize(kChoiceWidth, kFieldHeight), 3, fields);
  // The search starts on the item name column.
  d->fieldChoice->SetSelection(COL_ITEM_NAME);
  d->searchButton = new wxButton(d, ID_FIND_SEARCH, "Search", wxPoint(kLeft, 123),
                                 wxSize(kButtonWidth, kFieldHeight));
  d->closeButton = new wxButton(d, ID_FIND_CLOSE, "Close", wxPoint(83, 123),
                                wxSize(kButtonWidth, kFieldHeight));
  // LayOut measures the controls' best sizes, so it must run after all of them exist.
  LayOut(d);
  d->Hide();
  return d;
}
