// Text crossing between the toolkit's wxString and the program's stored
// fields. Stored fields are UTF-8 (bytes that are not UTF-8 are shown as
// Latin-1 characters); everything handed to the model goes as UTF-8.

#ifndef QUILLCART_APP_UI_UI_TEXT_H_
#define QUILLCART_APP_UI_UI_TEXT_H_

#include <cstddef>
#include <string>

#include <wx/string.h>

// The text of a fixed-size stored field (it ends at its first NUL or at the
// end of the field, whichever comes first).
wxString FieldText(const char* field, size_t fieldSize);

// A toolkit string as UTF-8 bytes.
std::string Utf8Of(const wxString& text);

// UTF-8 bytes as a toolkit string.
wxString FromUtf8(const std::string& text);

#endif  // QUILLCART_APP_UI_UI_TEXT_H_
