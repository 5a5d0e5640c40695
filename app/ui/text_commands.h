// The File menu's text exchange as the user starts it: a file dialog, then
// the operation (app/ops/text_exchange.h).
//
// parent is the parent of the file dialog: the main frame for the menu
// commands, the display dialog for its Export button. The dialogs open in
// the home directory with the wildcard "*.txt"; the save dialogs ask before
// replacing a file and the open dialog takes existing files only.

#ifndef QUILLCART_APP_UI_TEXT_COMMANDS_H_
#define QUILLCART_APP_UI_TEXT_COMMANDS_H_

class wxWindow;

// Exports the display list, or every item when it is empty.
void ExportItems(wxWindow* parent);
void ImportItems(wxWindow* parent);
void CreateTemplate(wxWindow* parent);

#endif  // QUILLCART_APP_UI_TEXT_COMMANDS_H_
