// ConfigFile reads and writes a text file of name / delimiter / value lines
// (the settings file qcarts.ini: "=" and '#'). What it has read is kept as a
// list of StringListNodes alternating name and value from the head; lookups
// answer from that list, while every change goes straight to the file.
//
// File syntax:
//   - A line ends at LF; a CR (or NUL) ends its content. Lines are written
//     with CR LF.
//   - One blank at the very start of a line is ignored. A line that then
//     begins with the comment character is a comment; a line without the
//     delimiter is ignored.
//   - name: the text before the first delimiter, its first blank removed
//     ('Key = v' gives 'Key'; 'Key  = v' gives 'Key ').
//   - value: the text after the first delimiter, one leading blank removed;
//     when the character right after its first blank is the comment
//     character, the value ends before that blank ('6.5 #percent' gives
//     '6.5'; 'C:\My Files\x #y' is kept whole).
//   - Lines this class writes read 'name=value'.
//   - For ChangeValue with continuation (as SetValue asks), a line ending
//     in a backslash is joined with the next; Load takes every line alone.
//
// Lookups are case-sensitive and run over every node, names and values
// alike. Numbers are read and written in the "C" conventions whatever the
// process locale.

#ifndef QUILLCART_DBLIB_UTIL_CONFIG_FILE_H_
#define QUILLCART_DBLIB_UTIL_CONFIG_FILE_H_

#include "dblib/util/data_list.h"
#include "dblib/util/dyn_string.h"

class ConfigFile : public DataList {
 public:
  static constexpr char kDefaultDelimiter[] = "=";
  static constexpr char kDefaultCommentChar = '#';

  ConfigFile();
  // The file is not read.
  explicit ConfigFile(const char* fileName);
  ~ConfigFile() override;

  // Removes every entry from memory; the file is untouched.
  void Clear();

  // Reads the file and appends its entries to those in memory. 1 at the end
  // of the file; 0 when it cannot be opened or read, or an entry cannot be
  // allocated (entries added so far stay).
  int Load();
  int Load(const char* fileName);
  int Load(const DynString& fileName);
  int Reload();  // Clear, then Load
  int Reload(const char* fileName);
  int Reload(const DynString& fileName);

  // The first node from start (null: the head) on whose text equals the
  // name, or contains it; null when none.
  StringListNode* FindNode(const DynString& name,
                           DataListNode* start = nullptr) const;
  StringListNode* FindNode(const char* name,
                           DataListNode* start = nullptr) const;
  StringListNode* FindNodeContaining(const DynString& name,
                                     DataListNode* start = nullptr) const;
  StringListNode* FindNodeContaining(const char* name,
                                     DataListNode* start = nullptr) const;

  // The text of the node after the one found (FindNode when exact is 1,
  // FindNodeContaining when 0); null when nothing is found or the node
  // found is the last.
  const char* GetValue(const DynString& name, int exact = 1) const;
  const char* GetValue(const char* name, int exact = 1) const;
  const char* GetString(const char* name, int exact = 1) const;
  // The value as a number (atoi, atol, atof rules); 0 when absent.
  int GetInt(const DynString& name, int exact = 1) const;
  int GetInt(const char* name, int exact = 1) const;
  long GetLong(const DynString& name, int exact = 1) const;
  long GetLong(const char* name, int exact = 1) const;
  double GetDouble(const DynString& name, int exact = 1) const;
  double GetDouble(const char* name, int exact = 1) const;

  // Appends one line (created when the file is missing); a last line
  // without a line end is ended first. 1, or 0 when the file cannot be
  // written. The entries in memory are not touched.
  int AppendEntry(const DynString& name, const DynString& value);
  int AppendEntry(const char* name, const char* value);
  int AppendComment(const DynString& text);  // '# ' and the text
  int AppendComment(const char* text);
  int AppendLine(const DynString& text);
  int AppendLine(const char* text);

  // Rewrites every line that sets the name: after at most one leading
  // blank it is no comment, starts with the name (ignoring ASCII case when
  // caseSensitive is 0) and the name is followed by optional blanks and the
  // delimiter. Such a line becomes what precedes the name, the name as
  // written, the delimiter and the new value. The file is replaced
  // atomically and the entries reloaded.
  // Returns the number of lines changed; 0 when none sets the name or the
  // file does not exist (file untouched); -1 when the file cannot be read
  // or replaced, or the name or value holds a line break (file untouched).
  int ChangeValue(const DynString& name, const DynString& value,
                  int caseSensitive, int continuation);
  int ChangeValue(const char* name, const char* value, int caseSensitive,
                  int continuation);

  // ChangeValue(name, value, 1, 1); when no line sets the name, AppendEntry.
  // The count of lines changed, AppendEntry's 1, or 0 on failure.
  int SetValue(const DynString& name, const DynString& value);
  int SetValue(const DynString& name, const char* value);
  int SetValue(const char* name, const DynString& value);
  int SetValue(const char* name, const char* value);
  int SetInt(const DynString& name, int value);  // "%d"
  int SetInt(const char* name, int value);
  int SetUnsigned(const DynString& name, unsigned value);  // "%u"
  int SetUnsigned(const char* name, unsigned value);
  int SetLong(const DynString& name, long value);  // "%ld"
  int SetLong(const char* name, long value);
  int SetFloat(const DynString& name, float value);  // "%g"
  int SetFloat(const char* name, float value);
  int SetDouble(const DynString& name, double value);  // "%g"
  int SetDouble(const char* name, double value);

  const DynString& FileName() const { return fileName_; }

 private:
  // Parses one line's content and appends its name and value nodes. False
  // when a node cannot be allocated.
  bool ParseLine(DynString& line);
  bool AddText(const DynString& text);
  int AppendText(const char* first, unsigned firstLength, const char* second,
                 unsigned secondLength, const char* third,
                 unsigned thirdLength);

  DynString fileName_;
  DynString delimiter_;
  char commentChar_ = kDefaultCommentChar;
  int commentsEnabled_ = 1;
};

#endif  // QUILLCART_DBLIB_UTIL_CONFIG_FILE_H_
