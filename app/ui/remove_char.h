// RemoveChar: drops every occurrence of one character from a text (the "$"
// of a price, the "%" of a tax rate, line ends of an imported line).

#ifndef QUILLCART_APP_UI_REMOVE_CHAR_H_
#define QUILLCART_APP_UI_REMOVE_CHAR_H_

#include <wx/string.h>

void RemoveChar(wxString& text, char c);

#endif  // QUILLCART_APP_UI_REMOVE_CHAR_H_
