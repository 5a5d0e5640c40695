/*
 * Shows the program's notices and yes/no questions in the toolkit's modal message box under one
 * caption.
 */
#include "app/state/message_reporter.h"

#include <wx/msgdlg.h>

namespace {
MessageReporter theReporter;
}  // namespace

MessageReporter* messageReporter = &theReporter;

void MessageReporter::ShowMessage(const wxString& text, const wxString& text2,
                                  const wxString& text3) const {
  // The three texts are joined with nothing between them.
  wxMessageBox(text + text2 + text3, PROGRAM_MESSAGE_CAPTION,
               wxOK | wxCENTRE | wxICON_EXCLAMATION);
}

bool AskYesNo(const wxString& question, wxWindow* parent) {
  // Any answer but Yes counts as No.
  return wxMessageBox(question, PROGRAM_MESSAGE_CAPTION,
                      wxYES_NO | wxCENTRE | wxICON_QUESTION, parent) == wxYES;
}
