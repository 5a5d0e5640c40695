// Opening the database: creation, the read-only fall-back, the silent index
// rebuild and the column layout check.
#include <wx/filefn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/model/column_layout.h"
#include "app/model/item_constants.h"
#include "app/model/item_key.h"
#include "app/ops/item_entry.h"
#include "app/ops/open_database.h"
#include "app/state/app_settings.h"
#include "dblib/engine/db_errors.h"
#include "dblib/engine/file_env.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"

namespace {

using harness::DatabaseTest;
using harness::ExpectMessage;
using harness::ExpectMessageStartingWith;
using harness::IndexNames;

constexpr int kLayoutStart = 40;  // StaticAreaStart of the files we create

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The real file layer, except that chosen files cannot be opened for
// writing or created: what a write-protected file or folder looks like
// (tests may run as root, for whom permissions do not stop anything).
class RefusingFileEnv : public FileEnv {
 public:
  // The constructor installs this object as the file layer and keeps the one it replaced, which
  // the destructor puts back, so the refusals last only while the object lives.
  RefusingFileEnv() : previous_(SetFileEnv(this)) {}
  ~RefusingFileEnv() override { SetFileEnv(previous_); }

  std::string refuseWritableOpen;  // name suffix
  std::string refuseCreate;        // name suffix

  std::unique_ptr<FileStream> Create(const char* name) override {
    // An empty suffix refuses nothing, because every name ends with the empty string; only the
    // chosen suffix is refused, and everything else goes to the default layer.
    if (!refuseCreate.empty() && EndsWith(name, refuseCreate)) return nullptr;
    return FileEnv::Default()->Create(name);
  }
  std::unique_ptr<FileStream> Open(const char* name, bool writable) override {
    // Only opens for writing are refused, so opening the same file read-only still works, and that
    // is what the read-only fall-back needs.
    if (writable && !refuseWritableOpen.empty() && EndsWith(name, refuseWritableOpen)) {
      return nullptr;
    }
    return FileEnv::Default()->Open(name, writable);
  }
  // Existence and size checks go straight to the default layer, so a refused file still appears to
  // exist with its real size.
  int Exists(const char* name) override { return FileEnv::Default()->Exists(name); }
  std::int64_t Size(const char* name) override { return FileEnv::Default()->Size(name); }

 private:
  FileEnv* previous_;
};

struct Damage {
  const char* what;
  std::string bytes;
};

// A file's bytes made unusable: emptied, replaced by noise, its header
// overwritten, and (withTruncated) cut in half.
std::vector<Damage> DamagedVersions(const std::string& good, bool withTruncated) {
  std::string headerDamaged = good;
  // Overwriting the first 16 bytes keeps the file's length and the rest of its contents, so only
  // the header check can reject it.
  headerDamaged.replace(0, 16, std::string(16, '\xff'));
  std::vector<Damage> damages = {
      {"empty", ""},
      {"random", std::string(5000, '\x5a')},
      {"header damaged", headerDamaged},
  };
  // Truncation is optional because a data file cut short is the engine's to notice, and only the
  // index cases ask for it.
  if (withTruncated) damages.push_back({"truncated", good.substr(0, good.size() / 2)});
  return damages;
}

class OpenDatabaseTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // The default settings are written after the fixture's own set-up, so every test starts with
    // the same settings file.
    WriteDefaultSettings();
  }

  // Starts, stores the items, stops.
  void MakeDatabase(const std::vector<std::string>& names) {
    Start();
    ASSERT_NE(appSettings->database, nullptr);
    for (const std::string& name : names) {
      ASSERT_EQ(harness::AddItem(appSettings->database, name), 0) << name;
    }
    Stop();
  }

  std::string Bytes(const std::string& name, size_t offset, size_t length) const {
    const std::string all = ReadFile(name);
    // An offset past the end gives an empty string rather than letting substr throw, so a file
    // that is too short fails the comparison instead of aborting the test.
    return offset < all.size() ? all.substr(offset, length) : std::string();
  }
  // A data file without an index holding Milk and MILK, which no index can
  // take: the rebuild fails.
  void StoreNamesEqualButForCase() {
    ObjectDatabase db;
    // The data file is filled through the library directly, outside the app's open path, so the
    // app's check on the index never sees these two names being added.
    ASSERT_EQ(db.Open(PathOf("qcarts.qdb").c_str(), PathOf("qcarts.qix").c_str(),
                      ItemKeyPrototype(), ITEM_INDEX_ORDER, 2, 0, 65025, 255),
              0);
    ASSERT_EQ(harness::AddItem(&db, "Milk"), 0);
    ASSERT_EQ(harness::AddItem(&db, "MILK"), 0);
  }

  // The names in the test's folder, sorted.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    // The directory iterator's order is unspecified, so the names are sorted before the tests
    // compare them with a fixed list.
    for (const auto& entry : std::filesystem::directory_iterator(Dir())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  void Patch(const std::string& name, size_t offset, const std::string& bytes) const {
    std::string all = ReadFile(name);
    // A patch must lie inside the file; otherwise replace would make the file longer. A failed
    // ASSERT here only leaves this helper, and the test goes on.
    ASSERT_LE(offset + bytes.size(), all.size());
    all.replace(offset, bytes.size(), bytes);
    WriteFile(name, all);
  }
};

TEST_F(OpenDatabaseTest, NewDatabaseGetsTheDefaultLayout) {
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->writeAccess, 1);
  Stop();
  // The layout block starts with a 10-byte title slot at kLayoutStart, and its terminating NUL is
  // part of the comparison.
  EXPECT_EQ(Bytes("qcarts.qdb", kLayoutStart, 10), std::string("Quillcart\0", 10));
  // The 28 bytes at offset 64 into the block are seven 4-byte column widths, written in the
  // machine's byte order as the width lambda below produces them.
  const std::string widths = Bytes("qcarts.qdb", kLayoutStart + 64, 28);
  EXPECT_EQ(widths, std::string("\x8c\0\0\0\x8c\0\0\0\x8c\0\0\0F\0\0\0F\0\0\0F\0\0\0F\0\0\0", 28));
  // Column names follow at offset 92 in slots 27 bytes apart, so 6 * 27 reaches the seventh name.
  EXPECT_EQ(Bytes("qcarts.qdb", kLayoutStart + 92, 10), std::string("Item Name\0", 10));
  EXPECT_EQ(Bytes("qcarts.qdb", kLayoutStart + 92 + 6 * 27, 11), std::string("Line Total\0", 11));
}

TEST_F(OpenDatabaseTest, StoredLayoutIsReadAndRepairedInMemoryOnly) {
  MakeDatabase({});
  // The lambda takes the int's four bytes in memory order, which matches how the widths are
  // stored.
  auto width = [](int w) { return std::string(reinterpret_cast<const char*>(&w), 4); };
  Patch("qcarts.qdb", kLayoutStart, std::string("My\tList\0", 8));
  // The widths 0 and 255 come back as 140, while 254 and 1 are kept, so the in-range check passes
  // 1 and 254 and rejects both values outside them.
  Patch("qcarts.qdb", kLayoutStart + 64, width(0) + width(255) + width(254) + width(1));
  // Emptying the fourth name makes it invalid, and the load puts its default, "Price", in its
  // place.
  Patch("qcarts.qdb", kLayoutStart + 92 + 3 * 27, std::string("\0", 1));
  Patch("qcarts.qdb", kLayoutStart + 92 + 4 * 27, std::string("Qty\0", 4));
  const std::string before = ReadFile("qcarts.qdb");

  Start();
  const ColumnLayout& layout = appSettings->columnLayout;
  EXPECT_STREQ(layout.title, "Quillcart") << "a tab makes the title invalid";
  EXPECT_EQ(static_cast<int>(layout.widths[0]), 140);
  EXPECT_EQ(static_cast<int>(layout.widths[1]), 140);
  EXPECT_EQ(static_cast<int>(layout.widths[2]), 254);
  EXPECT_EQ(static_cast<int>(layout.widths[3]), 1);
  EXPECT_STREQ(layout.names[3], "Price");
  EXPECT_STREQ(layout.names[4], "Qty");
  Stop();
  EXPECT_EQ(ReadFile("qcarts.qdb"), before) << "the repair is never written back";
}

TEST_F(OpenDatabaseTest, BlankTitleIsValid) {
  MakeDatabase({});
  Patch("qcarts.qdb", kLayoutStart, std::string("   \0", 4));
  Start();
  EXPECT_STREQ(appSettings->columnLayout.title, "   ");
}

TEST_F(OpenDatabaseTest, NewDatabaseAfterAnotherStartsFromTheDefaults) {
  Start();
  // The name is changed only in memory, so the default name expected below shows that a newly
  // created database does not inherit the previous layout.
  ASSERT_EQ(appSettings->columnLayout.SetColumnName(0, "Thing"), appSettings->columnLayout.names[0]);
  SelectDatabase("fresh", 1);
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_STREQ(appSettings->columnLayout.names[0], "Item Name");
  EXPECT_EQ(Bytes("fresh.qdb", kLayoutStart + 92, 10), std::string("Item Name\0", 10));
}

TEST_F(OpenDatabaseTest, MissingIndexIsRebuiltSilently) {
  MakeDatabase({"Milk", "bread", "Apples"});
  ASSERT_TRUE(wxRemoveFile(PathOf("qcarts.qix").string()));
  Start();
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(IndexNames(appSettings->database),
            (std::vector<std::string>{"Apples", "bread", "Milk"}));
  EXPECT_EQ(appSettings->writeAccess, 1);
}

TEST_F(OpenDatabaseTest, MissingIndexOfAnEmptyDatabaseRebuildsEmpty) {
  MakeDatabase({});
  ASSERT_TRUE(wxRemoveFile(PathOf("qcarts.qix").string()));
  Start();
  ASSERT_NE(appSettings->database, nullptr) << "a never-used database stays usable";
  EXPECT_EQ(static_cast<int>(appSettings->database->GetIndex(0)->KeyCount()), 0);
  EXPECT_TRUE(Exists("qcarts.qix"));
}

TEST_F(OpenDatabaseTest, MissingIndexThatCannotBeRebuiltClosesTheDatabase) {
  StoreNamesEqualButForCase();
  ASSERT_FALSE(Exists("qcarts.qix"));
  // The expected message is registered before Start, the call that shows the dialog.
  ExpectMessage("Error rebuilding the index file\n  ");
  Start();
  EXPECT_EQ(appSettings->database, nullptr);
}

TEST_F(OpenDatabaseTest, WriteProtectedDataFileOpensReadOnly) {
  MakeDatabase({"Milk"});
  {
    // The env lives only inside this block, so SelectDatabase below runs with the normal file
    // layer again.
    RefusingFileEnv env;
    env.refuseWritableOpen = ".qdb";
    Start();
    ASSERT_NE(appSettings->database, nullptr);
    EXPECT_EQ(appSettings->writeAccess, 0);
    EXPECT_EQ(IndexNames(appSettings->database), std::vector<std::string>{"Milk"});
  }
  // A writable database opened afterwards is writable again.
  SelectDatabase("other", 1);
  ASSERT_NE(appSettings->database, nullptr);
  EXPECT_EQ(appSettings->writeAccess, 1);
}

TEST_F(OpenDatabaseTest, ReadOnlyFallBackNeverCreatesAnIndex) {
  MakeDatabase({"Milk"});
  // Without the index, and with the data file open read-only, nothing can be rebuilt; the open
  // fails, and no index file may be created.
  ASSERT_TRUE(wxRemoveFile(PathOf("qcarts.qix").string()));
  RefusingFileEnv env;
  env.refuseWritableOpen = ".qdb";
  ExpectMessageStartingWith("Database exception: ");
  Start();
  EXPECT_EQ(appSettings->database, nullptr);
  EXPECT_FALSE(Exists("qcarts.qix"));
  EXPECT_TRUE(Exists("qcarts.qdb"));
}

TEST_F(OpenDatabaseTest, FilesOfAFailedFirstAttemptAreRemoved) {
  Start();
  RefusingFileEnv env;
  // Refusing to create only the index lets the data file be created first, which tests that this
  // half-made file is removed.
  env.refuseCreate = "new.qix";
  ExpectMessageStartingWith("Database exception: ");
  SelectDatabase("new", 1);
  EXPECT_EQ(appSettings->database, nullptr);
  EXPECT_FALSE(Exists("new.qdb")) << "the data file made by the failed attempt is removed";
  EXPECT_FALSE(Exists("new.qix"));
  EXPECT_EQ(appSettings->dataFileName, "new.qdb") << "the names stay those selected";
}

// At start-up as later: a database that cannot be opened is reported with
// the library's text and the data file's name, never passed off as empty.
TEST_F(OpenDatabaseTest, FailuresAreReportedAtStartUpToo) {
  RefusingFileEnv env;
  env.refuseCreate = ".qdb";
  // The reported text is the library's error text, then a newline, then the data file's name.
  ExpectMessage(wxString(DatabaseErrorText(DB_ERR_CREATE)) + "\nqcarts.qdb");
  Start();
  EXPECT_EQ(appSettings->database, nullptr);
  ExpectMessage(wxString(DatabaseErrorText(DB_ERR_CREATE)) + "\nqcarts.qdb");
  // Calling OpenDatabase again after start-up must report the same failure in the same way.
  OpenDatabase(1);
  EXPECT_EQ(appSettings->database, nullptr);
}

TEST_F(OpenDatabaseTest, DamagedDataFilesAreReportedAndLeftAlone) {
  MakeDatabase({"Milk"});
  const std::string goodIndex = ReadFile("qcarts.qix");
  // A data file cut short is the engine's to notice.
  for (const Damage& c : DamagedVersions(ReadFile("qcarts.qdb"), false)) {
    SCOPED_TRACE(c.what);
    WriteFile("qcarts.qdb", c.bytes);
    WriteFile("qcarts.qix", goodIndex);
    // The dialog count is taken before Start so the check can confirm that exactly one dialog is
    // added for this damage.
    const size_t seen = harness::DialogsSeen().size();
    ExpectMessageStartingWith("Database exception: ");
    Start();
    EXPECT_EQ(appSettings->database, nullptr);
    ASSERT_EQ(harness::DialogsSeen().size(), seen + 1);
    EXPECT_TRUE(harness::DialogsSeen().back().message.EndsWith("\nqcarts.qdb"))
        << harness::DialogsSeen().back().message;
    Stop();
    // The damaged bytes must come back unchanged, and the good index must be left untouched as
    // well.
    EXPECT_EQ(ReadFile("qcarts.qdb"), c.bytes) << "nothing written to a damaged file";
    EXPECT_EQ(ReadFile("qcarts.qix"), goodIndex);
  }
}

// An index that exists but is no usable index, beside a good data file, is
// rebuilt from the data file as a missing one is, and the user is told.
TEST_F(OpenDatabaseTest, DamagedIndexIsRebuiltFromTheDataFile) {
  MakeDatabase({"Milk", "bread", "Apples"});
  std::vector<Damage> cases = DamagedVersions(ReadFile("qcarts.qix"), true);
  // A valid data file stored under the index's name is also no usable index, so it must be rebuilt
  // like the damaged versions.
  cases.push_back({"a data file", ReadFile("qcarts.qdb")});
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("qcarts.qix", c.bytes);
    Start();
    ASSERT_NE(appSettings->database, nullptr);
    EXPECT_EQ(appSettings->writeAccess, 1);
    EXPECT_EQ(IndexNames(appSettings->database),
              (std::vector<std::string>{"Apples", "bread", "Milk"}));
    EXPECT_EQ(appSettings->startupStatus, INDEX_REBUILT_TEXT);
    // Adding and then deleting an item proves that the rebuilt index can be written and also
    // leaves the next loop case with the same three names.
    EXPECT_EQ(harness::AddItem(appSettings->database, "Tea"), 0) << "usable for writing";
    EXPECT_EQ(DeleteItemNamed(appSettings->database, "Tea"), DeleteResult::kDeleted);
    Stop();
    // The folder must hold exactly these three files after each case.
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"qcarts.ini", "qcarts.qdb", "qcarts.qix"}))
        << "no temporary file stays behind";
  }
}

TEST_F(OpenDatabaseTest, DamagedIndexThatCannotBeRebuiltIsKept) {
  StoreNamesEqualButForCase();
  WriteFile("qcarts.qix", "not an index at all");
  ExpectMessage("Error rebuilding the index file\n  ");
  Start();
  EXPECT_EQ(appSettings->database, nullptr);
  EXPECT_EQ(ReadFile("qcarts.qix"), "not an index at all");
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"qcarts.ini", "qcarts.qdb", "qcarts.qix"}));
}

TEST_F(OpenDatabaseTest, SelectDatabaseDerivesBothNames) {
  Start();
  // The folder name contains a dot, so the name derivation must take the extension only from the
  // final path component.
  std::filesystem::create_directory(PathOf("a.b"));
  const struct {
    std::string name, data, index;
  } cases[] = {
      {"shop.list.qdb", "shop.qdb", "shop.qix"},
      {"plain", "plain.qdb", "plain.qix"},
      {PathOf("a.b/c.qdb").string(), PathOf("a.b/c.qdb").string(), PathOf("a.b/c.qix").string()},
  };
  for (const auto& c : cases) {
    SelectDatabase(wxString::FromUTF8(c.name), 1);
    EXPECT_EQ(appSettings->dataFileName.utf8_string(), c.data);
    EXPECT_EQ(appSettings->indexFileName.utf8_string(), c.index);
    EXPECT_NE(appSettings->database, nullptr) << c.name;
    // The existence check uses the data name exactly as derived, so a relative name is resolved
    // against the working folder.
    EXPECT_TRUE(std::filesystem::exists(c.data)) << c.data;
  }
}

}  // namespace
