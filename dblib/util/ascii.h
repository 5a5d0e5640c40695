// Character classes and case folding for the ASCII range only.
//
// The runtime's isspace/tolower/toupper follow the process locale (the GUI
// toolkit sets one from the environment). Key order in the index file and
// the meaning of settings lines must not change with it, and a single-byte
// locale would fold or trim bytes that belong to UTF-8 sequences. Every
// byte above 0x7F is therefore left alone here.

#ifndef QUILLCART_DBLIB_UTIL_ASCII_H_
#define QUILLCART_DBLIB_UTIL_ASCII_H_

// Blank, TAB, LF, VT, FF and CR: the white space of the "C" locale.
inline bool AsciiIsSpace(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

inline unsigned char AsciiToLower(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

inline unsigned char AsciiToUpper(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

#endif  // QUILLCART_DBLIB_UTIL_ASCII_H_
