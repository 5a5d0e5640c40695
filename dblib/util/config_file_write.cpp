// ConfigFile: appending lines and rewriting settings in place.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "dblib/util/ascii.h"
#include "dblib/util/c_numbers.h"
#include "dblib/util/config_file.h"
#include "dblib/util/file_write.h"

namespace {

constexpr char kLineEnd[] = "\r\n";
// sizeof counts the array's terminating NUL, so one is taken off, leaving the two bytes CR LF.
constexpr std::size_t kLineEndSize = sizeof kLineEnd - 1;

// Lets ChangeValue's unique_ptr close the stream on every return, including the early -1 after a
// read error or a bad_alloc.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
// getline allocates and grows its buffer with malloc and realloc, so the buffer must be released
// with std::free.
struct FreeDeleter {
  void operator()(char* p) const { std::free(p); }
};

// A DynString without text yields an empty view, so a null pointer never reaches the string_view
// constructor.
std::string_view View(const DynString& s) {
  return s.Text() != nullptr ? std::string_view(s.Text(), s.Length())
                             : std::string_view();
}

std::string_view View(const char* s) {
  return s != nullptr ? std::string_view(s) : std::string_view();
}

// A CR or LF written inside a line would split it, leaving a stray line
// that can shadow or invent a setting.
bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// Lengths are compared first, so a prefix never matches. Bytes are cast to unsigned char so values
// above 127 reach AsciiToLower as non-negative.
bool SameText(std::string_view a, std::string_view b, bool caseSensitive) {
  if (a.size() != b.size()) return false;
  if (caseSensitive) return a == b;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiToLower(static_cast<unsigned char>(a[i])) !=
        AsciiToLower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Bundles what SettingEnd needs, so the emit lambda in ChangeValue passes one object per line.
struct LineRule {
  std::string_view name;
  std::string_view delimiter;
  bool caseSensitive;
  bool commentsEnabled;
  char commentChar;
};

// When the line sets the name, the length of the part to keep (through the
// name); otherwise npos. A line sets the name when, after at most one
// leading blank, it is no comment, starts with the name, and the name is
// followed by optional blanks and the delimiter.
std::size_t SettingEnd(std::string_view line, const LineRule& rule) {
  // Example with name "Tax" and delimiter "=": for " Tax  = 5", p is 1, "Tax" matches, end is 4, q
  // skips two blanks to 6 and finds "=", so 4 is returned. "Taxes=1" fails because 'e' follows the
  // name.
  std::size_t p = (!line.empty() && line[0] == ' ') ? 1 : 0;
  if (rule.commentsEnabled && p < line.size() && line[p] == rule.commentChar) {
    return std::string_view::npos;
  }
  // substr stops at the end of the line, so a line shorter than the name gives a shorter view and
  // fails on length.
  if (!SameText(line.substr(p, rule.name.size()), rule.name,
                rule.caseSensitive)) {
    return std::string_view::npos;
  }
  const std::size_t end = p + rule.name.size();
  std::size_t q = end;
  while (q < line.size() && line[q] == ' ') ++q;
  if (line.substr(q, rule.delimiter.size()) != rule.delimiter) {
    return std::string_view::npos;
  }
  return end;
}

// Appends bytes to the file at path (created when missing). When the file
// does not end with LF, its last line is ended first, so the bytes start a
// line of their own.
bool AppendAsLine(const char* path, const std::string& bytes) {
  // O_RDWR rather than O_WRONLY because pread must read the last byte. O_APPEND sends every write
  // to the current end. The new file's mode is further narrowed by the umask.
  const int fd =
      open(path, O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC,
           S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH);
  if (fd < 0) return false;
  bool ok = true;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    ok = false;
  } else if (st.st_size > 0) {
    // An empty file gets no line end. A file ending in a lone CR gets only LF, which completes its
    // CR LF.
    char last = '\n';
    if (pread(fd, &last, 1, st.st_size - 1) != 1) {
      ok = false;
    } else if (last == '\r') {
      ok = WriteFully(fd, "\n", 1);
    } else if (last != '\n') {
      ok = WriteFully(fd, kLineEnd, kLineEndSize);
    }
  }
  // Once a step has failed, the bytes are not written. The descriptor is still closed, and a
  // failed close also counts as failure.
  ok = ok && WriteFully(fd, bytes.data(), bytes.size());
  if (close(fd) != 0) ok = false;
  return ok;
}

}  // namespace

int ConfigFile::AppendText(const char* first, unsigned firstLength,
                           const char* second, unsigned secondLength,
                           const char* third, unsigned thirdLength) {
  // A null part stands for an empty one. AppendComment and AppendLine use this for their unused
  // parts.
  const std::string_view parts[] = {
      first != nullptr ? std::string_view(first, firstLength) : std::string_view(),
      second != nullptr ? std::string_view(second, secondLength) : std::string_view(),
      third != nullptr ? std::string_view(third, thirdLength) : std::string_view()};
  // With no file name, 0 is returned before any I/O.
  if (fileName_.Length() == 0) return 0;
  try {
    std::string line;
    for (const std::string_view part : parts) {
      // A part holding CR or LF returns 0 before anything is written. The whole line is built
      // first, so it is written with a single call.
      if (HasLineBreak(part)) return 0;
      line.append(part);
    }
    line.append(kLineEnd, kLineEndSize);
    return AppendAsLine(fileName_.Text(), line) ? 1 : 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int ConfigFile::AppendEntry(const DynString& name, const DynString& value) {
  return AppendText(name.Text(), name.Length(), delimiter_.Text(),
                    delimiter_.Length(), value.Text(), value.Length());
}

int ConfigFile::AppendEntry(const char* name, const char* value) {
  const std::string_view n = View(name);
  const std::string_view v = View(value);
  // Rejecting lengths above kMaxLength keeps the cast to unsigned from cutting the length.
  if (n.size() > DynString::kMaxLength || v.size() > DynString::kMaxLength) {
    return 0;
  }
  return AppendText(n.data(), static_cast<unsigned>(n.size()),
                    delimiter_.Text(), delimiter_.Length(), v.data(),
                    static_cast<unsigned>(v.size()));
}

int ConfigFile::AppendComment(const DynString& text) {
  // The two-byte prefix has no NUL and is passed with its length. With the default comment
  // character, "x" becomes the line "# x".
  const char prefix[] = {commentChar_, ' '};
  return AppendText(prefix, 2, text.Text(), text.Length(), nullptr, 0);
}

int ConfigFile::AppendComment(const char* text) {
  const std::string_view t = View(text);
  if (t.size() > DynString::kMaxLength) return 0;
  const char prefix[] = {commentChar_, ' '};
  return AppendText(prefix, 2, t.data(), static_cast<unsigned>(t.size()),
                    nullptr, 0);
}

int ConfigFile::AppendLine(const DynString& text) {
  return AppendText(text.Text(), text.Length(), nullptr, 0, nullptr, 0);
}

int ConfigFile::AppendLine(const char* text) {
  const std::string_view t = View(text);
  if (t.size() > DynString::kMaxLength) return 0;
  return AppendText(t.data(), static_cast<unsigned>(t.size()), nullptr, 0,
                    nullptr, 0);
}

int ConfigFile::ChangeValue(const DynString& name, const DynString& value,
                            int caseSensitive, int continuation) {
  // The comment check applies only when commentsEnabled_ is exactly 1.
  const LineRule rule{View(name), View(delimiter_), caseSensitive != 0,
                      commentsEnabled_ == 1, commentChar_};
  const std::string_view newValue = View(value);
  // The check runs before the file is opened, so a -1 here leaves the file untouched.
  if (HasLineBreak(rule.name) || HasLineBreak(newValue)) return -1;
  if (fileName_.Length() == 0) return 0;

  // errno is cleared so that ENOENT alone tells a missing file (0) from any other open failure
  // (-1).
  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fileName_.Text(), "rb"));
  if (!file) return errno == ENOENT ? 0 : -1;

  int changed = 0;
  try {
    // Holds the whole new file. Every line, changed or not, is ended again with CR LF, so a file
    // with bare LF line ends is written back with CR LF.
    std::string copy;  // the new file
    std::string pending;
    bool continued = false;

    // A matching line keeps its text through the name; the blanks before the delimiter and the old
    // value are dropped. Example: " Tax  = 5" with value "7" becomes " Tax=7".
    auto emit = [&](std::string_view line) {
      const std::size_t end = SettingEnd(line, rule);
      if (end != std::string_view::npos) {
        copy.append(line.substr(0, end));
        copy.append(rule.delimiter);
        copy.append(newValue);
        ++changed;
      } else {
        copy.append(line);
      }
      copy.append(kLineEnd, kLineEndSize);
    };

    std::unique_ptr<char, FreeDeleter> buffer;
    std::size_t size = 0;
    for (;;) {
      // Ownership goes to getline, which may realloc the buffer, and comes straight back, so the
      // buffer is freed on any exit.
      char* raw = buffer.release();
      const ssize_t n = getline(&raw, &size, file.get());
      buffer.reset(raw);
      if (n < 0) break;
      const std::string_view read(buffer.get(), static_cast<std::size_t>(n));
      // getline returns at least one byte when n is not negative, so back() is valid. atEnd marks
      // a last line with no LF.
      const bool atEnd = read.back() != '\n';
      const std::string_view content = read.substr(0, read.find_first_of("\r\n"));

      // The piece keeps its backslash and is joined to the next with LF. When the joined line
      // matches, all of it is replaced, so its continuation lines are dropped.
      if (continuation == 1 && !content.empty() && content.back() == '\\') {
        pending.append(content);
        pending.push_back('\n');
        continued = true;
        continue;
      }
      if (continued) {
        pending.append(content);
        continued = false;
        emit(pending);
        pending.clear();
        continue;
      }
      // A final piece that is empty after the cut, such as a lone trailing CR, is not written as a
      // blank line.
      if (content.empty() && atEnd) break;
      emit(content);
    }
    // A read error returns -1 before the file is replaced.
    if (std::ferror(file.get())) return -1;
    if (continued) {
      // A continuation cut short by the end of the file is a complete line;
      // it may well be the setting (a folder name ending in a backslash).
      pending.pop_back();
      emit(pending);
    }
    // The stream is closed before ReplaceFileContents swaps the file.
    file.reset();

    // When nothing matched, the file is not rewritten and the entries are not reloaded.
    if (changed == 0) return 0;
    if (!ReplaceFileContents(fileName_.Text(), copy.data(), copy.size())) {
      return -1;
    }
  } catch (const std::bad_alloc&) {
    return -1;
  }
  // Reload's result is ignored, so the count is returned even if the entries cannot be read back.
  Reload();
  return changed;
}

int ConfigFile::ChangeValue(const char* name, const char* value,
                            int caseSensitive, int continuation) {
  return ChangeValue(DynString(name), DynString(value), caseSensitive,
                     continuation);
}

int ConfigFile::SetValue(const DynString& name, const DynString& value) {
  const int changed = ChangeValue(name, value, 1, 1);
  if (changed > 0) return changed;
  // A file that could not be read or replaced keeps its old line, which
  // would shadow an appended one: report the failure instead.
  if (changed < 0) return 0;
  return AppendEntry(name, value);
}

int ConfigFile::SetValue(const DynString& name, const char* value) {
  return SetValue(name, DynString(value));
}

int ConfigFile::SetValue(const char* name, const DynString& value) {
  return SetValue(DynString(name), value);
}

int ConfigFile::SetValue(const char* name, const char* value) {
  return SetValue(DynString(name), DynString(value));
}

// Each setter formats the number in the "C" conventions into a stack buffer, then calls SetValue
// with that text.
#define QUILLCART_CONFIG_SETTER(NAME, TYPE, FORMAT)              \
  int ConfigFile::NAME(const DynString& name, TYPE value) {      \
    char text[kCNumberTextSize];                                 \
    FORMAT(value, text);                                         \
    return SetValue(name, text);                                 \
  }                                                              \
  int ConfigFile::NAME(const char* name, TYPE value) {           \
    return NAME(DynString(name), value);                         \
  }

QUILLCART_CONFIG_SETTER(SetInt, int, FormatIntC)
QUILLCART_CONFIG_SETTER(SetUnsigned, unsigned, FormatUnsignedC)
QUILLCART_CONFIG_SETTER(SetLong, long, FormatLongC)
QUILLCART_CONFIG_SETTER(SetDouble, double, FormatGeneralC)
#undef QUILLCART_CONFIG_SETTER

int ConfigFile::SetFloat(const DynString& name, float value) {
  // The float is widened and written with "%g". Example: 0.1f widens to about 0.100000001, which
  // "%g" writes as "0.1".
  return SetDouble(name, static_cast<double>(value));
}

int ConfigFile::SetFloat(const char* name, float value) {
  return SetDouble(DynString(name), static_cast<double>(value));
}
