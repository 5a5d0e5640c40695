/*
 * Keeps the column layout record that opens a data file's static area. The constructor zeroes it
 * and SetDefaults fills in a new database's values. Read, Write and the single-field writers copy
 * the raw member bytes once IsPresent finds the static area large enough. IsValidText,
 * IsValidWidth and Repair check a record after it is read and replace bad fields in memory only.
 */
#include "app/model/column_layout.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "app/model/text_field.h"
#include "dblib/engine/database_file.h"

// Read and Write copy the members as raw bytes at the stored offsets, so the struct must have
// exactly the record's size and member offsets; a layout change fails to compile here.
static_assert(sizeof(ColumnLayout) == COLUMN_LAYOUT_SIZE);
static_assert(std::is_standard_layout_v<ColumnLayout>);
static_assert(offsetof(ColumnLayout, title) == COLUMN_TITLE_OFFSET);
static_assert(offsetof(ColumnLayout, widths) == COLUMN_WIDTHS_OFFSET);
static_assert(offsetof(ColumnLayout, names) == COLUMN_NAMES_OFFSET);

namespace {

// 4 bytes x 7 columns = 28 bytes of widths; 27 x 7 = 189 bytes of names.
constexpr int kWidthsSize = static_cast<int>(sizeof(Int32LE)) * COLUMN_COUNT;
constexpr int kNamesSize = COLUMN_NAME_SIZE * COLUMN_COUNT;

bool IsColumn(int column) { return column >= 0 && column < COLUMN_COUNT; }

// WriteWidth uses this so that a stored width always passes IsValidWidth: 0 becomes 1 and 300
// becomes 254.
int ClampWidth(int width) {
  if (width < COLUMN_MIN_WIDTH) return COLUMN_MIN_WIDTH;
  if (width > COLUMN_MAX_WIDTH) return COLUMN_MAX_WIDTH;
  return width;
}

}  // namespace

ColumnLayout::ColumnLayout() {
  std::memset(title, 0, sizeof title);
  for (Int32LE& w : widths) w = 0;
  std::memset(names, 0, sizeof names);
}

void ColumnLayout::SetDefaults(const char* defaultTitle,
                               const char* const defaultNames[COLUMN_COUNT]) {
  StoreTextField(title, sizeof title, defaultTitle);
  for (int c = 0; c < COLUMN_COUNT; ++c) {
    widths[c] = COLUMN_DEFAULT_WIDTHS[c];
    SetColumnName(c, defaultNames ? defaultNames[c] : nullptr);
  }
}

int ColumnLayout::IsPresent(DatabaseFile* file) const {
  if (file == nullptr) return 0;
  // The stored header, not the file object's copy: another program may have
  // created the file with a different static area.
  FileHeader stored;
  if (file->Read(&stored, DB_FILE_HEADER_SIZE, DB_START_ADDRESS) != DB_ERR_NONE) return 0;
  // The static area runs from StaticAreaStart to the stored dynamic start; a start of 40 and a
  // dynamic start of 321 give 281 bytes, just enough.
  const long size = static_cast<long>(static_cast<int>(stored.dynamicStart)) -
                    static_cast<long>(file->StaticAreaStart());
  return size >= COLUMN_LAYOUT_SIZE ? 1 : 0;
}

int ColumnLayout::Read(DatabaseFile* file) {
  if (!IsPresent(file)) return 0;
  // The reads go into a temporary so that a failed read leaves this record untouched; each read
  // continues at DB_CURRENT_ADDRESS where the previous one stopped.
  ColumnLayout stored;
  if (file->Read(stored.title, COLUMN_TITLE_SIZE, file->StaticAreaStart()) != DB_ERR_NONE ||
      file->Read(stored.widths, kWidthsSize, DB_CURRENT_ADDRESS) != DB_ERR_NONE ||
      file->Read(stored.names, kNamesSize, DB_CURRENT_ADDRESS) != DB_ERR_NONE) {
    return 0;
  }
  *this = stored;
  return 1;
}

int ColumnLayout::Write(DatabaseFile* file) const {
  if (!IsPresent(file)) return 0;
  // Written in stored order, each part continuing where the previous one ended; the chain stops at
  // the first failed write, and the parts before it stay written.
  return file->Write(title, COLUMN_TITLE_SIZE, file->StaticAreaStart(), 1, 1) == DB_ERR_NONE &&
                 file->Write(widths, kWidthsSize, DB_CURRENT_ADDRESS, 1, 1) == DB_ERR_NONE &&
                 file->Write(names, kNamesSize, DB_CURRENT_ADDRESS, 1, 1) == DB_ERR_NONE
             ? 1
             : 0;
}

int ColumnLayout::WriteTitle(DatabaseFile* file, const char* text) {
  if (!IsPresent(file)) return 0;
  StoreTextField(title, sizeof title, text);
  return file->Write(title, COLUMN_TITLE_SIZE,
                     file->StaticAreaStart() + COLUMN_TITLE_OFFSET, 1, 1) == DB_ERR_NONE
             ? 1
             : 0;
}

int ColumnLayout::WriteWidth(DatabaseFile* file, int column, int width) {
  if (!IsColumn(column) || !IsPresent(file)) return 0;
  widths[column] = ClampWidth(width);
  // Only this width's 4 bytes are written: column 2 with the static area at 40 lies at 40 + 64 + 4
  // x 2 = 112.
  const int at = file->StaticAreaStart() + COLUMN_WIDTHS_OFFSET +
                 static_cast<int>(sizeof(Int32LE)) * column;
  return file->Write(&widths[column], sizeof(Int32LE), at, 1, 1) == DB_ERR_NONE ? 1 : 0;
}

int ColumnLayout::WriteColumnName(DatabaseFile* file, int column, const char* name) {
  if (!IsColumn(column) || !IsPresent(file)) return 0;
  SetColumnName(column, name);
  // Column 3 with the static area at 40 lies at 40 + 92 + 27 x 3 = 213.
  const int at = file->StaticAreaStart() + COLUMN_NAMES_OFFSET + COLUMN_NAME_SIZE * column;
  return file->Write(names[column], COLUMN_NAME_SIZE, at, 1, 1) == DB_ERR_NONE ? 1 : 0;
}

const char* ColumnLayout::ColumnName(int column) const {
  return IsColumn(column) ? names[column] : nullptr;
}

const char* ColumnLayout::SetColumnName(int column, const char* name) {
  if (!IsColumn(column)) return nullptr;
  StoreTextField(names[column], COLUMN_NAME_SIZE, name);
  return names[column];
}

int ColumnLayout::IsValidText(const char* field, size_t size) {
  const size_t len = TextFieldLength(field, size);
  // A len equal to size means no NUL was found inside the field.
  if (len == 0 || len == size) return 0;  // empty, or no terminator
  // Steps one character at a time: NextTextChar gives the character's byte count and stores its
  // code point in cp.
  for (size_t pos = 0; pos < len;) {
    unsigned cp = 0;
    pos += NextTextChar(field + pos, len - pos, &cp);
    // C0 controls, DEL and C1 controls are not printable; the rest is text.
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return 0;
  }
  return 1;
}

int ColumnLayout::IsValidWidth(int width) {
  return width >= COLUMN_MIN_WIDTH && width <= COLUMN_MAX_WIDTH ? 1 : 0;
}

int ColumnLayout::Repair(const char* defaultTitle,
                         const char* const defaultNames[COLUMN_COUNT]) {
  // Each replaced title, width or name counts once, so a record with every field bad gives 1 + 7 +
  // 7 = 15.
  int repaired = 0;
  if (!IsValidText(title, sizeof title)) {
    StoreTextField(title, sizeof title, defaultTitle);
    ++repaired;
  }
  for (int c = 0; c < COLUMN_COUNT; ++c) {
    if (!IsValidWidth(widths[c])) {
      widths[c] = COLUMN_DEFAULT_WIDTHS[c];
      ++repaired;
    }
    if (!IsValidText(names[c], COLUMN_NAME_SIZE)) {
      SetColumnName(c, defaultNames ? defaultNames[c] : nullptr);
      ++repaired;
    }
  }
  return repaired;
}
