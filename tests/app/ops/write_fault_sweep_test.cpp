// Import, merge, adds, changes and a delete with a fault at each write in
// turn: the write fails once, the disk stays full from there on, the write
// is cut short (updates), or the process ends at exactly that write (in a
// child process). The database is then opened again as the program opens
// it, and what the operation reported must be what the list holds: every
// item reported added, updated or deleted is listed with its new values (or
// is gone), every item reported failed is as it was, an item in the middle
// of its change is the old or the new one whole, no item stored before is
// lost, no deleted item comes back, and the index matches the data file.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/model/item_block_scan.h"
#include "app/model/item_constants.h"
#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "app/ops/compare_index.h"
#include "app/ops/item_entry.h"
#include "app/ops/merge_database.h"
#include "app/ops/open_database.h"
#include "app/ops/rebuild_index.h"
#include "app/ops/text_exchange.h"
#include "app/state/app_settings.h"
#include "app/state/open_marker.h"
#include "app/state/operation_feedback.h"
#include "dblib/objects/object_database.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"
#include "support/faulty_file.h"

namespace {

using harness::AddItem;
using harness::IndexNames;

struct Values {
  std::string brand, store;
  double price = 0;
  int quantity = 0;
  char flag = 'N';
  bool operator==(const Values&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Values& v) {
  return out << '{' << v.brand << ", " << v.store << ", " << v.price << " x " << v.quantity
             << ", " << v.flag << '}';
}

const Values kOld{"old", "shop", 36.12, 4, 'N'};
const Values kNew{"new", "market", 2.5, 3, 'Y'};

// One item an operation is to add, change or delete: before (none for an
// add), and the name and values it is to have afterwards (none for a
// delete).
struct Change {
  std::string name;
  std::optional<Values> before;
  std::string newName;
  std::optional<Values> after;
};

// Every report of an operation, written to a file at once so that it
// outlives a process that ends in the middle: "S" status text, "A" an item
// added, "U" a row refilled; records end in \x1e.
class ReportFile : public OperationFeedback {
 public:
  explicit ReportFile(const std::string& path)
      : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644)) {}
  ~ReportFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void StatusText(const wxString& text) override { Put('S', text.utf8_string()); }
  int AskChoice(const wxString&, const wxString&, const wxArrayString&) override {
    return 2;  // update all (import and merge alike)
  }
  void ItemAdded(const ShoppingItem& item) override { Put('A', item.name); }
  void ItemUpdated(const ShoppingItem& item) override { Put('U', item.name); }
  void Put(char kind, const std::string& text) {
    const std::string record = kind + text + '\x1e';
    if (fd_ < 0 || ::write(fd_, record.data(), record.size()) != static_cast<ssize_t>(record.size())) {
      _exit(91);
    }
  }

 private:
  int fd_;
};

// What the reports say of each name.
struct Reported {
  std::set<std::string> added, addFailed, updated, updateFailed, deleted, deleteFailed;
};

// The names that follow each `lead` in the status text, up to a blank or a
// line end.
std::set<std::string> NamesAfter(const std::string& status, const std::string& lead) {
  std::set<std::string> names;
  for (std::size_t at = 0; (at = status.find(lead, at)) != std::string::npos; ++at) {
    const std::size_t nameStart = at + lead.size();
    names.insert(status.substr(nameStart, status.find_first_of(" \n", nameStart) - nameStart));
  }
  return names;
}

Reported ReadReports(const std::string& text) {
  Reported r;
  std::string status;  // all status text so far
  std::size_t from = 0;
  for (std::size_t end; (end = text.find('\x1e', from)) != std::string::npos; from = end + 1) {
    const char kind = text[from];
    const std::string body = text.substr(from + 1, end - from - 1);
    if (kind == 'S') {
      status += body;
      continue;
    }
    if (kind == 'A') {
      r.added.insert(body);
      continue;
    }
    // A row refilled after "Could not update item: " + name is the old item
    // shown again.
    const std::size_t start = status.rfind("Updating object: " + body);
    const bool failed = start != std::string::npos &&
                        status.find("Could not update item: " + body, start) != std::string::npos;
    (failed ? r.updateFailed : r.updated).insert(body);
  }
  r.addFailed = NamesAfter(status, "Could not add:");
  const std::set<std::string> updateFailed = NamesAfter(status, "Could not update item: ");
  r.updateFailed.insert(updateFailed.begin(), updateFailed.end());
  r.deleted = NamesAfter(status, "Deleted item: ");
  r.deleteFailed = NamesAfter(status, "Could not delete item: ");
  return r;
}

enum class Fault { kOnce, kForGood, kShort, kEnd };

const char* FaultName(Fault f) {
  switch (f) {
    case Fault::kOnce:
      return "failing once";
    case Fault::kForGood:
      return "failing for good";
    case Fault::kShort:
      return "cut short";
    case Fault::kEnd:
      break;
  }
  return "ending the process";
}

const std::vector<Fault> kEveryFault = {Fault::kOnce, Fault::kForGood, Fault::kShort,
                                        Fault::kEnd};

constexpr int kEndedAtWrite = 4;
constexpr int kRanToTheEnd = 3;

class WriteFaultSweepTest : public harness::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    WriteDefaultSettings();
    Start();
    ASSERT_NE(appSettings->database, nullptr);
    // Enough items for a tree of three levels, so adds split nodes up to the
    // root.
    for (int i = 0; i < kBaseItems; ++i) {
      ASSERT_EQ(Put(appSettings->database, BaseName(i), kOld), 0);
    }
    // Deleted items whose records stay in their blocks, on the deleted
    // list for the next adds to reuse: none may ever come back.
    for (const std::string& name : kGone) {
      ASSERT_EQ(Put(appSettings->database, name, kOld), 0);
    }
    for (const std::string& name : kGone) {
      ASSERT_EQ(DeleteItemNamed(appSettings->database, name), DeleteResult::kDeleted);
    }
    Stop();
    std::filesystem::copy_file(PathOf("qcarts.qdb"), PathOf("base.qdb"));
    std::filesystem::copy_file(PathOf("qcarts.qix"), PathOf("base.qix"));
  }

  static constexpr int kBaseItems = 40;
  inline static const std::vector<std::string> kGone = {"gone-a", "gone-b", "gone-c"};
  static std::string BaseName(int i) {
    return std::string(i < 10 ? "item-0" : "item-") + std::to_string(i);
  }
  static int Put(ObjectDatabase* db, const std::string& name, const Values& v) {
    return AddItem(db, name, v.brand, v.store, std::to_string(v.price),
                   std::to_string(v.quantity), std::string(1, v.flag));
  }

  // Adds spread between the stored names, and updates of stored items.
  static std::vector<Change> ImportAndMergeChanges() {
    std::vector<Change> changes;
    for (int i = 0; i < 8; ++i) {
      const std::string name = BaseName(i * 5 + 2) + "a";
      changes.push_back({name, std::nullopt, name, kNew});
      if (i % 2 == 0) changes.push_back({BaseName(i * 5), kOld, BaseName(i * 5), kNew});
    }
    return changes;
  }

  void RestoreBase() {
    std::filesystem::copy_file(PathOf("base.qdb"), PathOf("qcarts.qdb"),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(PathOf("base.qix"), PathOf("qcarts.qix"),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(PathOf(OpenMarker::NameFor("qcarts.qdb")));
  }

  // Runs op on the started program with the k-th write from its start
  // faulted; returns the writes the op made (in-process faults), or whether
  // the process ended at write k (kEnd: 1) or ran to the end (0).
  int RunFaulted(Fault fault, int k, const std::function<void()>& op) {
    RestoreBase();
    auto run = [&](FaultyFileEnv& faulty) {
      Start();
      if (appSettings->database == nullptr) {
        if (fault == Fault::kEnd) _exit(92);
        ADD_FAILURE() << "the database did not open";
        return 0;
      }
      ReportFile reports(PathOf("reports").string());
      InstallFeedback(&reports);
      const int before = faulty.Count(FileOp::kWrite);
      if (fault == Fault::kEnd) {
        faulty.ExitAt(FileOp::kWrite, k, kEndedAtWrite);
      } else if (fault == Fault::kShort) {
        faulty.ShortWriteAt(k);
      } else {
        faulty.FailAt(FileOp::kWrite, k, fault == Fault::kForGood);
      }
      op();
      const int writes = faulty.Count(FileOp::kWrite) - before;
      faulty.Heal();  // the disk has room again before the program closes
      InstallFeedback(nullptr);
      return writes;
    };
    if (fault != Fault::kEnd) {
      FaultyFileEnv faulty;
      ScopedFileEnv scoped(&faulty);
      const int writes = run(faulty);
      Stop();
      return writes;
    }
    const pid_t child = fork();
    if (child == 0) {
      FaultyFileEnv faulty;
      ScopedFileEnv scoped(&faulty);
      run(faulty);
      _exit(kRanToTheEnd);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    EXPECT_TRUE(code == kEndedAtWrite || code == kRanToTheEnd) << "exit code " << code;
    return code == kEndedAtWrite ? 1 : 0;
  }

  static std::optional<Values> Stored(const std::string& name) {
    ShoppingItem item(appSettings->database);
    item.SetName(name.c_str());
    if (!item.Exists() || !item.Reread()) return std::nullopt;
    // A record that disagrees with itself is neither the old nor the new
    // item.
    if (static_cast<double>(item.lineTotal) !=
        static_cast<double>(item.price) * static_cast<int>(item.quantity)) {
      Values mixed;
      mixed.brand = "(line total " + std::to_string(static_cast<double>(item.lineTotal)) + ")";
      return mixed;
    }
    return Values{item.brand, item.store, item.price, item.quantity, item.purchaseFlag};
  }

  static std::vector<std::string> LiveNames(ObjectDatabase* db) {
    std::vector<std::string> names;
    ShoppingItem item(db);
    ScanObjects(db->GetDataFile(), ITEM_CLASS_ID, ITEM_OBJECT_SIZE, [&](Int32LE at) {
      if (item.Read(at) == DB_ERR_NONE) names.push_back(item.name);
      return ScanStep::kContinue;
    });
    std::sort(names.begin(), names.end());
    return names;
  }

  // Opens the database as the program does and checks it against the
  // reports and the changes planned.
  void CheckReopened(const std::vector<Change>& changes) {
    Start();
    ASSERT_NE(appSettings->database, nullptr);
    ASSERT_EQ(appSettings->writeAccess, 1);
    ObjectDatabase* db = appSettings->database;
    const Reported r = ReadReports(ReadFile("reports"));
    EXPECT_EQ(CompareNameIndex(db), IndexComparison::kMatches);
    const std::vector<std::string> live = LiveNames(db);
    EXPECT_EQ(live, IndexNames(db));
    for (const std::string& name : kGone) {
      EXPECT_EQ(std::count(live.begin(), live.end(), name), 0) << name << " was deleted";
    }

    std::set<std::string> touched;
    for (const Change& c : changes) {
      touched.insert(c.name);
      touched.insert(c.newName);
      const bool renamed = c.name != c.newName;
      const bool done = !c.after    ? r.deleted.count(c.name) > 0
                        : c.before ? r.updated.count(c.name) > 0 || r.updated.count(c.newName) > 0
                                   : r.added.count(c.name) > 0;
      const bool failed = !c.after    ? r.deleteFailed.count(c.name) > 0
                          : c.before ? r.updateFailed.count(c.name) > 0
                                     : r.addFailed.count(c.name) > 0;
      EXPECT_FALSE(done && failed) << c.name;
      const std::optional<Values> oldName = Stored(c.name);
      const std::optional<Values> newName = renamed ? Stored(c.newName) : oldName;
      const bool isNew = newName == c.after && (!renamed || !oldName);
      const bool isOld = oldName == c.before && (!renamed || !newName);
      if (done) {
        EXPECT_TRUE(isNew) << c.newName << " was reported done";
      } else if (failed) {
        EXPECT_TRUE(isOld) << c.name << " was reported failed";
      } else {
        EXPECT_TRUE(isNew || isOld) << c.name << " is neither the old nor the new item";
      }
    }
    for (int i = 0; i < kBaseItems; ++i) {
      if (touched.count(BaseName(i)) == 0) {
        EXPECT_EQ(Stored(BaseName(i)), kOld) << BaseName(i) << " stored before";
      }
    }
    Stop();
  }

  // Faults each write of op in turn, in each of the given ways.
  void Sweep(const char* what, const std::vector<Change>& changes,
             const std::function<void()>& op,
             const std::vector<Fault>& faults = {Fault::kOnce, Fault::kForGood, Fault::kEnd}) {
    for (Fault fault : faults) {
      for (int k = 1;; ++k) {
        const int made = RunFaulted(fault, k, op);
        SCOPED_TRACE(std::string(what) + ", write " + std::to_string(k) + " " + FaultName(fault));
        CheckReopened(changes);
        if (HasFailure()) return;  // one run's findings are enough
        if (fault == Fault::kEnd ? made == 0 : k > made) break;
        ASSERT_LT(k, 1000);
      }
    }
  }
};

TEST_F(WriteFaultSweepTest, Import) {
  const std::vector<Change> changes = ImportAndMergeChanges();
  std::string lines;
  for (const Change& c : changes) {
    lines += c.name + "\t" + c.after->brand + "\t" + c.after->store + "\t2.5\t3\tY\n";
  }
  WriteFile("in.txt", lines);
  const std::string path = PathOf("in.txt").string();
  Sweep("import", changes, [&] {
    RunImport([&](wxString* out) {
      *out = wxString::FromUTF8(path);
      return true;
    });
  });
}

TEST_F(WriteFaultSweepTest, Merge) {
  const std::vector<Change> changes = ImportAndMergeChanges();
  {
    ObjectDatabase source;
    ASSERT_EQ(source.Open(PathOf("other.qdb").c_str(), PathOf("other.qix").c_str(),
                          ItemKeyPrototype(), ITEM_INDEX_ORDER, 2, 1, 65025, 255),
              0);
    for (const Change& c : changes) ASSERT_EQ(Put(&source, c.name, *c.after), 0) << c.name;
  }
  const wxString path = wxString::FromUTF8(PathOf("other.qdb").string());
  Sweep("merge", changes, [&] { MergeDatabaseFrom(path); });
}

// What the change dialog's Accept does: one ApplyChanges of the stored
// item, reported as the dialog reports it.
void ApplyAsTheDialogDoes(const std::string& name, const std::string& newName) {
  ShoppingItem loaded(appSettings->database);
  loaded.SetName(name.c_str());
  if (!loaded.Find() || !loaded.Reread()) return;
  ShoppingItem edited(loaded);
  edited.SetFromText(newName.c_str(), kNew.brand.c_str(), kNew.store.c_str(), "2.5", "3", "Y");
  Feedback().StatusText("Updating object: " + name + "\n");
  if (loaded.ApplyChanges(edited) == 0) {
    Feedback().StatusText("Could not update item: " + name + " in the database\n");
  } else {
    Feedback().ItemUpdated(loaded);
  }
}

TEST_F(WriteFaultSweepTest, ChangeWithANewName) {
  const std::vector<Change> changes = {{BaseName(7), kOld, "zz-renamed", kNew}};
  Sweep("change with a new name", changes, [&] { ApplyAsTheDialogDoes(BaseName(7), "zz-renamed"); },
        kEveryFault);
}

TEST_F(WriteFaultSweepTest, ChangeOfTheSameName) {
  const std::vector<Change> changes = {{BaseName(7), kOld, BaseName(7), kNew}};
  Sweep("change", changes, [&] { ApplyAsTheDialogDoes(BaseName(7), BaseName(7)); }, kEveryFault);
}

// Single-field rewrites, as the grid's cell edits make them: a cut write
// leaves the field as it was.
TEST_F(WriteFaultSweepTest, PriceEdit) {
  const Values priced{kOld.brand, kOld.store, 2.5, kOld.quantity, kOld.flag};
  const std::vector<Change> changes = {{BaseName(7), kOld, BaseName(7), priced}};
  Sweep("price edit", changes, [&] {
    ShoppingItem item(appSettings->database);
    item.SetName(BaseName(7).c_str());
    Feedback().StatusText("Updating object: " + BaseName(7) + "\n");
    if (item.UpdatePrice(2.5, 1) == 0) {
      Feedback().StatusText("Could not update item: " + BaseName(7) + " in the database\n");
    } else {
      Feedback().ItemUpdated(item);
    }
  }, kEveryFault);
}

// Four adds as the add dialog makes them: the first three take the blocks
// of deleted items, the last is appended.
TEST_F(WriteFaultSweepTest, AddsThatReuseAndAppend) {
  std::vector<Change> changes;
  for (const char* name : {"new-1", "new-2", "new-3", "new-4"}) {
    changes.push_back({name, std::nullopt, name, kNew});
  }
  Sweep("add", changes, [&] {
    for (const Change& c : changes) {
      ShoppingItem item(appSettings->database);
      const ItemTexts typed{c.name, kNew.brand, kNew.store, "2.5", "3", "YES"};
      if (AddItemFromTexts(typed, item) == AddResult::kAdded) {
        Feedback().ItemAdded(item);
      } else {
        Feedback().StatusText("Could not add:" + c.name + " \n");
      }
    }
  }, kEveryFault);
}

TEST_F(WriteFaultSweepTest, Delete) {
  const std::vector<Change> changes = {{BaseName(7), kOld, BaseName(7), std::nullopt}};
  Sweep("delete", changes, [&] { DeleteItemReporting(appSettings->database, BaseName(7)); },
        kEveryFault);
}

// Rebuild Index ended at each of its writes: the next start opens the list
// as it was, on the old index or the new one, with every item keyed.
TEST_F(WriteFaultSweepTest, RebuildIndexEnded) {
  Sweep("rebuild", {}, [&] { RebuildIndexFile(1, 0); }, {Fault::kEnd});
}

}  // namespace
