/*
 * Tests how ConfigFile parses and looks up settings. Load turns each setting line into two list
 * nodes, a name and then a value, appended after any already loaded. Lookups search all nodes,
 * names and values alike, and return the node after a match as the value. The numeric getters
 * parse that value like atoi, atol and atof, and give 0 when nothing matches.
 */
#include "dblib/util/config_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"
#include "text_files.h"

namespace {

using Entries = std::vector<std::string>;

// Every node's text, from the head: name, value, name, value...
Entries EntriesOf(const ConfigFile& file) {
  // A node with no text is listed as an empty string; the stored length is used rather than a
  // search for a terminator.
  Entries entries;
  for (const DataListNode* n = file.Head(); n != nullptr; n = n->next) {
    const auto* node = static_cast<const StringListNode*>(n);
    entries.emplace_back(node->text.Text() != nullptr ? node->text.Text() : "",
                         node->text.Length());
  }
  return entries;
}

// A line with no = gives no entries, and the first = splits name from value. "Key  = value" keeps
// one of its two blanks in the name, and "Sales Tax" becomes "SalesTax ". A # starts a comment at
// the line start or after one blank; in a value it needs a blank before it, though the path value
// keeps its " #y".
TEST(ConfigFileTest, LineSyntaxTable) {
  struct Case {
    std::string line;
    Entries entries;
  } const cases[] = {
      {"Key = value", {"Key", "value"}},
      {"Key=value", {"Key", "value"}},
      {" Key = value", {"Key", "value"}},
      {"Key  = value", {"Key ", "value"}},
      {"Sales Tax = 6", {"SalesTax ", "6"}},
      {"Key =  value", {"Key", " value"}},
      {"Key = a = b", {"Key", "a = b"}},
      {"Key = 6.5 #percent", {"Key", "6.5"}},
      {"Key = C:\\My Files\\x #y", {"Key", "C:\\My Files\\x #y"}},
      {"#Key = 1", {}},
      {" #Key = 1", {}},
      {"  #Key = 1", {"#Key ", "1"}},
      {"Key=", {"Key", ""}},
      {"=v", {"", "v"}},
      {"no delimiter here", {}},
      {"", {}},
      {"Key = a\rb", {"Key", "a"}},  // a CR ends the content
      {"Key=#x", {"Key", "#x"}},     // the comment needs a blank before it
      {"Key=x #", {"Key", "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TempDir dir;
    const std::string path = dir.File("qcarts.ini");
    WriteText(path, c.line + "\r\n");
    ConfigFile file;
    EXPECT_EQ(file.Load(path.c_str()), 1);
    EXPECT_EQ(EntriesOf(file), c.entries);
  }
}

// Lines may end in LF or CR LF, and the last needs no ending. Blank lines and comments add
// nothing, and a 2000-byte value is kept whole.
TEST(ConfigFileTest, LoadsEveryLineWhateverItsEnding) {
  TempDir dir;
  const std::string path = dir.File("qcarts.ini");
  const std::string longValue(2000, 'v');
  WriteText(path, "# settings\r\nA=1\nB = 2\r\n\r\nLong=" + longValue + "\r\nLast=3");
  ConfigFile file(path.c_str());
  EXPECT_EQ(file.Load(), 1);
  EXPECT_EQ(EntriesOf(file), (Entries{"A", "1", "B", "2", "Long", longValue, "Last", "3"}));
}

TEST(ConfigFileTest, LoadAppendsAndReloadReplaces) {
  TempDir dir;
  const std::string first = dir.File("first.ini");
  const std::string second = dir.File("second.ini");
  WriteText(first, "A=1\r\n");
  WriteText(second, "B=2\r\n");
  ConfigFile file;
  EXPECT_EQ(file.Load(first.c_str()), 1);
  EXPECT_EQ(file.Load(DynString(second.c_str())), 1);
  EXPECT_EQ(EntriesOf(file), (Entries{"A", "1", "B", "2"}));
  // Reload drops the current entries before loading and remembers the new name.
  EXPECT_EQ(file.Reload(first.c_str()), 1);
  EXPECT_EQ(EntriesOf(file), (Entries{"A", "1"}));
  EXPECT_EQ(file.FileName(), first.c_str());
}

TEST(ConfigFileTest, LoadFailsOnAMissingFileOrAFolder) {
  TempDir dir;
  ConfigFile file;
  // A failed load adds nothing; a folder path fails like a missing file.
  EXPECT_EQ(file.Load(dir.File("missing.ini").c_str()), 0);
  EXPECT_EQ(file.IsEmpty(), 1);
  EXPECT_EQ(file.Load(dir.path().c_str()), 0);
  EXPECT_EQ(file.IsEmpty(), 1);
  EXPECT_EQ(ConfigFile().Load(), 0);  // no file name
}

class ConfigLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = dir_.File("qcarts.ini");
    WriteText(path,
              "A = B\r\n"
              "B = 2\r\n"
              "SalesTax = 6.5\r\n"
              "Width = 42px\r\n"
              "Big = 99999999999\r\n"
              "LongKeyName = x\r\n"
              "Negative = -12\r\n");
    ASSERT_EQ(file_.Load(path.c_str()), 1);
  }
  TempDir dir_;
  ConfigFile file_;
};

TEST_F(ConfigLookupTest, LookupsRunOverNamesAndValuesAlike) {
  // The value node "B" of A is found first; its successor is the name "B".
  EXPECT_STREQ(file_.GetValue("B"), "B");
  EXPECT_STREQ(file_.GetString("A", 1), "B");
  EXPECT_STREQ(file_.GetValue(DynString("SalesTax")), "6.5");
  // The last node has no successor.
  EXPECT_EQ(file_.GetValue("-12"), nullptr);
  EXPECT_EQ(file_.GetValue("Missing"), nullptr);
}

TEST_F(ConfigLookupTest, ExactLookupsAreCaseSensitiveAndWhole) {
  EXPECT_EQ(file_.GetValue("salestax"), nullptr);
  EXPECT_EQ(file_.GetValue("Key"), nullptr);
  EXPECT_STREQ(file_.GetValue("Key", 0), "x");  // contained in LongKeyName
  StringListNode* width = file_.FindNode("Width");
  ASSERT_NE(width, nullptr);
  // The search starts at the given node, so starting after Width finds no second Width.
  EXPECT_EQ(file_.FindNode("Width", width->next), nullptr);
  // The containing search from Width goes past it to the first name holding Key.
  EXPECT_EQ(file_.FindNodeContaining("Key", width), file_.FindNode("LongKeyName"));
}

TEST_F(ConfigLookupTest, NumbersFollowTheRuntimeRules) {
  EXPECT_DOUBLE_EQ(file_.GetDouble("SalesTax"), 6.5);
  EXPECT_DOUBLE_EQ(file_.GetDouble(DynString("Width")), 42.0);
  // Parsing stops at the first character that cannot continue the number: "42px" gives 42, and
  // "6.5" read as an int gives 6. A value too large for int saturates to INT_MAX.
  EXPECT_EQ(file_.GetInt("Width"), 42);
  EXPECT_EQ(file_.GetInt(DynString("SalesTax")), 6);
  EXPECT_EQ(file_.GetLong("Big"), 99999999999L);
  EXPECT_EQ(file_.GetInt("Big"), INT_MAX);
  EXPECT_EQ(file_.GetInt("Negative"), -12);
  EXPECT_EQ(file_.GetInt("Missing"), 0);
  EXPECT_EQ(file_.GetLong(DynString("Missing")), 0L);
  EXPECT_EQ(file_.GetDouble("Missing"), 0.0);
}

TEST_F(ConfigLookupTest, ClearEmptiesMemoryOnly) {
  file_.Clear();
  EXPECT_EQ(file_.IsEmpty(), 1);
  EXPECT_EQ(file_.GetValue("A"), nullptr);
  // Reload with no name reads the remembered file again, since Clear left the name in place.
  EXPECT_EQ(file_.Reload(), 1);
  EXPECT_STREQ(file_.GetValue("A"), "B");
}

}  // namespace
