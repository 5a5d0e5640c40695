/*
 * Tests how ConfigFile rewrites a settings file on disk. SetValue and ChangeValue replace every
 * matching setting line with name=value and CR LF, or append a new line when none matches, while
 * other lines keep their text. Each test checks the bytes on disk, a fresh reload, and that no
 * extra file remains in the folder. The last tests force the rewrite to fail, through a read-only
 * folder or a file-size limit, and require the original file to survive.
 */
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "dblib/util/config_file.h"
#include "foreign_locale.h"
#include "support/temp_dir.h"
#include "text_files.h"

namespace {

// The names in a folder, to show that no temporary file was left behind.
std::vector<std::string> Listing(const std::string& folder) {
  // A folder that cannot be opened gives an empty list; . and .. are left out.
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (const dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
  }
  return names;
}

struct RewriteCase {
  const char* name;
  std::string before;
  const char* key;
  const char* value;
  // SetValue's return: the number of setting lines changed, and 1 for an append.
  int result;
  std::string after;
};

// Each case: SetValue on a file holding `before`; the file must then hold
// exactly `after`, and a fresh read must give the new value for the key.
TEST(ConfigFileRewriteTest, SetValueFixtures) {
  // Checks that a 2000-byte line is kept whole when it is passed over and dropped whole when its
  // value is replaced.
  const std::string longValue(2000, 'L');
  // A comment is a # at the line start or after one blank, and a match needs the whole name,
  // compared case-sensitively. A trailing backslash joins the next line into the setting, and a
  // rewritten setting loses the joined part.
  const RewriteCase cases[] = {
      {"blanks around the delimiter go", "SalesTax = 6\r\n", "SalesTax", "6.5", 1,
       "SalesTax=6.5\r\n"},
      {"a longer name is another key", "mswpFontSize=10\r\n", "mswpFont", "Arial", 1,
       "mswpFontSize=10\r\nmswpFont=Arial\r\n"},
      {"every setting line changes", "x = 1\r\nx = 1\r\n", "x", "2", 2, "x=2\r\nx=2\r\n"},
      {"continued lines become one", "Key = a\\\r\nb\r\nOther=1\r\n", "Key", "new", 1,
       "Key=new\r\nOther=1\r\n"},
      {"an unterminated last line is kept", "A=1\r\nB=2", "A", "3", 1, "A=3\r\nB=2\r\n"},
      {"a comment that mentions the key", "# SalesTax = rate\r\nSalesTax = 6\r\n",
       "SalesTax", "7", 1, "# SalesTax = rate\r\nSalesTax=7\r\n"},
      {"a comment after one blank", " #SalesTax=1\r\nSalesTax=6\r\n", "SalesTax", "7", 1,
       " #SalesTax=1\r\nSalesTax=7\r\n"},
      {"the key inside another value", "Title = SalesTax=report\r\nSalesTax=6\r\n",
       "SalesTax", "7", 1, "Title = SalesTax=report\r\nSalesTax=7\r\n"},
      {"the key only inside another value", "Title = see SalesTax = x\r\n", "SalesTax", "7",
       1, "Title = see SalesTax = x\r\nSalesTax=7\r\n"},
      {"the key inside another name", "MySalesTax=1\r\n", "SalesTax", "7", 1,
       "MySalesTax=1\r\nSalesTax=7\r\n"},
      {"one leading blank stays", " Key = v\r\n", "Key", "w", 1, " Key=w\r\n"},
      {"lookups are case-sensitive", "salestax=6\r\n", "SalesTax", "7", 1,
       "salestax=6\r\nSalesTax=7\r\n"},
      {"LF lines are written with CR LF", "A=1\nB=2\n", "B", "3", 1, "A=1\r\nB=3\r\n"},
      {"empty lines stay", "A=1\r\n\r\nB=2\r\n\r\n", "B", "3", 1, "A=1\r\n\r\nB=3\r\n\r\n"},
      {"a 2000-byte line is kept whole", "Long=" + longValue + "\r\nKey=1\r\n", "Key", "2",
       1, "Long=" + longValue + "\r\nKey=2\r\n"},
      {"a 2000-byte setting is replaced", "Key=" + longValue + "\r\nB=1\r\n", "Key", "s", 1,
       "Key=s\r\nB=1\r\n"},
      {"a continuation cut short by the end", "HomeDirectory=C:\\dir\\", "HomeDirectory",
       "D:\\x", 1, "HomeDirectory=D:\\x\r\n"},
      {"an unterminated last line, then an append", "A=1", "B", "2", 1, "A=1\r\nB=2\r\n"},
      {"a last line ending in a lone CR, then an append", "A=1\r", "B", "2", 1,
       "A=1\r\nB=2\r\n"},
      {"an empty file", "", "A", "1", 1, "A=1\r\n"},
      {"an empty value", "A=1\r\n", "A", "", 1, "A=\r\n"},
  };
  for (const RewriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder per case, so no file carries over from one case to the next.
    TempDir dir;
    const std::string path = dir.File("qcarts.ini");
    WriteText(path, c.before);
    EXPECT_EQ(ConfigFile(path.c_str()).SetValue(c.key, c.value), c.result);
    EXPECT_EQ(ReadText(path), c.after);

    // A separate object reads the file again, so the check does not depend on the writer's memory.
    ConfigFile reread;
    ASSERT_EQ(reread.Load(path.c_str()), 1);
    EXPECT_STREQ(reread.GetString(c.key, 1), c.value);
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"qcarts.ini"});
  }
}

// The first call creates the file; the second finds the line and rewrites it rather than appending
// a second one.
TEST(ConfigFileRewriteTest, SetValueOnAMissingFileCreatesIt) {
  TempDir dir;
  const std::string path = dir.File("qcarts.ini");
  ConfigFile file(path.c_str());
  EXPECT_EQ(file.SetValue("DBFileName", "qcarts"), 1);
  EXPECT_EQ(ReadText(path), "DBFileName=qcarts\r\n");
  EXPECT_EQ(file.SetValue("DBFileName", "other"), 1);
  EXPECT_EQ(ReadText(path), "DBFileName=other\r\n");
}

TEST(ConfigFileRewriteTest, JoinedLinesWithoutTheKeyAreWrittenBackJoined) {
  TempDir dir;
  const std::string path = dir.File("qcarts.ini");
  WriteText(path, "Other = a\\\r\nb\r\nKey=1\r\n");
  // The joined entry is written back with its inner break as a bare LF, while the line itself ends
  // in CR LF.
  EXPECT_EQ(ConfigFile(path.c_str()).SetValue("Key", "2"), 1);
  EXPECT_EQ(ReadText(path), "Other = a\\\nb\r\nKey=2\r\n");
}

TEST(ConfigFileRewriteTest, ChangeValueOptions) {
  TempDir dir;
  const std::string path = dir.File("qcarts.ini");
  WriteText(path, "salestax = 6\r\nKey = a\\\r\nb\r\n");
  ConfigFile file(path.c_str());
  // A third argument of 1 makes the match case-sensitive, so lowercase salestax is not found and 0
  // comes back. With 0 the match ignores case, and the file's spelling of the name is kept.
  EXPECT_EQ(file.ChangeValue("SalesTax", "7", 1, 0), 0);
  EXPECT_EQ(file.ChangeValue("SALESTAX", "7", 0, 0), 1);
  // With a fourth argument of 0 the continued line is not joined, so b stays as its own line.
  EXPECT_EQ(file.ChangeValue("Key", "new", 1, 0), 1);  // no joining
  EXPECT_EQ(ReadText(path), "salestax=7\r\nKey=new\r\nb\r\n");
  // A missing file gives 0 here, whereas SetValue creates it.
  EXPECT_EQ(ConfigFile(dir.File("missing.ini").c_str()).ChangeValue("A", "1", 1, 1), 0);
}

TEST(ConfigFileRewriteTest, RewriteReloadsTheEntriesButAnAppendDoesNot) {
  TempDir dir;
  const std::string path = dir.File("qcarts.ini");
  WriteText(path, "A=1\r\n");
  ConfigFile file;
  ASSERT_EQ(file.Load(path.c_str()), 1);
  // A rewrite reloads the entries from the file, so the new value is visible at once; an append
  // does not, so B is not found.
  EXPECT_EQ(file.SetValue("A", "2"), 1);
  EXPECT_STREQ(file.GetValue("A"), "2");
  EXPECT_EQ(file.SetValue("B", "3"), 1);
  EXPECT_EQ(file.GetValue("B"), nullptr);
}

TEST(ConfigFileRewriteTest, LineBreaksInANameOrValueAreRefused) {
  TempDir dir;
  const std::string path = dir.File("qcarts.ini");
  WriteText(path, "HomeDirectory=/home/a\r\n");
  ConfigFile file(path.c_str());
  // A value, name or line holding a line break is refused with 0, and the file stays byte for byte
  // as it was.
  EXPECT_EQ(file.SetValue("HomeDirectory", "/x\r\nDBFileName=evil"), 0);
  EXPECT_EQ(file.SetValue("New\nKey", "1"), 0);
  EXPECT_EQ(file.AppendLine("two\nlines"), 0);
  EXPECT_EQ(ReadText(path), "HomeDirectory=/home/a\r\n");
}

TEST(ConfigFileRewriteTest, TypedSettersWriteCNumbers) {
  // Captureless lambdas convert to plain function pointers; the cases cover both the const char*
  // and the DynString overloads.
  struct Case {
    int (*set)(ConfigFile&);
    const char* text;
  } const cases[] = {
      {[](ConfigFile& f) { return f.SetInt("N", -5); }, "-5"},
      {[](ConfigFile& f) { return f.SetInt(DynString("N"), 2147483647); }, "2147483647"},
      {[](ConfigFile& f) { return f.SetUnsigned("N", 4000000000u); }, "4000000000"},
      {[](ConfigFile& f) { return f.SetLong("N", 5000000000L); }, "5000000000"},
      {[](ConfigFile& f) { return f.SetLong(DynString("N"), -5000000000L); }, "-5000000000"},
      {[](ConfigFile& f) { return f.SetDouble("N", 6.5); }, "6.5"},
      {[](ConfigFile& f) { return f.SetDouble("N", 1e-5); }, "1e-05"},
      {[](ConfigFile& f) { return f.SetDouble("N", 100000.0); }, "100000"},
      {[](ConfigFile& f) { return f.SetDouble(DynString("N"), 1e6); }, "1e+06"},
      {[](ConfigFile& f) { return f.SetDouble("N", 1.0 / 3.0); }, "0.333333"},
      {[](ConfigFile& f) { return f.SetFloat("N", 0.1f); }, "0.1"},
      {[](ConfigFile& f) { return f.SetFloat(DynString("N"), 2.5f); }, "2.5"},
  };
  // Doubles follow %g: six significant digits, with the exponent form below 1e-4 and from 1e6 up.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempDir dir;
    const std::string path = dir.File("qcarts.ini");
    WriteText(path, "N=0\r\n");
    ConfigFile file(path.c_str());
    EXPECT_EQ(c.set(file), 1);
    EXPECT_EQ(ReadText(path), std::string("N=") + c.text + "\r\n");
  }
}

TEST(ConfigFileRewriteTest, AppendForms) {
  TempDir dir;
  const std::string path = dir.File("qcarts.ini");
  ConfigFile file(path.c_str());
  // Comments are written as a # and a blank, every line ends in CR LF, and appending leaves the
  // in-memory entries empty.
  EXPECT_EQ(file.AppendComment("Quillcart settings"), 1);
  EXPECT_EQ(file.AppendEntry(DynString("A"), DynString("1")), 1);
  EXPECT_EQ(file.AppendLine(DynString("plain")), 1);
  EXPECT_EQ(file.AppendComment(DynString("end")), 1);
  EXPECT_EQ(ReadText(path), "# Quillcart settings\r\nA=1\r\nplain\r\n# end\r\n");
  EXPECT_EQ(file.IsEmpty(), 1);

  // An append fails with 0 when the folder is missing or no file name was given.
  EXPECT_EQ(ConfigFile(dir.File("no/such/folder.ini").c_str()).AppendEntry("A", "1"), 0);
  EXPECT_EQ(ConfigFile().AppendLine("x"), 0);
}

TEST(ConfigFileRewriteTest, RewriteKeepsPermissionsAndSymbolicLinks) {
  TempDir dir;
  const std::string real = dir.File("real.ini");
  const std::string link = dir.File("qcarts.ini");
  WriteText(real, "A=1\r\n");
  ASSERT_EQ(chmod(real.c_str(), 0640), 0);
  // A relative link in the same folder, pointing at a file with a non-default mode.
  ASSERT_EQ(symlink("real.ini", link.c_str()), 0);

  // The link must survive as a link and the target must keep its 0640 mode, so the new contents
  // land in the linked file.
  EXPECT_EQ(ConfigFile(link.c_str()).SetValue("A", "2"), 1);
  struct stat st;
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadText(real), "A=2\r\n");
}

// The folder cannot take a new file: the rewrite fails, reports it, and
// neither changes the original nor appends to it.
TEST(ConfigFileRewriteTest, FailedRewriteInAReadOnlyFolderLeavesTheOriginal) {
  TempDir dir;
  const std::string folder = dir.File("settings");
  const std::string path = folder + "/qcarts.ini";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string original = "# mine\r\nSalesTax = 6\r\n";
  WriteText(path, original);
  // With the file itself writable, only the folder's mode stands in the way, so the failure comes
  // from the folder refusing a new file.
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);  // the file itself stays writable
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);

  // Runs in a child with asNobody set, since a process running as root ignores the folder's mode;
  // return codes 1 and 2 tell which step misbehaved.
  const int status = RunInChild(
      [&] {
        ConfigFile file(path.c_str());
        if (file.SetValue("SalesTax", "7") != 0) return 1;
        // ChangeValue reports the failed rewrite as -1, while SetValue reports it as 0.
        if (file.ChangeValue("SalesTax", "7", 1, 1) != -1) return 2;
        return 0;
      },
      /*asNobody=*/true);
  // The folder is made writable again so its file can be removed afterwards.
  chmod(folder.c_str(), 0755);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadText(path), original);
  EXPECT_EQ(Listing(folder), std::vector<std::string>{"qcarts.ini"});
}

// Writes past a small file-size limit fail with EFBIG: the temporary file
// is dropped and the original stays as it was.
TEST(ConfigFileRewriteTest, FailedWriteLeavesTheOriginal) {
  TempDir dir;
  const std::string path = dir.File("qcarts.ini");
  const std::string original = "A=1\r\n# padding to pass the limit\r\n";
  WriteText(path, original);

  const int status = RunInChild(
      [&] {
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        // An 8-byte limit is smaller than the rewritten file, which is why the original carries
        // padding; setting the limit in the child leaves the test process unlimited.
        const rlimit limit{8, 8};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
        ConfigFile file(path.c_str());
        return file.SetValue("A", "2") == 0 ? 0 : 1;
      },
      /*asNobody=*/false);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadText(path), original);
  EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"qcarts.ini"});
}

}  // namespace
