// DynString: construction, assignment, growth and the positional edits.

#include "dblib/util/dyn_string.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace {

// A buffer for `capacity` characters and the terminator, zero-filled so
// that no byte of it is ever read uninitialised.
char* NewBuffer(unsigned capacity) {
  // Oversize requests get null like an exhausted heap, so callers have one failure path; the ()
  // zero-fills all capacity + 1 bytes, so every position starts out holding a terminator.
  if (capacity > DynString::kMaxLength) return nullptr;
  return new (std::nothrow) char[static_cast<std::size_t>(capacity) + 1]();
}

// True when [p, p + count) touches the buffer [buffer, buffer + size).
bool Overlaps(const char* p, unsigned count, const char* buffer,
              unsigned size) {
  // Half-open ranges touch when each begins before the other ends: a buffer at 1000 of size 11 and
  // p at 1005 with count 3 overlap, as 1005 < 1011 and 1000 < 1008.
  if (p == nullptr || buffer == nullptr || count == 0) return false;
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  const auto b = reinterpret_cast<std::uintptr_t>(buffer);
  return a < b + size && b < a + count;
}

// The length of a plain string, or kMaxLength + 1 when it is too long.
unsigned PlainLength(const char* text) {
  if (text == nullptr) return 0;
  const std::size_t n = std::strlen(text);
  // Reporting kMaxLength + 1 lets the size checks in NewBuffer and InsertAt reject an overlong
  // string rather than cut it short.
  return n > DynString::kMaxLength ? DynString::kMaxLength + 1
                                   : static_cast<unsigned>(n);
}

// Copies a source that lies in the string's own buffer aside, so that
// moving or replacing the buffer cannot disturb it.
class SourceGuard {
 public:
  SourceGuard(const char* chars, unsigned count, const char* buffer,
              unsigned size)
      : chars_(chars) {
    // Callers pass capacity + 1, so a source starting at the terminator counts too; a failed copy
    // leaves chars_ null, which callers treat as out of memory.
    if (Overlaps(chars, count, buffer, size)) {
      copy_.reset(new (std::nothrow) char[count]);
      if (copy_) std::memcpy(copy_.get(), chars, count);
      chars_ = copy_.get();
    }
  }
  // Null when the copy could not be made.
  const char* chars() const { return chars_; }

 private:
  std::unique_ptr<char[]> copy_;
  const char* chars_;
};

}  // namespace

DynString::DynString(const char* chars, unsigned count) {
  Assign(chars, count);
}

DynString::DynString(unsigned capacity) {
  data_ = NewBuffer(capacity);
  if (data_ != nullptr) capacity_ = capacity;
}

DynString::DynString(const DynString& other) {
  // Copies other's full length, embedded NULs included, into a buffer of exactly that length; a
  // source without a buffer gives a copy without one.
  if (other.data_ != nullptr) AssignExact(other.data_, other.length_);
}

DynString::DynString(DynString&& other) noexcept
    : data_(other.data_), capacity_(other.capacity_), length_(other.length_) {
  other.data_ = nullptr;
  other.capacity_ = other.length_ = 0;
}

DynString::~DynString() { delete[] data_; }

DynString& DynString::operator=(const char* text) {
  Assign(text, 0);
  return *this;
}

DynString& DynString::operator=(const DynString& other) {
  if (this != &other) {
    // A source without a buffer assigns the empty text, so this string keeps or gains a buffer.
    AssignExact(other.data_ != nullptr ? other.data_ : "", other.length_);
  }
  return *this;
}

DynString& DynString::operator=(DynString&& other) noexcept {
  if (this != &other) {
    delete[] data_;
    data_ = other.data_;
    capacity_ = other.capacity_;
    length_ = other.length_;
    other.data_ = nullptr;
    other.capacity_ = other.length_ = 0;
  }
  return *this;
}

int DynString::Assign(const char* chars, unsigned count) {
  if (chars == nullptr) {
    chars = "";
    count = 0;
  }
  // Assign("ab\0cd", 0) takes 2 characters; Assign("ab\0cd", 5) takes all 5.
  if (count == 0) count = PlainLength(chars);
  return AssignExact(chars, count);
}

int DynString::AssignExact(const char* chars, unsigned count) {
  if (data_ != nullptr && capacity_ >= count) {
    std::memmove(data_, chars, count);  // the source may overlap
    length_ = count;
    data_[length_] = '\0';
    return 1;
  }
  // Copy into the new buffer before freeing the old one, which the source
  // may point into.
  char* fresh = NewBuffer(count);
  if (fresh != nullptr) std::memcpy(fresh, chars, count);
  delete[] data_;
  data_ = fresh;
  // The old text is already freed, so out of memory the string is left without a buffer.
  if (fresh == nullptr) {
    capacity_ = length_ = 0;
    return 0;
  }
  capacity_ = length_ = count;
  return 1;
}

int DynString::Resize(unsigned newLength, int keep) {
  // Within the capacity no terminator is written; the caller fills up to newLength, over whatever
  // bytes the buffer held.
  if (capacity_ >= newLength) {
    length_ = newLength;
    return 1;
  }
  char* fresh = NewBuffer(newLength);
  if (fresh == nullptr) return 0;
  // Any nonzero keep copies the old text; the fresh buffer's zero fill already puts a NUL at
  // newLength.
  if (keep != 0 && data_ != nullptr) std::memcpy(fresh, data_, length_);
  delete[] data_;
  data_ = fresh;
  capacity_ = length_ = newLength;
  return 1;
}

bool DynString::Reserve(unsigned needed) {
  // A string without a buffer always gets one here, even for needed 0; the zero fill terminates
  // the unchanged length.
  if (data_ != nullptr && capacity_ >= needed) return true;
  char* fresh = NewBuffer(needed);
  if (fresh == nullptr) return false;
  if (data_ != nullptr) std::memcpy(fresh, data_, length_);
  delete[] data_;
  data_ = fresh;
  capacity_ = needed;
  return true;
}

void DynString::Clear() {
  length_ = 0;
  if (data_ != nullptr) data_[0] = '\0';
}

void DynString::Truncate(unsigned newLength) {
  if (data_ == nullptr || newLength > length_) return;
  length_ = newLength;
  data_[length_] = '\0';
}

std::unique_ptr<DynString> DynString::Clone() const {
  std::unique_ptr<DynString> copy(new (std::nothrow) DynString());
  if (!copy) return nullptr;
  // The copy stops at the first NUL within length; either allocation failing gives null.
  const unsigned n =
      data_ != nullptr ? static_cast<unsigned>(strnlen(data_, length_)) : 0;
  if (!copy->AssignExact(data_ != nullptr ? data_ : "", n)) return nullptr;
  return copy;
}

const char* DynString::At(unsigned index) const {
  if (data_ == nullptr) return "";
  // Any index past the end yields the terminator; without a buffer, an empty literal.
  return data_ + (index < length_ ? index : length_);
}

unsigned DynString::InsertAt(unsigned position, const char* chars,
                             unsigned count) {
  if (chars == nullptr || count == 0) return 0;
  // Tested as a subtraction so that length + count cannot wrap; this also rejects PlainLength's
  // kMaxLength + 1.
  if (count > kMaxLength - length_) return 0;
  // The guard must come before Reserve, which may free the buffer the source points into.
  SourceGuard source(chars, count, data_, capacity_ + 1);
  if (source.chars() == nullptr) return 0;
  if (position > length_) position = length_;
  if (!Reserve(length_ + count)) return 0;
  // Inserting "XY" at 1 in "abcd" moves "bcd" to position 3, then writes "XY" at 1, giving
  // "aXYbcd".
  std::memmove(data_ + position + count, data_ + position, length_ - position);
  std::memcpy(data_ + position, source.chars(), count);
  length_ += count;
  data_[length_] = '\0';
  return count;
}

unsigned DynString::InsertAt(unsigned position, const char* text) {
  const unsigned n = PlainLength(text);
  return InsertAt(position, text, n);
}

unsigned DynString::InsertAt(unsigned position, const DynString& other) {
  // Passes the full length, embedded NULs included, unlike Append(const DynString&), which stops
  // at the first NUL.
  return InsertAt(position, other.data_, other.length_);
}

unsigned DynString::Append(const char* chars, unsigned count) {
  // Count 0 inserts nothing, unlike Assign, where it means the whole plain string.
  return InsertAt(length_, chars, count);
}

unsigned DynString::Append(char c) { return InsertAt(length_, &c, 1); }

unsigned DynString::Append(const char* text) {
  return InsertAt(length_, text, PlainLength(text));
}

unsigned DynString::Append(const DynString& other) {
  if (other.data_ == nullptr) return 0;
  return InsertAt(length_, other.data_,
                  static_cast<unsigned>(strnlen(other.data_, other.length_)));
}

unsigned DynString::ReplaceAt(unsigned position, const char* chars,
                              unsigned count) {
  if (chars == nullptr || count == 0) return 0;
  // Clamping first makes a write past the end append: in "abcdef", ReplaceAt(4, "XYZ", 3) gives
  // "abcdXYZ", while ReplaceAt(1, "XY", 2) gives "aXYdef".
  if (position > length_) position = length_;
  if (count > kMaxLength - position) return 0;
  const unsigned end = position + count;
  SourceGuard source(chars, count, data_, capacity_ + 1);
  if (source.chars() == nullptr) return 0;
  if (!Reserve(end)) return 0;
  std::memcpy(data_ + position, source.chars(), count);
  if (end > length_) length_ = end;
  data_[length_] = '\0';
  return count;
}

unsigned DynString::DeleteAt(unsigned position, unsigned count) {
  if (data_ == nullptr || position >= length_ || count == 0) return 0;
  // The count is clamped to what follows position: "abcdef" DeleteAt(2, 10) removes and returns 4,
  // leaving "ab".
  const unsigned n = count < length_ - position ? count : length_ - position;
  std::memmove(data_ + position, data_ + position + n,
               length_ - position - n);
  length_ -= n;
  data_[length_] = '\0';
  return n;
}
