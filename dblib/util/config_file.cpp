// ConfigFile: loading and lookups.

#include "dblib/util/config_file.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "dblib/util/c_numbers.h"

namespace {

// With unique_ptr, the file is closed on every return path of Load, including the early returns on
// memory failure.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
// getline's buffer comes from malloc and realloc, so it must be released with free.
struct FreeDeleter {
  void operator()(char* p) const { std::free(p); }
};

// The line's content: up to its first CR, LF or NUL.
unsigned ContentLength(const char* line, std::size_t length) {
  // The length is capped at DynString::kMaxLength so it fits the unsigned count that Append takes;
  // "a=b\r\n" read as 5 bytes gives 3.
  std::size_t n = 0;
  while (n < length && line[n] != '\r' && line[n] != '\n' && line[n] != '\0') {
    ++n;
  }
  return n > DynString::kMaxLength ? DynString::kMaxLength
                                   : static_cast<unsigned>(n);
}

// Null for list nodes that are not text nodes, so the searches below skip them.
const StringListNode* AsText(const DataListNode* node) {
  return dynamic_cast<const StringListNode*>(node);
}

}  // namespace

ConfigFile::ConfigFile() : fileName_(""), delimiter_(kDefaultDelimiter) {}

ConfigFile::ConfigFile(const char* fileName)
    : fileName_(fileName), delimiter_(kDefaultDelimiter) {}

ConfigFile::~ConfigFile() { Clear(); }

void ConfigFile::Clear() { DataList::Clear(); }

// Fails without linking anything when either the node or its copy of the text cannot be allocated.
bool ConfigFile::AddText(const DynString& text) {
  auto* node = new (std::nothrow) StringListNode(text);
  if (node == nullptr) return false;
  if (node->text.Length() != text.Length()) {  // its copy ran out of memory
    delete node;
    return false;
  }
  LinkTail(node);
  return true;
}

// A line holding the delimiter adds two adjacent nodes, name then value, which is how GetValue
// finds a value. A line without it, or a comment line, adds nothing; false means only an
// allocation failure.
bool ConfigFile::ParseLine(DynString& line) {
  if (*line.At(0) == ' ') line.DeleteAt(0, 1);
  if (commentsEnabled_ == 1 && line.Length() > 0 && *line.At(0) == commentChar_) {
    return true;
  }
  const int found = line.Find(delimiter_);
  if (found < 0) return true;
  const auto at = static_cast<unsigned>(found);

  DynString name(line);
  DynString value(line);
  if (name.Length() != line.Length() || value.Length() != line.Length()) {
    return false;  // out of memory
  }
  // Only the first blank of the name is removed. With delimiter "=" and comment character '#',
  // "port = 80 # x" gives name "port" and value "80".
  name.DeleteAt(at, name.Length());
  const int blank = name.Find(" ");
  if (blank >= 0) name.DeleteAt(static_cast<unsigned>(blank), 1);
  if (!AddText(name)) return false;

  value.DeleteAt(0, at + delimiter_.Length());
  if (*value.At(0) == ' ') value.DeleteAt(0, 1);
  if (commentsEnabled_ == 1) {
    // A trailing comment starts only at the value's first blank.
    const int firstBlank = value.Find(" ");
    // The comment character must directly follow that first blank, so in "80  # x" the comment is
    // kept as part of the value.
    if (firstBlank >= 0 &&
        *value.At(static_cast<unsigned>(firstBlank) + 1) == commentChar_) {
      value.DeleteAt(static_cast<unsigned>(firstBlank), value.Length());
    }
  }
  return AddText(value);
}

// Returns 1 when the whole file was read, 0 on an empty name, open failure, allocation failure or
// read error. The list is not cleared first, so entries accumulate; pairs parsed before a failure
// stay.
int ConfigFile::Load() {
  if (fileName_.Length() == 0) return 0;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fileName_.Text(), "r"));
  if (!file) return 0;
  std::unique_ptr<char, FreeDeleter> buffer;
  std::size_t size = 0;
  for (;;) {
    // getline may reallocate the buffer, so ownership is handed to it and taken back each pass so
    // that the deleter frees the current pointer.
    char* raw = buffer.release();
    const ssize_t n = getline(&raw, &size, file.get());
    buffer.reset(raw);
    if (n < 0) break;
    const unsigned length =
        ContentLength(buffer.get(), static_cast<std::size_t>(n));
    DynString line(0u);
    if (line.Append(buffer.get(), length) != length) return 0;  // no memory
    if (!ParseLine(line)) return 0;
  }
  // getline returns a negative count both at end of file and on error; ferror tells them apart.
  return std::ferror(file.get()) ? 0 : 1;
}

int ConfigFile::Load(const char* fileName) {
  fileName_ = fileName;
  return Load();
}

int ConfigFile::Load(const DynString& fileName) {
  fileName_ = fileName;
  return Load();
}

int ConfigFile::Reload() {
  Clear();
  return Load();
}

int ConfigFile::Reload(const char* fileName) {
  Clear();
  return Load(fileName);
}

int ConfigFile::Reload(const DynString& fileName) {
  Clear();
  return Load(fileName);
}

// Matches values as well as names, since both are text nodes. The search includes start itself; a
// null start means the head.
StringListNode* ConfigFile::FindNode(const DynString& name,
                                     DataListNode* start) const {
  for (DataListNode* node = start != nullptr ? start : Head(); node != nullptr;
       node = node->next) {
    const StringListNode* entry = AsText(node);
    if (entry != nullptr && entry->text == name) {
      return const_cast<StringListNode*>(entry);
    }
  }
  return nullptr;
}

StringListNode* ConfigFile::FindNode(const char* name,
                                     DataListNode* start) const {
  return FindNode(DynString(name), start);
}

StringListNode* ConfigFile::FindNodeContaining(const DynString& name,
                                               DataListNode* start) const {
  for (DataListNode* node = start != nullptr ? start : Head(); node != nullptr;
       node = node->next) {
    const StringListNode* entry = AsText(node);
    if (entry != nullptr && entry->text.Find(name) >= 0) {
      return const_cast<StringListNode*>(entry);
    }
  }
  return nullptr;
}

StringListNode* ConfigFile::FindNodeContaining(const char* name,
                                               DataListNode* start) const {
  return FindNodeContaining(DynString(name), start);
}

// Null when nothing matches or the match is the last node. The pointer refers to the node's own
// text, so it lives only until Clear or Reload.
const char* ConfigFile::GetValue(const DynString& name, int exact) const {
  const StringListNode* found =
      exact != 0 ? FindNode(name) : FindNodeContaining(name);
  if (found == nullptr) return nullptr;
  const StringListNode* value = AsText(found->next);
  if (value == nullptr) return nullptr;
  return value->text.Text() != nullptr ? value->text.Text() : "";
}

const char* ConfigFile::GetValue(const char* name, int exact) const {
  return GetValue(DynString(name), exact);
}

const char* ConfigFile::GetString(const char* name, int exact) const {
  return GetValue(name, exact);
}

// A missing key reaches ParseIntC as a null pointer and yields 0, the same as a stored "0".
int ConfigFile::GetInt(const DynString& name, int exact) const {
  return ParseIntC(GetValue(name, exact));
}

int ConfigFile::GetInt(const char* name, int exact) const {
  return ParseIntC(GetValue(name, exact));
}

long ConfigFile::GetLong(const DynString& name, int exact) const {
  return ParseLongC(GetValue(name, exact));
}

long ConfigFile::GetLong(const char* name, int exact) const {
  return ParseLongC(GetValue(name, exact));
}

double ConfigFile::GetDouble(const DynString& name, int exact) const {
  return ParseDoubleC(GetValue(name, exact));
}

double ConfigFile::GetDouble(const char* name, int exact) const {
  return ParseDoubleC(GetValue(name, exact));
}
