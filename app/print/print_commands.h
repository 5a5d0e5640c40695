// Printing and previewing the list: the paper check, the print job with the
// toolkit's print dialog, and the preview frame.
//
// Any window can print the list: set printSettings->printDisplayList (1: the
// display list as it is) and printAll, then call PrintListedItems or
// PreviewListedItems with the window as parent. Each makes its printouts
// (ItemPrintout) and stops with "Error reading database object\n" when the
// list cannot be read whole, rather than print a partial list with a wrong
// total; otherwise AppSettings::purchaseTotal holds the printed total.

#ifndef QUILLCART_APP_PRINT_PRINT_COMMANDS_H_
#define QUILLCART_APP_PRINT_PRINT_COMMANDS_H_

#include <functional>
#include <optional>

#include <wx/cmndata.h>
#include <wx/prntbase.h>

class wxWindow;

// The message of a paper the page setup does not offer.
inline constexpr char PAPER_NOT_SUPPORTED_TEXT[] =
    "The selected paper size is not supported by this printer\n";
// The message of a printer the toolkit could not use, and its caption.
inline constexpr char PRINTER_ERROR_TEXT[] =
    "There was a initializing the printer.\nPerhaps your current printer is not set correctly?";
inline constexpr char PRINTER_ERROR_CAPTION[] = "Initializing Printer";
inline constexpr char PREVIEW_ERROR_TEXT[] =
    "There was a problem previewing.\nPerhaps your current printer is not set correctly?";
inline constexpr char PREVIEW_ERROR_CAPTION[] = "Previewing";
// Zoom of a new preview, in percent.
constexpr int PREVIEW_ZOOM = 150;

// True when the print data's paper is one of the five the page setup
// offers; otherwise shows PAPER_NOT_SUPPORTED_TEXT and returns false.
bool CheckPaperSize();

// What became of a print job.
enum class PrintOutcome { kPrinted, kCancelled, kFailed };

// Runs a print job: the print dialog over parent, starting from data, then
// the printout. On kPrinted, data holds the choices made in the dialog.
using PrintRunner =
    std::function<PrintOutcome(wxWindow* parent, wxPrintDialogData& data, wxPrintout& printout)>;
// Replaces the runner (null: the toolkit's wxPrinter); returns the previous.
// Tests use it: the GTK print dialog cannot be answered from inside.
PrintRunner SetPrintRunner(PrintRunner runner);

// Prints the list as printSettings say. A printer error shows
// PRINTER_ERROR_TEXT; a cancelled dialog shows nothing.
void PrintListedItems(wxWindow* parent);

// The job behind PrintListedItems, for callers with messages of their own:
// nullopt when the paper or the list was refused (each says so), else what
// became of the job; nothing is shown about the job itself.
std::optional<PrintOutcome> RunListPrintJob(wxWindow* parent);

// Opens a non-modal preview frame over parent of the list as printSettings
// say, at PREVIEW_ZOOM. Returns the frame (null when none was opened).
wxFrame* PreviewListedItems(wxWindow* parent);

#endif  // QUILLCART_APP_PRINT_PRINT_COMMANDS_H_
