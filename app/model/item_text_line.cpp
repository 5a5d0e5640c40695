/*
 * Writes and reads the item text lines. Writing builds the heading once and one line per item,
 * each field unpadded. Reading pulls lines from ItemLineReader, which fills a 64 KB buffer from
 * the stream and carries the tail of an over-long line into the next Next call. Each line goes to
 * one ItemLineParser, whose SplitLine table is allocated once, and ReadFailed then tells whether
 * the lines ended at an error.
 */
#include "app/model/item_text_line.h"

#include <cstring>
#include <sstream>
#include <utility>

#include "app/model/integer_text.h"
#include "app/model/item_entry_limits.h"
#include "app/model/number_text.h"
#include "app/model/shopping_item.h"
#include "app/model/text_field.h"
#include "dblib/engine/file_env.h"
#include "dblib/util/ascii.h"
#include "dblib/util/field_writer.h"
#include "dblib/util/utf8_bytes.h"

namespace {

constexpr char kTab = '\t';
constexpr char kNone[] = "None";
constexpr size_t kReadChunk = 64 * 1024;

// A field exactly as long as its text: no lead, no fill.
void PutField(std::ostream& out, const char* text) {
  WriteField(text, out, static_cast<int>(std::strlen(text)), 0, ' ');
}

void PutTextField(std::ostream& out, const char* field, size_t fieldSize, bool noneWhenEmpty) {
  // TextFieldLength keeps the text inside the field even when its bytes lack a terminating NUL.
  const std::string text(field, TextFieldLength(field, fieldSize));
  if (noneWhenEmpty && text.empty()) {
    PutField(out, kNone);
    return;
  }
  WriteFieldExcept(text.c_str(), kTab, out, static_cast<int>(text.size()), 0, ' ');
}

std::string Trim(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && AsciiIsSpace(text[begin])) ++begin;
  while (end > begin && AsciiIsSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string Without(const std::string& text, const char* drop) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // strchr finds the terminating NUL of drop when c is '\0', so without the second test every
    // embedded NUL byte would be dropped.
    if (std::strchr(drop, c) == nullptr || c == '\0') out += c;
  }
  return out;
}

char FlagFromText(const char* text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // Only N or NO, in any ASCII case, gives the no flag; "x" or "maybe" gives yes.
  return upper == "N" || upper == "NO" ? ITEM_FLAG_NO : ITEM_FLAG_YES;
}

}  // namespace

std::string BuildHeadingLine(const std::string (&columnNames)[COLUMN_COUNT]) {
  std::ostringstream out;
  for (const std::string& name : columnNames) {
    PutField(out, name.c_str());
    out.put(kTab);
  }
  out << TEXT_LINE_END;
  return out.str();
}

std::string BuildItemLine(const ShoppingItem& item) {
  std::ostringstream out;
  PutTextField(out, item.name, sizeof item.name, false);
  out.put(kTab);
  PutTextField(out, item.brand, sizeof item.brand, true);
  out.put(kTab);
  PutTextField(out, item.store, sizeof item.store, true);
  out.put(kTab);
  PutField(out, FormatFixed2(item.price).c_str());
  out.put(kTab);
  PutField(out, FormatInteger(static_cast<int32_t>(item.quantity)).c_str());
  out.put(kTab);
  const bool no = item.purchaseFlag == 'N' || item.purchaseFlag == 'n';
  PutField(out, no ? "NO" : "YES");
  out.put(kTab);
  PutField(out, FormatFixed2(item.lineTotal).c_str());
  out << TEXT_LINE_END;
  return out.str();
}

ItemLineParser::ItemLineParser(std::string headingName)
    : headingName_(std::move(headingName)), rows_(new char[kSplitMaxRows][kSplitRowSize]) {}

ItemLineParser::~ItemLineParser() = default;

ItemLineKind ItemLineParser::Parse(const std::string& rawLine, ShoppingItem* item) {
  // CR and LF are removed wherever they stand, before trimming, so a CR LF line reads like a bare
  // LF line.
  const std::string line = Trim(Without(rawLine, "\r\n"));
  if (line.empty()) return ItemLineKind::kSkip;
  int count = 0;
  if (SplitLine(line.c_str(), rows_.get(), count, kTab) != 0) return ItemLineKind::kTooManyFields;
  // The heading test is exact and case-sensitive, on the first field as SplitLine gave it, before
  // any trimming.
  if (count == 0 || rows_[0][0] == '\0' || headingName_ == rows_[0]) return ItemLineKind::kSkip;

  // Fields the line lacks read as empty.
  auto field = [&](int i) -> const char* { return i < count ? rows_[i] : ""; };
  ShoppingItem values;
  values.SetName(CutItemName(Trim(field(0))).c_str());
  if (*field(1) != '\0') values.SetBrand(field(1));
  if (*field(2) != '\0') values.SetStore(field(2));
  // Example: "$3.50" becomes "3.50" and reads as 3.5; "1,20" reads as 1.
  if (*field(3) != '\0') values.price = ParseDecimal(Without(field(3), "$").c_str());
  if (*field(4) != '\0') values.quantity = ParseIntegerText(field(4));
  values.purchaseFlag = *field(5) != '\0' ? FlagFromText(field(5)) : ITEM_FLAG_NO;
  values.lineTotal = values.ComputeLineTotal();
  item->CopyFrom(values, 0);
  // The item is filled in even when its total is not finite, so the caller still has the fields to
  // report.
  return LineTotalIsFinite(values.price, values.quantity) ? ItemLineKind::kItem
                                                          : ItemLineKind::kLineTotalTooLarge;
}

ItemLineReader::ItemLineReader(FileStream& in) : in_(in), buffer_(new char[kReadChunk]) {}

ItemLineReader::~ItemLineReader() = default;

int ItemLineReader::NextByte() {
  if (bufferPos_ == bufferUsed_) {
    if (atEnd_) return -1;
    // The bytes a failing read gave are the file's; the rest of it is not
    // asked for again.
    if (readFailed_) {
      // After a failed read, no further Read is made: this refill yields nothing, and the stream
      // counts as ended.
      bufferUsed_ = 0;
    } else {
      bufferUsed_ = in_.Read(buffer_.get(), kReadChunk);
      readFailed_ = in_.LastReadFailed();
    }
    bufferPos_ = 0;
    if (bufferUsed_ == 0) {
      atEnd_ = true;
      return -1;
    }
  }
  return static_cast<unsigned char>(buffer_[bufferPos_++]);
}

bool ItemLineReader::Next(std::string* line) {
  line->clear();
  if (!started_) {
    started_ = true;
    static const char kBom[] = "\xEF\xBB\xBF";
    std::string head;
    int c = 0;
    // Bytes are taken while they match the mark; the first that differs stays in head and ends the
    // loop. Example: a file starting "Item" leaves head as "I", which is carried into the first
    // line.
    while (head.size() < 3 && (c = NextByte()) >= 0) {
      head += static_cast<char>(c);
      if (head.back() != kBom[head.size() - 1]) break;
    }
    // Anything but the whole mark is the start of the first line.
    if (head != kBom) carry_ = head;
  }
  std::swap(*line, carry_);
  // A carried part never holds a line feed, except the one byte that ended
  // the byte-order-mark check.
  if (const size_t lf = line->find('\n'); lf != std::string::npos) {
    carry_ = line->substr(lf + 1);
    line->resize(lf);
    return true;
  }
  // any stays false when nothing was read for this line, so the end after a final LF gives no
  // extra empty line, while an empty line inside the file still returns true.
  bool any = !line->empty();
  for (;;) {
    // The check runs before each byte is read, so the line holds TEXT_LINE_LIMIT + 1 bytes here.
    // With 1023, that is 1024 bytes cut at 1023, or up to three bytes earlier when byte 1023
    // continues a character.
    if (line->size() > TEXT_LINE_LIMIT) {
      // One byte past the limit: cut at the limit, or before the character
      // that straddles it, and keep the rest for the next line.
      size_t cut = TEXT_LINE_LIMIT;
      for (int back = 0; back < 3 && cut > 0 && IsUtf8Continuation((*line)[cut]); ++back) --cut;
      carry_ = line->substr(cut);
      line->resize(cut);
      return true;
    }
    const int c = NextByte();
    // A line cut short by a read error is not a line of the file.
    if (c < 0) return any && !ReadFailed();
    any = true;
    if (c == '\n') return true;
    *line += static_cast<char>(c);
  }
}
