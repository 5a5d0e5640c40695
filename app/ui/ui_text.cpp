/*
 * Converts between wxString and UTF-8 bytes. FieldText first turns a fixed-size field into UTF-8
 * and then into a wxString.
 */
#include "app/ui/ui_text.h"

#include "app/model/text_field.h"

wxString FieldText(const char* field, size_t fieldSize) {
  return FromUtf8(TextFieldToUtf8(field, fieldSize));
}

std::string Utf8Of(const wxString& text) {
  const wxScopedCharBuffer bytes = text.utf8_str();
  // Uses the buffer's length rather than stopping at a NUL, so every converted byte is kept.
  return std::string(bytes.data(), bytes.length());
}

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }
