/*
 * Deletes every occurrence of one character, its byte taken as unsigned.
 */
#include "app/ui/remove_char.h"

void RemoveChar(wxString& text, char c) {
  text.Replace(wxString(wxUniChar(static_cast<unsigned char>(c))), wxString(), true);
}
