// ColumnLayout is the database title and the grid's seven column widths and
// headings, stored at the very start of a data file's static area (the bytes
// between the file header and the first block). It is a plain record: the
// members are the stored bytes, in stored order, and the object holds nothing
// else. The file operations take the data file and return 1 or 0; a failure's
// code stays in the DatabaseFile.
//
// Record layout, at file offset StaticAreaStart (40 in the files the
// application creates):
//
//   OFFSET SIZE DESCRIPTION
//   0      64   title: UTF-8 text, NUL, zeros to the end (at most 63 bytes)
//   64     28   widths: 7 x Int32LE, pixel width of columns 0..6
//   92     189  names: 7 x 27 bytes, heading of columns 0..6, each UTF-8
//               text (at most 26 bytes), NUL, zeros to the end
//
// Columns: 0 item name, 1 brand, 2 store, 3 price, 4 quantity, 5 purchase
// flag, 6 line total.

#ifndef QUILLCART_APP_MODEL_COLUMN_LAYOUT_H_
#define QUILLCART_APP_MODEL_COLUMN_LAYOUT_H_

#include <cstddef>

#include "dblib/types/int32le.h"

class DatabaseFile;

constexpr int COLUMN_COUNT = 7;
constexpr int COLUMN_TITLE_SIZE = 64;
constexpr int COLUMN_NAME_SIZE = 27;
constexpr int COLUMN_LAYOUT_SIZE = 281;
constexpr int COLUMN_TITLE_OFFSET = 0;
constexpr int COLUMN_WIDTHS_OFFSET = 64;
constexpr int COLUMN_NAMES_OFFSET = 92;
// Widths the open check accepts; anything else is replaced by the default.
constexpr int COLUMN_MIN_WIDTH = 1;
constexpr int COLUMN_MAX_WIDTH = 254;
inline constexpr int COLUMN_DEFAULT_WIDTHS[COLUMN_COUNT] = {140, 140, 140, 70, 70, 70, 70};

class ColumnLayout {
 public:
  // Every byte zero: empty title, widths 0, empty names.
  ColumnLayout();

  // Defaults of a new database: the title and the seven names given (cut to
  // 63 and 26 bytes), the default widths. Memory only.
  void SetDefaults(const char* defaultTitle, const char* const defaultNames[COLUMN_COUNT]);

  // 1 when file is given, its stored FileHeader can be read, and its static
  // area holds at least COLUMN_LAYOUT_SIZE bytes.
  int IsPresent(DatabaseFile* file) const;

  // Reads the whole record from the file. On failure the record in memory is
  // left as it was.
  int Read(DatabaseFile* file);
  // Writes the whole record (title, widths, names), each flushed and verified.
  int Write(DatabaseFile* file) const;

  // Single-field writes. Each changes the field in memory once IsPresent has
  // succeeded, whether or not the file write then succeeds.
  int WriteTitle(DatabaseFile* file, const char* text);
  // Stores the width clamped to COLUMN_MIN_WIDTH..COLUMN_MAX_WIDTH, so that
  // what is written is what the next open accepts.
  int WriteWidth(DatabaseFile* file, int column, int width);
  int WriteColumnName(DatabaseFile* file, int column, const char* name);

  // The 27 bytes of a column's name; null for a column outside 0..6.
  const char* ColumnName(int column) const;
  // names[column] := the first 26 bytes of name (cut at a character), zeros
  // after; returns the name, or null (nothing changed) for a bad column.
  const char* SetColumnName(int column, const char* name);

  // The check of a stored text field at open: a NUL inside the field, at least
  // one character before it, and every character printable (no control
  // character, tab included). Never reads past size bytes.
  static int IsValidText(const char* field, size_t size);
  static int IsValidWidth(int width);

  // Replaces, in memory only, every invalid field: the title by defaultTitle,
  // a width by its column's default, a name by its default name. Returns the
  // number of fields replaced.
  int Repair(const char* defaultTitle, const char* const defaultNames[COLUMN_COUNT]);

  char title[COLUMN_TITLE_SIZE];
  Int32LE widths[COLUMN_COUNT];
  char names[COLUMN_COUNT][COLUMN_NAME_SIZE];
};

#endif  // QUILLCART_APP_MODEL_COLUMN_LAYOUT_H_
