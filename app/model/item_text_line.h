// The tab-delimited item text file: one line per item, shared by the export,
// the template and the import.
//
// Every line written ends with CR LF. The reader (ItemLineReader) splits at
// LF, so CR LF and bare LF files read alike. Texts are the item's stored
// bytes, without quoting or conversion.
//
//   line 1     heading: the seven column names, each followed by TAB, then
//              CR LF ("Item Name\tBrand Name\t...\tLine Total\t\r\n")
//   line 2...  one item: seven fields joined by TAB, none after the last
//
//   FIELD CONTENT     WRITTEN                        READ
//   1     name        stored bytes, TABs left out    trimmed at both ends,
//                                                    cut (CutItemName)
//   2     brand       as name; "None" when empty     when not empty: as is,
//                                                    cut to 63 bytes
//   3     store       as brand                       as brand
//   4     price       "%.2f"                         every "$" removed, then
//                                                    the decimal prefix (0 if
//                                                    none); locale-free
//   5     quantity    "%d"                           sign and digits only
//   6     flag        "NO" for 'N'/'n', else "YES"   "N"/"NO" in any case
//                                                    give 'N', else 'Y'
//   7     line total  "%.2f"                         ignored: quantity x price
//
// Fields after the seventh are ignored; an empty or missing field leaves the
// default (empty text, 0, flag 'N').

#ifndef QUILLCART_APP_MODEL_ITEM_TEXT_LINE_H_
#define QUILLCART_APP_MODEL_ITEM_TEXT_LINE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/model/column_layout.h"
#include "dblib/util/split_line.h"

class FileStream;
class ShoppingItem;

inline constexpr char TEXT_LINE_END[] = "\r\n";
// Longest line the reader returns; the rest of a longer line comes back as
// the next line.
inline constexpr size_t TEXT_LINE_LIMIT = 1023;

// The heading line, line end included.
std::string BuildHeadingLine(const std::string (&columnNames)[COLUMN_COUNT]);

// The item's line, line end included.
std::string BuildItemLine(const ShoppingItem& item);

// What one line of an import file holds.
enum class ItemLineKind {
  kSkip,               // blank, empty first field, or the heading line
  kItem,               // an item
  kTooManyFields,      // more than kSplitMaxRows fields: the import stops
  kLineTotalTooLarge,  // an item whose price x quantity is not finite
};

// Parses import lines. Holds the field table SplitLine needs (64 KB), so
// one parser serves a whole file.
class ItemLineParser {
 public:
  // headingName: the first column name; a line whose first field is exactly
  // this is the heading line.
  explicit ItemLineParser(std::string headingName);
  ItemLineParser(const ItemLineParser&) = delete;
  ItemLineParser& operator=(const ItemLineParser&) = delete;
  ~ItemLineParser();

  // For kItem and kLineTotalTooLarge, *item holds the fields read (its
  // database and address are left as they were), the line total computed.
  ItemLineKind Parse(const std::string& line, ShoppingItem* item);

 private:
  std::string headingName_;
  std::unique_ptr<char[][kSplitRowSize]> rows_;
};

// Reads lines from a stream opened for reading: up to LF (not kept), at
// most TEXT_LINE_LIMIT bytes cut at a character boundary. A UTF-8 byte-order
// mark at the start of the stream is skipped. The last line is returned
// whether or not it ends with LF, and only once. A read that fails ends the
// lines as the end of the stream does; the stream's own error result tells
// the two apart (ReadFailed). The file's size cannot: a pipe or a special
// file reports 0, or a size it never gives.
class ItemLineReader {
 public:
  explicit ItemLineReader(FileStream& in);
  ItemLineReader(const ItemLineReader&) = delete;
  ItemLineReader& operator=(const ItemLineReader&) = delete;
  ~ItemLineReader();

  // False at the end of the stream.
  bool Next(std::string* line);
  // After Next returned false: a read failed, so the lines stopped at a read
  // error, not at the end.
  bool ReadFailed() const { return atEnd_ && readFailed_; }

 private:
  // The next byte, or -1 at the end.
  int NextByte();

  FileStream& in_;
  std::unique_ptr<char[]> buffer_;
  size_t bufferUsed_ = 0;
  size_t bufferPos_ = 0;
  bool atEnd_ = false;
  bool readFailed_ = false;  // nothing after the bytes of the failed read is read
  bool started_ = false;
  std::string carry_;  // bytes of a cut line that start the next one
};

#endif  // QUILLCART_APP_MODEL_ITEM_TEXT_LINE_H_
