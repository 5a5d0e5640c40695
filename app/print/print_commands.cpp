/*
 * Entry points for printing or previewing the shopping list with the toolkit's printing classes.
 * Both first check that the paper is supported and build an ItemPrintout, refusing an incomplete
 * list with a message. Printing goes through a replaceable PrintRunner, or the toolkit printer
 * when none is set, and saves the dialog's print data only after a successful print. Previewing
 * builds two printouts and hands them to a non-modal preview frame.
 */
#include "app/print/print_commands.h"

#include <memory>

#include <wx/msgdlg.h>
#include <wx/print.h>

#include "app/ops/display_list_fill.h"
#include "app/print/item_printout.h"
#include "app/state/print_settings.h"
#include "app/state/app_settings.h"
#include "app/state/message_reporter.h"
#include "resources/resource_art.h"

namespace {

PrintOutcome PrintWithToolkit(wxWindow* parent, wxPrintDialogData& data, wxPrintout& printout) {
  wxPrinter printer(&data);
  // The true argument shows the print dialog; wxPRINTER_ERROR then tells a real failure apart from
  // a cancel.
  if (printer.Print(parent, &printout, true)) {
    data = printer.GetPrintDialogData();
    return PrintOutcome::kPrinted;
  }
  return wxPrinter::GetLastError() == wxPRINTER_ERROR ? PrintOutcome::kFailed
                                                      : PrintOutcome::kCancelled;
}

PrintRunner& Runner() {
  // A function-local static that stays empty until SetPrintRunner sets it.
  static PrintRunner runner;
  return runner;
}

wxString ProgramName() { return appSettings != nullptr ? appSettings->programName : "Quillcart"; }

// A printout of the list, or null (reported) when the list cannot be read.
std::unique_ptr<ItemPrintout> MakePrintout() {
  auto printout = std::make_unique<ItemPrintout>(ProgramName());
  if (!printout->IsComplete()) {
    messageReporter->ShowMessage(READ_OBJECT_ERROR_TEXT, " ", " ");
    return nullptr;
  }
  // The printout's total is also kept in the application settings as the purchase total.
  if (appSettings != nullptr) appSettings->purchaseTotal = printout->Total();
  return printout;
}

}  // namespace

// Returns the previous runner so the caller can put it back later.
PrintRunner SetPrintRunner(PrintRunner runner) {
  PrintRunner previous = std::move(Runner());
  Runner() = std::move(runner);
  return previous;
}

bool CheckPaperSize() {
  // With no print settings loaded the paper is wxPAPER_NONE, which gets the unsupported-paper
  // message.
  switch (printSettings != nullptr ? printSettings->printData.GetPaperId() : wxPAPER_NONE) {
    case wxPAPER_LETTER:
    case wxPAPER_LEGAL:
    case wxPAPER_A4:
    case wxPAPER_TABLOID:
    case wxPAPER_A3:
      return true;
    default:
      messageReporter->ShowMessage(PAPER_NOT_SUPPORTED_TEXT, " ", " ");
      return false;
  }
}

std::optional<PrintOutcome> RunListPrintJob(wxWindow* parent) {
  if (!CheckPaperSize()) return std::nullopt;
  std::unique_ptr<ItemPrintout> printout = MakePrintout();
  if (printout == nullptr) return std::nullopt;
  wxPrintDialogData data(printSettings->printData);
  const PrintOutcome outcome = Runner() ? Runner()(parent, data, *printout)
                                        : PrintWithToolkit(parent, data, *printout);
  if (outcome == PrintOutcome::kPrinted) printSettings->printData = data.GetPrintData();
  return outcome;
}

void PrintListedItems(wxWindow* parent) {
  // Only a failure shows a box; a cancel, or a check that already reported, stays silent.
  if (RunListPrintJob(parent) == PrintOutcome::kFailed) {
    wxMessageBox(PRINTER_ERROR_TEXT, PRINTER_ERROR_CAPTION, wxOK);
  }
}

wxFrame* PreviewListedItems(wxWindow* parent) {
  if (!CheckPaperSize()) return nullptr;
  // One printout to show, one for the preview's own Print button.
  std::unique_ptr<ItemPrintout> shown = MakePrintout();
  if (shown == nullptr) return nullptr;
  std::unique_ptr<ItemPrintout> forPrinting = MakePrintout();
  if (forPrinting == nullptr) return nullptr;
  wxPrintDialogData data(printSettings->printData);
  // The preview takes ownership of both printouts, so the unique_ptrs give them up.
  auto preview = std::make_unique<wxPrintPreview>(shown.release(), forPrinting.release(), &data);
  if (!preview->IsOk()) {
    wxMessageBox(PREVIEW_ERROR_TEXT, PREVIEW_ERROR_CAPTION, wxOK);
    return nullptr;
  }
  preview->SetZoom(PREVIEW_ZOOM);
  auto* frame = new wxPreviewFrame(preview.release(), parent, ProgramName(), wxDefaultPosition,
                                   wxDefaultSize, wxDEFAULT_FRAME_STYLE, "frame");
  frame->SetIcons(LoadResourceIcon("wxshell"));
  frame->Centre(wxBOTH);
  // Non-modal, so the main window stays usable while the preview is open.
  frame->InitializeWithModality(wxPreviewFrame_NonModal);
  frame->Show();
  return frame;
}
