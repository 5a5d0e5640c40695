/*
 * Builds the "Page Setup" dialog and keeps its controls in step with printSettings and the
 * database title. BuildPageSetupDialog creates the controls in Tab order at fixed pixel positions.
 * Arrange then moves and grows them so each fits its natural size, and FillControls loads the
 * stored values before the dialog is hidden. ReadControls counts the differences between the
 * controls and what is stored. SaveSettings applies each changed value to printSettings, writes
 * its key and finally the title. The four button handlers in the event table choose between these
 * calls and HideDialog, which ends a modal run or just hides the dialog.
 */
#include "app/print/page_setup_dialog.h"

#include <algorithm>
#include <new>

#include <wx/frame.h>
#include <wx/statusbr.h>

#include "app/model/settings_keys.h"
#include "app/model/text_field.h"
#include "app/ops/database_errors.h"
#include "app/ops/settings_write.h"
#include "app/state/print_settings.h"
#include "app/state/app_settings.h"
#include "app/state/message_reporter.h"
#include "app/state/operation_feedback.h"
#include "dblib/objects/object_database.h"

// Connects the four button ids to their handlers; each handler is tied to its button by the id
// alone.
wxBEGIN_EVENT_TABLE(PageSetupDialog, wxDialog)
  EVT_BUTTON(ID_PAGE_SETUP_ACCEPT, PageSetupDialog::OnAccept)
  EVT_BUTTON(ID_PAGE_SETUP_CANCEL, PageSetupDialog::OnCancel)
  EVT_BUTTON(ID_PAGE_SETUP_CLOSE, PageSetupDialog::OnClose)
  EVT_BUTTON(ID_PAGE_SETUP_DEFAULT, PageSetupDialog::OnDefault)
wxEND_EVENT_TABLE()

namespace {

constexpr char kTitle[] = "Page Setup";
// Choice index equals the stored `portrait` value: 0 is landscape and 1 is portrait.
const wxString kOrientations[] = {"Landscape", "Portrait"};
// The selected index is stored directly as fontFamily, so this order has to follow the PRINT_FONT_
// numbering.
const wxString kFonts[] = {"Swiss", "Roman", "Decorative", "Modern", "Script", "System"};
// Likewise, the selected index is stored as paperType and passed back to SetSelection.
const wxString kPapers[] = {"Letter", "Legal", "Tabloid", "A3", "A4"};
// The build fails if the tables and the counts of font and paper types ever differ in size.
static_assert(std::size(kFonts) == PRINT_FONT_FAMILY_COUNT);
static_assert(std::size(kPapers) == PRINT_PAPER_TYPE_COUNT);

// The defaults that Default puts into the controls.
constexpr int kDefaultFontSize = 9;
// The printout multiplies the left margin by units per millimetre, so this default stands for 10
// mm.
constexpr int kDefaultLeftMargin = 10;

// The original layout (client-area pixels).
constexpr int kLabelLeft = 9;
constexpr int kLabelWidth = 70;
constexpr int kLabelHeight = 14;
constexpr int kControlLeft = 75;
constexpr int kSliderWidth = 155;
constexpr int kChoiceWidth = 80;
constexpr int kFieldHeight = 25;
constexpr int kTitleLabelWidth = 85;
constexpr int kTitleLeft = 95;
constexpr int kTitleWidth = 200;
constexpr int kButtonLeft = 17;
constexpr int kButtonWidth = 46;
constexpr int kButtonGap = 20;
// Lowest gap allowed between buttons when the button row has to shrink to fit.
constexpr int kMinButtonGap = 6;
constexpr int kRowGap = 6;
// The smallest client width, matching the 350 wide size the dialog is built with.
constexpr int kClientWidth = 350;
constexpr int kBottomMargin = 15;
// Tops of the rows' controls and of the buttons in the original layout.
constexpr int kRowTops[] = {12, 50, 92, 121, 156, 198};
// Buttons sit below the title row, which starts at 198 and is 25 high, ending at 223.
constexpr int kButtonTop = 238;

// Takes the larger value in each dimension, so a control never gets smaller than its original
// size.
wxSize AtLeast(const wxSize& natural, int width, int height) {
  return wxSize(std::max(natural.x, width), std::max(natural.y, height));
}

// Places the controls at their original positions, each at least its
// natural size; a row that grew pushes the rows below it down, and the
// client area grows to hold everything.
void Arrange(PageSetupDialog* d) {
  struct Row {
    wxStaticText* label;
    wxWindow* control;
    int labelWidth;
    int controlLeft;
    int controlWidth;
  };
  const Row rows[] = {
      {d->fontSizeLabel, d->fontSize, kLabelWidth, kControlLeft, kSliderWidth},
      {d->leftMarginLabel, d->leftMargin, kLabelWidth, kControlLeft, kSliderWidth},
      {d->orientationLabel, d->orientation, kLabelWidth, kControlLeft, kChoiceWidth},
      {d->fontLabel, d->font, kLabelWidth, kControlLeft, kChoiceWidth},
      {d->paperLabel, d->paper, kLabelWidth, kControlLeft, kChoiceWidth},
      {d->titleLabel, d->title, kTitleLabelWidth, kTitleLeft, kTitleWidth},
  };
  // Controls that share a left edge keep sharing it when a label grows.
  int shared = kControlLeft;
  // The widest label among rows at kControlLeft sets their shared control edge. For example, an 80
  // pixel label gives 9 + 80 + 6 = 95, so all five of those controls move to 95.
  for (const Row& r : rows) {
    if (r.controlLeft == kControlLeft) {
      shared = std::max(shared, kLabelLeft + r.label->GetBestSize().x + kRowGap);
    }
  }
  int bottom = 0;
  int row = 0;
  for (const Row& r : rows) {
    const wxSize labelSize = AtLeast(r.label->GetBestSize(), r.labelWidth, kLabelHeight);
    const wxSize controlSize = AtLeast(r.control->GetBestSize(), r.controlWidth, kFieldHeight);
    const int left = r.controlLeft == kControlLeft
                         ? shared
                         : std::max(r.controlLeft, kLabelLeft + labelSize.x + kRowGap);
    // A row keeps its original top unless the row above now ends lower. Row 0 at 12, 25 high, ends
    // at 37, so row 1 takes max(50, 43) = 50.
    const int top = std::max(kRowTops[row++], bottom + kRowGap);
    const int height = std::max(labelSize.y, controlSize.y);
    // Label and control are each centred vertically within the taller of the two.
    r.control->SetSize(left, top + (height - controlSize.y) / 2, controlSize.x, controlSize.y);
    r.label->SetSize(kLabelLeft, top + (height - labelSize.y) / 2, labelSize.x, labelSize.y);
    bottom = top + height;
  }

  wxButton* buttons[] = {d->acceptButton, d->cancelButton, d->closeButton, d->defaultButton};
  wxSize buttonSize(kButtonWidth, kFieldHeight);
  // All buttons get one size: the largest best width and height among them, and never smaller than
  // 46 by 25.
  for (wxButton* b : buttons) buttonSize = AtLeast(b->GetBestSize(), buttonSize.x, buttonSize.y);
  const int count = static_cast<int>(std::size(buttons));
  const int rowWidth = kClientWidth - 2 * kButtonLeft;
  int gap = kButtonGap;
  // The gap shrinks only when the row overflows 350 - 34 = 316 pixels. With four 70 pixel buttons,
  // 280 + 60 = 340 is too wide, so the gap becomes max(6, 36 / 3) = 12.
  if (count * buttonSize.x + (count - 1) * gap > rowWidth) {
    gap = std::max(kMinButtonGap, (rowWidth - count * buttonSize.x) / (count - 1));
  }
  const int top = std::max(kButtonTop, bottom + 2 * kRowGap);
  for (int i = 0; i < count; ++i) {
    buttons[i]->SetSize(kButtonLeft + i * (buttonSize.x + gap), top, buttonSize.x, buttonSize.y);
  }

  int right = 0;
  // Finds the rightmost edge of any child, so the client width can hold it with a kButtonLeft
  // margin.
  for (wxWindow* w : d->GetChildren()) right = std::max(right, w->GetRect().GetRight() + 1);
  const wxSize client = d->GetClientSize();
  // The client area only grows here; it is never made smaller than its current size.
  d->SetClientSize(std::max({client.x, kClientWidth, right + kButtonLeft}),
                   std::max(client.y, top + buttonSize.y + kBottomMargin));
}

}  // namespace

// Only the base dialog is made here; BuildPageSetupDialog creates and places the controls.
PageSetupDialog::PageSetupDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                 const wxPoint& pos, const wxSize& size, long style,
                                 const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name) {}

PageSetupDialog::~PageSetupDialog() = default;

// Refilling before each showing discards edits left in the controls from an earlier visit.
int PageSetupDialog::ShowDialog() {
  FillControls();
  return ShowModal();
}

void PageSetupDialog::FillControls() {
  // With no print settings loaded the controls show the default values.
  const PrintValues values = printSettings != nullptr ? *printSettings : PrintValues();
  fontSize->SetValue(values.fontSize);
  // The stored margin is a float, but the slider shows it truncated to a whole number.
  leftMargin->SetValue(static_cast<int>(values.leftMargin));
  orientation->SetSelection(values.portrait != 0 ? ORIENTATION_PORTRAIT : ORIENTATION_LANDSCAPE);
  font->SetSelection(values.fontFamily);
  paper->SetSelection(values.paperType);
  // ChangeValue sets the text without sending a text-changed event.
  title->ChangeValue(StoredDatabaseTitle());
}

// Counts how many of the six values differ, comparing each control against the stored value.
int PageSetupDialog::ReadControls() const {
  const PrintValues values = printSettings != nullptr ? *printSettings : PrintValues();
  int changes = 0;
  if (title->GetValue() != StoredDatabaseTitle()) ++changes;
  if (fontSize->GetValue() != values.fontSize) ++changes;
  if (orientation->GetSelection() != values.portrait) ++changes;
  if (font->GetSelection() != values.fontFamily) ++changes;
  if (paper->GetSelection() != values.paperType) ++changes;
  // The slider value and the stored margin are compared as doubles, so a stored 10.5 against a
  // slider at 10 counts as a change.
  if (static_cast<double>(leftMargin->GetValue()) != static_cast<double>(values.leftMargin)) {
    ++changes;
  }
  return changes;
}

bool PageSetupDialog::SaveSettings() {
  PrintSettings& s = *printSettings;
  bool written = true;
  // WriteSetting runs before the && with written, so every changed key is still tried after an
  // earlier failure, and any single failure makes written false.
  auto write = [&written](const char* key, const wxString& value) {
    if (appSettings != nullptr) written = appSettings->WriteSetting(key, value) && written;
  };
  if (paper->GetSelection() != s.paperType) {
    s.paperType = paper->GetSelection();
    // The field is set first so the print data is updated from the new paper type; orientation
    // below follows the same order.
    s.ApplyPaperType();
    write(KEY_PRINT_PAPER_SIZE, paper->GetStringSelection());
  }
  if (orientation->GetSelection() != s.portrait) {
    s.portrait = orientation->GetSelection();
    s.ApplyOrientation();
    write(KEY_PRINT_ORIENTATION, orientation->GetStringSelection());
  }
  if (fontSize->GetValue() != s.fontSize) {
    s.fontSize = fontSize->GetValue();
    // The font size is stored as decimal text, and the margin below is written from the slider's
    // whole number.
    write(KEY_PRINT_FONT_SIZE, wxString::Format("%d", s.fontSize));
  }
  if (font->GetSelection() != s.fontFamily) {
    s.fontFamily = font->GetSelection();
    write(KEY_PRINT_FONT, font->GetStringSelection());
  }
  if (static_cast<double>(leftMargin->GetValue()) != static_cast<double>(s.leftMargin)) {
    s.leftMargin = static_cast<float>(leftMargin->GetValue());
    write(KEY_PRINT_LEFT_MARGIN, wxString::Format("%d", leftMargin->GetValue()));
  }
  // Once for the whole save, however many keys failed.
  ReportSettingsWrite(written);
  // The title is handled last, so the print values stay applied even when the title is refused or
  // fails.
  if (title->GetValue() != StoredDatabaseTitle()) {
    // An empty check function counts as a refusal.
    if (!canWriteTitle || !canWriteTitle()) return false;
    // A title the file did not take: the dialog stays with the typed title
    // for another try.
    if (!WriteDatabaseTitle(title->GetValue())) return false;
  }
  auto* frame = wxDynamicCast(GetParent(), wxFrame);
  // Status bar field 1 is updated only when the parent is a frame that has a status bar.
  if (frame != nullptr && frame->GetStatusBar() != nullptr) frame->SetStatusText(StatusBarTitle(), 1);
  // Reached only when everything, title included, was saved; on any earlier return the dialog
  // stays open.
  HideDialog(ID_PAGE_SETUP_ACCEPT);
  return true;
}

void PageSetupDialog::HideDialog(int result) {
  if (IsModal()) {
    EndModal(result);
  } else {
    Hide();
  }
}

void PageSetupDialog::OnAccept(wxCommandEvent&) {
  // With nothing changed, a message is shown and the dialog stays open.
  if (ReadControls() == 0) {
    messageReporter->ShowMessage(PAGE_SETUP_NO_CHANGES_TEXT, " ", " ");
    return;
  }
  // On failure SaveSettings has not hidden the dialog, so the typed values remain for another try.
  SaveSettings();
}

// Cancel does not close the dialog; it only restores the stored values into the controls.
void PageSetupDialog::OnCancel(wxCommandEvent&) { FillControls(); }

void PageSetupDialog::OnClose(wxCommandEvent&) {
  // Changes are saved only after a yes, and the dialog hides either way, even if that save failed.
  if (ReadControls() != 0 && AskYesNo(CONFIGURATION_MODIFIED_QUESTION, this)) SaveSettings();
  HideDialog(ID_PAGE_SETUP_CLOSE);
}

// Only the controls change; nothing is applied until Accept. The title is reset to the stored one.
void PageSetupDialog::OnDefault(wxCommandEvent&) {
  fontSize->SetValue(kDefaultFontSize);
  leftMargin->SetValue(kDefaultLeftMargin);
  orientation->SetSelection(ORIENTATION_PORTRAIT);
  font->SetSelection(PRINT_FONT_SWISS);
  paper->SetSelection(PRINT_PAPER_LETTER);
  title->ChangeValue(StoredDatabaseTitle());
}

// The nothrow form of new returns null on allocation failure instead of throwing. The controls are
// created as children of the dialog, which destroys them with itself.
PageSetupDialog* BuildPageSetupDialog(wxWindow* parent, TitleWriteCheck canWriteTitle) {
  auto* d = new (std::nothrow)
      PageSetupDialog(parent, ID_PAGE_SETUP_DIALOG, kTitle, wxPoint(50, 50), wxSize(350, 310),
                      wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxRAISED_BORDER, kTitle);
  if (d == nullptr) return nullptr;
  d->canWriteTitle = std::move(canWriteTitle);
  auto label = [d](const char* text, int x, int y, int width) {
    return new wxStaticText(d, wxID_ANY, text, wxPoint(x, y), wxSize(width, kLabelHeight));
  };
  auto slider = [d](int y) {
    // Both sliders start at the minimum and cover 1 to 20; FillControls sets their real values
    // afterwards.
    return new wxSlider(d, wxID_ANY, PAGE_SETUP_SLIDER_MIN, PAGE_SETUP_SLIDER_MIN,
                        PAGE_SETUP_SLIDER_MAX, wxPoint(kControlLeft, y),
                        wxSize(kSliderWidth, -1), wxSL_HORIZONTAL | wxSL_LABELS);
  };
  auto choice = [d](int y, int count, const wxString* items) {
    return new wxChoice(d, wxID_ANY, wxPoint(kControlLeft, y), wxSize(kChoiceWidth, kFieldHeight),
                        count, items);
  };
  auto button = [d](int id, const char* text, int x) {
    return new wxButton(d, id, text, wxPoint(x, kButtonTop), wxSize(kButtonWidth, kFieldHeight));
  };
  // Creation order is the order of Tab.
  d->fontSizeLabel = label("Font Size", kLabelLeft, 14, kLabelWidth);
  d->fontSize = slider(12);
  d->leftMarginLabel = label("Left Margin", kLabelLeft, 52, kLabelWidth);
  d->leftMargin = slider(50);
  d->orientationLabel = label("Orientation", kLabelLeft, 94, kLabelWidth);
  d->orientation = choice(92, static_cast<int>(std::size(kOrientations)), kOrientations);
  d->fontLabel = label("Font", kLabelLeft, 129, kLabelWidth);
  d->font = choice(121, PRINT_FONT_FAMILY_COUNT, kFonts);
  d->paperLabel = label("Paper Size", kLabelLeft, 158, kLabelWidth);
  d->paper = choice(156, PRINT_PAPER_TYPE_COUNT, kPapers);
  d->titleLabel = label("Database name", kLabelLeft, 202, kTitleLabelWidth);
  d->title = new wxTextCtrl(d, wxID_ANY, wxEmptyString, wxPoint(kTitleLeft, 198),
                            wxSize(kTitleWidth, kFieldHeight), 0);
  // These x positions step by 66, that is 46 plus a gap of 20; Arrange may still move them.
  d->acceptButton = button(ID_PAGE_SETUP_ACCEPT, "Accept", 17);
  d->cancelButton = button(ID_PAGE_SETUP_CANCEL, "Cancel", 83);
  d->closeButton = button(ID_PAGE_SETUP_CLOSE, "Close", 149);
  d->defaultButton = button(ID_PAGE_SETUP_DEFAULT, "Default", 215);
  // Arranging waits until every control exists, since it reads all their best sizes and the
  // dialog's children.
  Arrange(d);
  d->FillControls();
  d->Hide();
  return d;
}
