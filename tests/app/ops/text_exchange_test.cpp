// Export, template and import on a database without windows: the exact file
// bytes, the status and progress texts, the duplicate choices, cancel, and
// failures that must leave an existing file as it was.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/model/shopping_item.h"
#include "app/model/text_field.h"
#include "app/ops/display_list.h"
#include "app/ops/display_list_fill.h"
#include "app/ops/text_exchange.h"
#include "app/state/app_settings.h"
#include "app/state/operation_feedback.h"
#include "dblib/objects/object_database.h"
#include "gui_harness/database_fixture.h"
#include "gui_harness/harness.h"
#include "support/faulty_file.h"
#include "support/file_flags.h"

namespace {

using harness::AddItem;
using harness::ExpectMessage;
using harness::IndexNames;

// The heading ends with a TAB before CRLF. Every export and template file begins with this line.
constexpr char kHeading[] =
    "Item Name\tBrand Name\tStore Name\tPrice\tQuantity\tPurchasing\tLine Total\t\r\n";

// Records what an operation reports and answers its questions from a script.
class ScriptedFeedback : public OperationFeedback {
 public:
  // The progress transcript marks each BeginProgress with its range, so a test can see both how
  // many items were announced and every line written after.
  void BeginProgress(int range) override {
    ++begun;
    progress += "<begin " + std::to_string(range) + ">";
  }
  void ProgressLine(const wxString& line) override { progress += line.utf8_string() + "\n"; }
  void EndProgress() override { ++ended; }
  // The poll counter is raised before the compare, so cancelAt 2 answers no on the first poll and
  // yes on the second. The default of -1 is never reached.
  bool CancelConfirmed() override { return ++cancelPolls == cancelAt; }
  void StatusText(const wxString& text) override { status += text.utf8_string(); }
  int AskChoice(const wxString& message, const wxString& caption,
                const wxArrayString& choices) override {
    questions.push_back(message.utf8_string());
    EXPECT_EQ(IMPORT_CHOICE_CAPTION, caption);
    EXPECT_EQ(4u, choices.size());
    // An unscripted question fails the test and returns -1, the value the duplicate table also
    // scripts for the dialog's own Cancel.
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << message;
      return -1;
    }
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void BeginItemChanges() override { ++batches; }
  void ItemAdded(const ShoppingItem& item) override { added.push_back(item.name); }
  void ItemUpdated(const ShoppingItem& item) override { updated.push_back(item.name); }
  void EndItemChanges() override { --batches; }

  std::string status;
  std::string progress;
  int begun = 0;
  int ended = 0;
  int cancelPolls = 0;
  int cancelAt = -1;
  int batches = 0;
  std::deque<int> answers;
  std::vector<std::string> questions;
  std::vector<std::string> added;
  std::vector<std::string> updated;
};

// These are the stored fields of one item as read back. The defaulted == lets EXPECT_EQ compare
// whole records, and operator<< below prints them on failure.
struct Stored {
  std::string brand, store;
  double price;
  int quantity;
  char flag;
  double lineTotal;
  bool operator==(const Stored&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Stored& s) {
  return out << '{' << s.brand << ", " << s.store << ", " << s.price << ", " << s.quantity << ", "
             << s.flag << ", " << s.lineTotal << '}';
}

class TextExchangeTest : public harness::OpenDatabaseTest {
 protected:
  void SetUp() override {
    OpenDatabaseTest::SetUp();
    // The display list is shared. Entries left by another test would narrow what an export writes,
    // because an export with entries writes only those.
    displayList.Clear();
    // The operations report through the installed feedback, so status, progress and questions land
    // in this fixture's recorder.
    InstallFeedback(&feedback);
  }
  void TearDown() override {
    // The feedback is uninstalled before the fixture and its recorder go away.
    InstallFeedback(nullptr);
    displayList.Clear();
    displayList.ResetCursor();
    DatabaseTest::TearDown();
  }
  // Values are passed as text, as typed into the app. A price and quantity of "0" and flag "N"
  // give an empty item.
  void Add(const std::string& name, const std::string& brand = "", const std::string& store = "",
           const std::string& price = "0", const std::string& quantity = "0",
           const std::string& flag = "N") {
    ASSERT_EQ(0, AddItem(appSettings->database, name, brand, store, price, quantity, flag)) << name;
  }
  Stored Get(const std::string& name) {
    ShoppingItem item(appSettings->database);
    item.SetName(name.c_str());
    // Reread runs only when Find succeeds, so a missing name fails here and returns whatever the
    // item held.
    EXPECT_TRUE(item.Find() && item.Reread()) << name;
    return {item.brand, item.store, item.price, item.quantity, item.purchaseFlag, item.lineTotal};
  }
  std::string Path(const std::string& name) const { return PathOf(name).string(); }
  static ChooseFile Choose(const std::string& path) {
    // The callback stands for the file dialog. It fills in the path and returns true as if the
    // user chose it, and Cancel below returns false as a dismissed dialog.
    return [path](wxString* out) {
      *out = wxString::FromUTF8(path);
      return true;
    };
  }
  static bool Cancel(wxString*) { return false; }
  // Every file in the test's folder whose name starts with prefix, and any
  // temporary file left beside a target.
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Dir())) {
      const std::string n = e.path().filename().string();
      // rfind(prefix, 0) == 0 is a starts-with test. Names starting ".qc" are also collected, so a
      // leftover temporary file shows up in any comparison.
      if (n.rfind(prefix, 0) == 0 || n.rfind(".qc", 0) == 0) names.push_back(n);
    }
    return names;
  }
  void Import(const std::string& text) {
    WriteFile("in.txt", text);
    RunImport(Choose(Path("in.txt")));
  }

  ScriptedFeedback feedback;
};

// ---- Export ---------------------------------------------------------------

TEST_F(TextExchangeTest, ExportWritesTheHeadingAndOneLinePerItemInNameOrder) {
  // Apples at 0.1 with quantity -2 gives the line total -0.20, 1234.567 is written as 1234.57,
  // empty brands and stores are written as None, and the flag "YES" stays YES. Names come out in
  // case-insensitive order: Apples, crème brûlée, pears.
  Add("pears", "Orchard", "Market", "2.5", "3", "Y");
  Add("Apples", "", "", "0.1", "-2", "N");
  Add("crème brûlée", "Café", "", "1234.567", "1", "YES");
  RunExport(Choose(Path("out.txt")));
  EXPECT_EQ(std::string(kHeading) +
                "Apples\tNone\tNone\t0.10\t-2\tNO\t-0.20\r\n"
                "crème brûlée\tCafé\tNone\t1234.57\t1\tYES\t1234.57\r\n"
                "pears\tOrchard\tMarket\t2.50\t3\tYES\t7.50\r\n",
            ReadFile("out.txt"));
  EXPECT_EQ("\nExporting database to ASCII file delimited by tabs...\n"
            "Exporting database to: " + Path("out.txt") + "\n"
            "Exported 3 objects.\n",
            feedback.status);
  // With three items the step works out at one, so each item gets its own progress line.
  EXPECT_EQ("<begin 3>Exporting database...\n"
            "Exported 1 out of a 3 objects\nExported 2 out of a 3 objects\n"
            "Exported 3 out of a 3 objects\n"
            "Export complete\nClosing event monitor...\n",
            feedback.progress);
  EXPECT_EQ(1, feedback.ended);
  // The list now holds every item.
  EXPECT_EQ(3, CountEntries(displayList));
  EXPECT_EQ((std::vector<std::string>{"out.txt"}), FilesStartingWith("out.txt"));
}

// With 25 items the lines fall at 2, 4, ... 24 and none at 25, so the step is 2, a tenth of 25
// rounded down.
TEST_F(TextExchangeTest, ExportWritesAProgressLineEveryTenthOfTheList) {
  for (int i = 0; i < 25; ++i) Add("item" + std::to_string(100 + i));
  RunExport(Choose(Path("out.txt")));
  std::string expected = "<begin 25>Exporting database...\n";
  for (int n = 2; n <= 24; n += 2) {
    expected += "Exported " + std::to_string(n) + " out of a 25 objects\n";
  }
  EXPECT_EQ(expected + "Export complete\nClosing event monitor...\n", feedback.progress);
}

TEST_F(TextExchangeTest, ExportWritesOnlyTheDisplayListWhenItHoldsEntries) {
  Add("a");
  Add("b");
  Add("c");
  // The list of a search that found b alone.
  ASSERT_EQ(3, FillAllItemsList());
  // After removing a, the cursor stands on b, so MoveNext reaches c and only b is left.
  displayList.MoveFirst();
  ASSERT_TRUE(displayList.RemoveAtCursor());
  ASSERT_TRUE(displayList.MoveNext());
  ASSERT_TRUE(displayList.RemoveAtCursor());
  RunExport(Choose(Path("out.txt")));
  EXPECT_EQ(std::string(kHeading) + "b\tNone\tNone\t0.00\t0\tNO\t0.00\r\n", ReadFile("out.txt"));
}

TEST_F(TextExchangeTest, ExportCancelledInTheDialogWritesNothing) {
  Add("a");
  RunExport(Cancel);
  EXPECT_EQ("\nExporting database to ASCII file delimited by tabs...\nExport canceled.\n",
            feedback.status);
  EXPECT_EQ(0, feedback.begun);
}

TEST_F(TextExchangeTest, ExportCancelledMidwayKeepsTheLinesWritten) {
  Add("a");
  Add("b");
  Add("c");
  WriteFile("out.txt", "old contents");
  // The second cancel poll stops the export after two items. By then the old contents are gone and
  // the two lines written are kept.
  feedback.cancelAt = 2;
  RunExport(Choose(Path("out.txt")));
  EXPECT_EQ(std::string(kHeading) + "a\tNone\tNone\t0.00\t0\tNO\t0.00\r\n"
                                    "b\tNone\tNone\t0.00\t0\tNO\t0.00\r\n",
            ReadFile("out.txt"));
  EXPECT_TRUE(wxString::FromUTF8(feedback.status).EndsWith("Export operation canceled\n"))
      << feedback.status;
  // A cancelled export prints no "Exported" count.
  EXPECT_EQ(std::string::npos, feedback.status.find("Exported"));
  EXPECT_EQ(1, feedback.ended);
  EXPECT_EQ((std::vector<std::string>{"out.txt"}), FilesStartingWith("out.txt"));
}

// Any failed write, flush or close leaves the old file whole and no
// temporary file behind, and says so instead of the count.
TEST_F(TextExchangeTest, ExportWriteFailureLeavesTheOldFile) {
  Add("a");
  Add("b");
  struct Case {
    FileOp op;
    int k;
  } cases[] = {{FileOp::kWrite, 1}, {FileOp::kWrite, 2}, {FileOp::kWrite, 3},
               {FileOp::kFlush, 1}, {FileOp::kClose, 1}};
  for (const Case& c : cases) {
    // The trace encodes the case as op * 100 + k, so a failure names the operation and the call
    // that failed.
    SCOPED_TRACE(static_cast<int>(c.op) * 100 + c.k);
    WriteFile("out.txt", "old contents");
    feedback.status.clear();
    displayList.Clear();
    // The faulty environment is installed only for one case. Each case restores the old file,
    // clears the status and empties the list first.
    FaultyFileEnv env;
    ScopedFileEnv scoped(&env);
    env.FailAt(c.op, c.k);
    RunExport(Choose(Path("out.txt")));
    EXPECT_EQ("old contents", ReadFile("out.txt"));
    EXPECT_EQ((std::vector<std::string>{"out.txt"}), FilesStartingWith("out.txt"));
    EXPECT_TRUE(wxString::FromUTF8(feedback.status)
                    .EndsWith("Error writing file: " + Path("out.txt") + "\n"))
        << feedback.status;
    EXPECT_EQ(std::string::npos, feedback.status.find("Exported"));
  }
}

TEST_F(TextExchangeTest, ExportToAFolderThatCannotBeWritten) {
  Add("a");
  // A file that cannot be created.
  const std::string missing = Path("no such folder/out.txt");
  // A path inside a missing folder cannot be created. A message box is shown, and the status names
  // the path twice: once as the export target and once as unwritable.
  ExpectMessage("Error opening the export file\n  ");
  RunExport(Choose(missing));
  EXPECT_TRUE(wxString::FromUTF8(feedback.status)
                  .EndsWith("Exporting database to: " + missing + "\nCould not write to: " +
                            missing + "\n"))
      << feedback.status;

  // An existing file that cannot be replaced.
  WriteFile("out.txt", "old contents");
  FaultyFileEnv env;
  ScopedFileEnv scoped(&env);
  // The create of the temporary file fails, so the existing file cannot be replaced. The refusal
  // comes before the "Exporting database to:" status line.
  env.FailAt(FileOp::kCreate, 1);
  feedback.status.clear();
  ExpectMessage("Error overwriting exiting file\n  ");
  RunExport(Choose(Path("out.txt")));
  EXPECT_EQ("old contents", ReadFile("out.txt"));
  EXPECT_EQ(std::string::npos, feedback.status.find("Exporting database to:"));
  EXPECT_EQ((std::vector<std::string>{"out.txt"}), FilesStartingWith("out.txt"));
}

TEST_F(TextExchangeTest, ExportAndTemplateRefuseTheProgramsOwnFiles) {
  Add("a");
  const std::string data = Path("qcarts.qdb");
  const std::string before = ReadFile("qcarts.qdb");
  // "./qcarts.qdb" spells the data file differently and must still be recognised as the same file.
  for (const std::string& name : {std::string("qcarts.qdb"), std::string("qcarts.qix"),
                                  std::string("qcarts.ini"), std::string("./qcarts.qdb")}) {
    const std::string path = (Dir() / name).string();
    ExpectMessage("This file is in use by the program:\n" + path + " ");
    RunExport(Choose(path));
    ExpectMessage("This file is in use by the program:\n" + path + " ");
    RunTemplate(Choose(path));
  }
  // Neither export nor template changed the data file.
  EXPECT_EQ(before, ReadFile("qcarts.qdb"));
  EXPECT_EQ(std::string::npos, feedback.status.find("Exporting database to:"));
  // Besides the data file only its open-for-writing marker.
  EXPECT_EQ((std::vector<std::string>{"qcarts.qdb", "qcarts.qdb.open"}),
            FilesStartingWith("qcarts.qdb"));
}

TEST_F(TextExchangeTest, ExportKeepsTheModeOfTheFileItReplaces) {
  Add("a");
  WriteFile("out.txt", "old");
  // The old file's mode is 0640, and the replacement written through a temporary file must keep
  // it.
  ASSERT_EQ(0, chmod(Path("out.txt").c_str(), 0640));
  RunExport(Choose(Path("out.txt")));
  struct stat st;
  ASSERT_EQ(0, stat(Path("out.txt").c_str(), &st));
  EXPECT_EQ(0640u, st.st_mode & 07777);
  EXPECT_NE("old", ReadFile("out.txt"));
}

// The longest name a folder takes is a name like any other.
TEST_F(TextExchangeTest, ExportAndTemplateTakeATargetNameOfTheLongestLength) {
  Add("a");
  // 251 x's plus ".txt" make 255 characters.
  const std::string longest = std::string(251, 'x') + ".txt";
  ASSERT_EQ(255u, longest.size());
  WriteFile(longest, "old");
  RunExport(Choose(Path(longest)));
  EXPECT_EQ(std::string(kHeading) + "a\tNone\tNone\t0.00\t0\tNO\t0.00\r\n", ReadFile(longest));
  EXPECT_TRUE(wxString::FromUTF8(feedback.status).EndsWith("Exported 1 objects.\n"))
      << feedback.status;
  RunTemplate(Choose(Path(longest)));
  EXPECT_EQ(kHeading, ReadFile(longest));
  // The "x" prefix also collects temporary names starting ".qc", so this shows that only the
  // target remains.
  EXPECT_EQ((std::vector<std::string>{longest}), FilesStartingWith("x"));
}

// A target the rename cannot replace is refused before anything is
// written or the list is walked.
TEST_F(TextExchangeTest, ExportToAFileThatCannotBeReplacedWritesNothing) {
  Add("a");
  WriteFile("out.txt", "old contents");
  ScopedImmutable fixed(Path("out.txt"));
  // Setting the immutable flag needs privilege, so without it the test cannot run.
  if (!fixed.Set()) GTEST_SKIP() << "no immutable files here (needs CAP_LINUX_IMMUTABLE)";
  ExpectMessage("Error overwriting exiting file\n  ");
  RunExport(Choose(Path("out.txt")));
  // With no progress begun, the refusal came before any item was read from the list.
  EXPECT_EQ(0, feedback.begun) << "nothing was exported";
  EXPECT_EQ(std::string::npos, feedback.status.find("Error writing file")) << feedback.status;
  ExpectMessage("Error overwriting exiting file\n  ");
  RunTemplate(Choose(Path("out.txt")));
  EXPECT_EQ("old contents", ReadFile("out.txt"));
  EXPECT_EQ((std::vector<std::string>{"out.txt"}), FilesStartingWith("out.txt"));
}

// ---- Template -------------------------------------------------------------

TEST_F(TextExchangeTest, TemplateIsTheHeadingLineAlone) {
  // The old contents are longer than the heading, so the check below also shows that the file was
  // cut to the new length.
  WriteFile("t.txt", "old contents that are longer than the heading line ........................");
  RunTemplate(Choose(Path("t.txt")));
  EXPECT_EQ(kHeading, ReadFile("t.txt"));
  EXPECT_EQ("\nCreating template file delimited by tabs...\n"
            "Creating template file: " + Path("t.txt") + "\nFinished.\n",
            feedback.status);

  feedback.status.clear();
  RunTemplate(Cancel);
  EXPECT_EQ("\nCreating template file delimited by tabs...\nCreate template canceled.\n",
            feedback.status);

  FaultyFileEnv env;
  ScopedFileEnv scoped(&env);
  // One failing write is enough for the template, since it writes only the heading.
  env.FailAt(FileOp::kWrite, 1);
  WriteFile("t.txt", "old");
  feedback.status.clear();
  RunTemplate(Choose(Path("t.txt")));
  EXPECT_EQ("old", ReadFile("t.txt"));
  EXPECT_TRUE(wxString::FromUTF8(feedback.status)
                  .EndsWith("Error writing file: " + Path("t.txt") + "\n"))
      << feedback.status;
}

// ---- Import ---------------------------------------------------------------

TEST_F(TextExchangeTest, ImportReadsEveryLineOnceWhateverItsEnd) {
  // The leading BOM and the heading line are skipped, and so are the blank and whitespace-only
  // lines. "$1,250.00" is read as 1.0 and the line total in the file is ignored: 1.0 * 3 gives
  // 3.0. "no" becomes 'N', "None" is stored as the text "None", a leading TAB is dropped so Tea
  // gets brand Leaf, lowercase "item name" is imported as an item, and the unterminated "Jam" is
  // still read.
  Import("\xEF\xBB\xBF" "Item Name\tBrand Name\tStore Name\tPrice\tQuantity\tPurchasing\tLine Total\t\r\n"
         "Milk\tAcme\tCorner\t$1,250.00\t3\tno\t99.00\r\n"
         "\r\n"
         "   \t  \n"
         "Bread\tNone\t\t2.50\t2\tYES\n"
         "\tTea\tLeaf\n"
         "item name\n"
         "Jam");
  EXPECT_EQ((std::vector<std::string>{"Bread", "item name", "Jam", "Milk", "Tea"}),
            IndexNames(appSettings->database));
  EXPECT_EQ((Stored{"Acme", "Corner", 1.0, 3, 'N', 3.0}), Get("Milk"));
  EXPECT_EQ((Stored{"None", "", 2.5, 2, 'Y', 5.0}), Get("Bread"));
  EXPECT_EQ((Stored{"Leaf", "", 0, 0, 'N', 0}), Get("Tea"));
  EXPECT_EQ((Stored{"", "", 0, 0, 'N', 0}), Get("Jam"));
  EXPECT_EQ("\nImporting database from ASCII file delimited by tabs...\n"
            "Importing database from: " + Path("in.txt") + "\n"
            "Importing object: Milk\nImporting object: Bread\nImporting object: Tea\n"
            "Importing object: item name\nImporting object: Jam\n"
            "Imported 5 objects.\n",
            feedback.status);
  // Rows are reported in file order, while the index lists them in name order.
  EXPECT_EQ((std::vector<std::string>{"Milk", "Bread", "Tea", "item name", "Jam"}), feedback.added);
  EXPECT_EQ(0, feedback.batches);
  EXPECT_EQ(1, feedback.ended);
  EXPECT_TRUE(wxString::FromUTF8(feedback.progress)
                  .EndsWith("Importing objects...\nImport complete\nClosing event monitor...\n"))
      << feedback.progress;
}

TEST_F(TextExchangeTest, ImportWritesProgressEveryTenItems) {
  std::string text;
  // With 23 lines, progress lines fall at 10 and 20 and none at 23.
  for (int i = 0; i < 23; ++i) text += "n" + std::to_string(100 + i) + "\n";
  Import(text);
  const std::string p = feedback.progress;
  EXPECT_NE(std::string::npos, p.find("Importing objects...\nImported 10 objects\n"));
  EXPECT_NE(std::string::npos, p.find("Imported 20 objects\nImport complete\n"));
}

TEST_F(TextExchangeTest, ImportStopsAtALineOfMoreThan255Fields) {
  std::string wide = "Wide";
  // "Wide" plus 255 more fields makes 256 fields on one line.
  for (int i = 0; i < 255; ++i) wide += "\tx";
  Import("Before\n" + wide + "\nAfter\n");
  // The parse error stops the import, so After is never read.
  EXPECT_EQ((std::vector<std::string>{"Before"}), IndexNames(appSettings->database));
  EXPECT_TRUE(wxString::FromUTF8(feedback.status)
                  .EndsWith("Importing object: Before\nParse error!\nImport operation canceled.\n"
                            "Imported 1 objects.\n"))
      << feedback.status;
  EXPECT_EQ(1, feedback.ended);
}

// A line whose line total would not be finite is reported and skipped; the
// import goes on.
TEST_F(TextExchangeTest, ImportSkipsALineWhoseLineTotalIsNotFinite) {
  // 1e308 * 10 overflows a double, so Huge is skipped. For After, 1e308 * 1 stays finite and is
  // stored.
  Import("Before\t\t\t1.50\t2\nHuge\tb\ts\t1e308\t10\nAfter\t\t\t1e308\t1\n");
  EXPECT_EQ((std::vector<std::string>{"After", "Before"}), IndexNames(appSettings->database));
  EXPECT_NE(std::string::npos,
            feedback.status.find("Importing object: Before\n"
                                 "Skipping object, its line total is too large: Huge\n"
                                 "Importing object: After\n"))
      << feedback.status;
  EXPECT_NE(std::string::npos, feedback.status.find("Imported 2 objects.\n")) << feedback.status;
  EXPECT_EQ(1e308, Get("After").lineTotal);
}

TEST_F(TextExchangeTest, ImportOfAFileThatCannotBeOpened) {
  RunImport(Choose(Path("missing.txt")));
  EXPECT_EQ("\nImporting database from ASCII file delimited by tabs...\n"
            "Importing database from: " + Path("missing.txt") + "\n"
            "Could not open file: " + Path("missing.txt") + "\n",
            feedback.status);
  EXPECT_EQ(0, feedback.begun);

  feedback.status.clear();
  // A folder cannot be read as an import file and is reported like a missing one.
  RunImport(Choose(Dir().string()));
  EXPECT_TRUE(wxString::FromUTF8(feedback.status).EndsWith("Could not open file: " + Dir().string() + "\n"));

  feedback.status.clear();
  RunImport(Cancel);
  EXPECT_EQ("\nImporting database from ASCII file delimited by tabs...\nImport canceled.\n",
            feedback.status);
}

// The four choices of the duplicate question, and the dialog's own Cancel.
TEST_F(TextExchangeTest, ImportDuplicateChoices) {
  // Milk, Tea and Jam are already stored, so each asks the duplicate question. Fresh is new and
  // comes between Tea and Jam.
  const std::string file = "Milk\tNew\n" "Tea\tNew\n" "Fresh\n" "Jam\tNew\n";
  struct Case {
    std::deque<int> answers;
    std::vector<std::string> names;     // stored afterwards
    std::vector<std::string> brands;    // of Milk, Tea, Jam
    std::string statusTail;
    size_t questions;
    // With Quit on Tea the import stops before Fresh, and the progress monitor is left open, so no
    // EndProgress follows.
    int monitorClosed = 1;  // quitting leaves it open
  } cases[] = {
      {{kImportUpdate, kImportUpdate, kImportUpdate},
       {"Fresh", "Jam", "Milk", "Tea"},
       {"New", "New", "New"},
       "Updating object: Jam\nImported 1 objects.\nUpdated 3 objects.\n",
       3},
      {{kImportSkip, kImportUpdate, kImportSkip},
       {"Fresh", "Jam", "Milk", "Tea"},
       {"Old", "New", "Old"},
       "Skipping update for object: Jam\nImported 1 objects.\nUpdated 1 objects.\n",
       3},
      {{kImportUpdateAll},
       {"Fresh", "Jam", "Milk", "Tea"},
       {"New", "New", "New"},
       "Updating object: Jam\nImported 1 objects.\nUpdated 3 objects.\n",
       1},
      {{kImportSkip, kImportQuit},
       {"Jam", "Milk", "Tea"},
       {"Old", "Old", "Old"},
       "Skipping update for object: Milk\nImport cancled.\nImported 0 objects.\n",
       2,
       0},
      {{-1, -1, -1},
       {"Fresh", "Jam", "Milk", "Tea"},
       {"Old", "Old", "Old"},
       "Importing object: Fresh\nImported 1 objects.\n",
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statusTail);
    // Each case starts from the same three items with brand Old.
    for (const std::string& name : IndexNames(appSettings->database)) {
      ShoppingItem item(appSettings->database);
      item.SetName(name.c_str());
      ASSERT_TRUE(item.Delete()) << name;
    }
    Add("Milk", "Old");
    Add("Tea", "Old");
    Add("Jam", "Old");
    // Reassigning keeps the object the fixture installed, so the operations still report to it,
    // now with empty records.
    feedback = ScriptedFeedback();
    feedback.answers = c.answers;
    Import(file);
    EXPECT_EQ(c.names, IndexNames(appSettings->database));
    EXPECT_EQ(c.brands, (std::vector<std::string>{Get("Milk").brand, Get("Tea").brand,
                                                  Get("Jam").brand}));
    EXPECT_TRUE(wxString::FromUTF8(feedback.status).EndsWith(c.statusTail)) << feedback.status;
    EXPECT_EQ(c.questions, feedback.questions.size());
    // Every scripted answer must have been used.
    EXPECT_TRUE(feedback.answers.empty());
    EXPECT_EQ(0, feedback.batches);
    EXPECT_EQ(c.monitorClosed, feedback.ended);
  }
  // The question text checked here is from the last case run.
  EXPECT_EQ("Milk entry already exists.\n Select your choice and click on OK",
            feedback.questions.at(0));
}

// An update keeps the stored name's letter case, and the row is refilled
// from what is stored.
TEST_F(TextExchangeTest, ImportUpdateRefillsTheRowFromTheStoredItem) {
  Add("Milk", "Old", "", "1", "1", "N");
  feedback.answers = {kImportUpdate, kImportUpdate};
  // "MILK" and "milk" both match the stored Milk, whose name keeps its case. The update gives
  // price 2 * quantity 3, a line total of 6.
  Import("MILK\tNew\t\t2\t3\tY\nmilk\tNew\t\t2\t3\tY\n");
  EXPECT_EQ((std::vector<std::string>{"Milk"}), IndexNames(appSettings->database));
  EXPECT_EQ((Stored{"New", "", 2, 3, 'Y', 6}), Get("Milk"));
  // The second line changes nothing: it counts, but no row is refilled.
  EXPECT_EQ((std::vector<std::string>{"Milk"}), feedback.updated);
  EXPECT_TRUE(wxString::FromUTF8(feedback.status)
                  .EndsWith("Updating object: Milk\nUpdating object: Milk\n"
                            "Imported 0 objects.\nUpdated 2 objects.\n"))
      << feedback.status;
}

TEST_F(TextExchangeTest, ImportCancelledMidway) {
  // The first import fills the list with a, b and c. The second, with a fresh recorder, is
  // cancelled at its second poll after d is stored.
  Import("a\nb\nc\n");
  feedback = ScriptedFeedback();
  feedback.cancelAt = 2;
  Import("d\ne\nf\n");
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "d"}), IndexNames(appSettings->database));
  EXPECT_TRUE(wxString::FromUTF8(feedback.status)
                  .EndsWith("Importing object: d\nImport operation canceled\n"))
      << feedback.status;
  EXPECT_EQ(1, feedback.ended);
  EXPECT_EQ(0, feedback.batches);
}

// A read that fails partway is no end of file: the import says so, with
// what it took so far, and never reports itself complete.
TEST_F(TextExchangeTest, ImportReadErrorPartwayIsReportedWithTheCountSoFar) {
  std::string text = kHeading;
  // More than 100000 bytes of text needs more than one read, so the second read falls partway
  // through the file.
  for (int i = 0; text.size() < 100000; ++i) {
    text += "item" + std::to_string(i) + "\tb\ts\t1.00\t1\tNO\t1.00\r\n";
  }
  WriteFile("in.txt", text);
  // Lines that end within the first read (the reader asks for 64 KiB); the
  // line the failing read cuts is not taken.
  const std::string first = text.substr(0, 64 * 1024);
  // Newlines in the first 64 KiB, minus one for the heading, give the item lines that end within
  // the first read.
  const int whole = static_cast<int>(std::count(first.begin(), first.end(), '\n')) - 1;
  FaultyFileEnv env;
  ScopedFileEnv scoped(&env);
  // The second read fails. Heal below restores normal reads so the checks can read the database.
  env.FailAt(FileOp::kRead, 2, true);
  ExpectMessage("Error reading the import file\n  ");
  RunImport(Choose(Path("in.txt")));
  env.Heal();
  EXPECT_EQ(static_cast<size_t>(whole), IndexNames(appSettings->database).size());
  EXPECT_TRUE(wxString::FromUTF8(feedback.status)
                  .EndsWith("Error reading the import file\nImported " + std::to_string(whole) +
                            " objects.\n"))
      << feedback.status.substr(feedback.status.size() - 200);
  EXPECT_EQ(std::string::npos, feedback.progress.find("Import complete"));
  EXPECT_EQ(feedback.begun, feedback.ended) << "the monitor is closed";
  EXPECT_EQ(0, feedback.batches);
}

// Files whose size says nothing: a pipe, whose reads here fail, and a
// special file the system sizes 0 whose read fails. Neither is an empty
// file: the read's own error decides.
TEST_F(TextExchangeTest, ImportOfAFileWhoseReadFailsIsNoEmptyFile) {
  const std::string pipe = Path("pipe.txt");
  ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
  // Held open for writing, so the import's open does not wait for a writer;
  // the pipe holds a line.
  const int writer = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(5, write(writer, "Milk\n", 5));
  // Each path must end in a read error, not in an import of zero items that looks complete.
  for (const std::string& path : {pipe, std::string("/proc/self/mem")}) {
    SCOPED_TRACE(path);
    feedback = ScriptedFeedback();
    ExpectMessage("Error reading the import file\n  ");
    RunImport(Choose(path));
    EXPECT_EQ("\nImporting database from ASCII file delimited by tabs...\n"
              "Importing database from: " + path + "\n"
              "Error reading the import file\nImported 0 objects.\n",
              feedback.status);
    EXPECT_EQ(std::string::npos, feedback.progress.find("Import complete")) << feedback.progress;
    EXPECT_EQ(feedback.begun, feedback.ended);
    EXPECT_TRUE(IndexNames(appSettings->database).empty());
  }
  close(writer);
}

TEST_F(TextExchangeTest, ExportedFileImportsAsTheSameItems) {
  Add("pears", "Orchard", "Market", "2.5", "3", "Y");
  Add("Apples", "", "", "0.1", "-2", "N");
  Add("crème", "Café", "x\ty", "1e3", "7", "N");
  // An empty brand or store is exported as "None", so the re-imported items store "None" and the
  // second export matches the first byte for byte.
  RunExport(Choose(Path("first.txt")));
  const std::string first = ReadFile("first.txt");
  for (const std::string& name : IndexNames(appSettings->database)) {
    ShoppingItem item(appSettings->database);
    item.SetName(name.c_str());
    // Every item is deleted, so the import adds them all again rather than asking about
    // duplicates.
    ASSERT_TRUE(item.Delete());
  }
  RunImport(Choose(Path("first.txt")));
  // The import filled the display list, which is emptied so the second export writes every stored
  // item.
  displayList.Clear();
  RunExport(Choose(Path("second.txt")));
  // Empty brands and stores come back as "None": that is what the export wrote.
  EXPECT_EQ(first, ReadFile("second.txt"));
  EXPECT_EQ((Stored{"None", "None", 0.1, -2, 'N', -0.2}), Get("Apples"));
}

// ---- A spreadsheet reads the export -----------------------------------------

// Fields of a CSV text as LibreOffice writes it: comma separated, texts in
// double quotes with doubled quotes inside.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  // Parsing starts with one row of one empty field. A doubled quote inside quotes becomes a single
  // quote, CR is dropped, and the empty row left after a final newline is removed.
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        rows.back().back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        rows.back().back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().emplace_back();
    } else if (c == '\n') {
      rows.emplace_back(1);
    } else if (c != '\r') {
      rows.back().back() += c;
    }
  }
  if (rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
  return rows;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  // A line with n TABs gives n + 1 fields, so a trailing TAB leaves an empty last field.
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == '\t') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string dirs(path);
  size_t start = 0;
  // The loop runs while start <= size so the last entry, even an empty one, is tried. When no
  // colon is left, end is the string's size, and start then passes it.
  while (start <= dirs.size()) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::filesystem::path candidate =
        std::filesystem::path(dirs.substr(start, end - start)) / program;
    // An empty entry joins to the bare program name, which access resolves against the current
    // folder.
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// LibreOffice Calc, headless, reads the export as TAB-separated UTF-8 with
// every column as text and writes it back as CSV: seven columns per item,
// the same texts.
TEST_F(TextExchangeTest, CalcReadsTheExportAsSevenColumns) {
  if (!OnPath("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  Add("Apples", "", "", "0.1", "-2", "N");
  Add("crème, \"brûlée\"", "Café", "Ünïcödé store", "1234.567", "1", "Y");
  Add("pears", "Orchard", "Market", "2.5", "3", "Y");
  RunExport(Choose(Path("export.txt")));
  const std::string exported = ReadFile("export.txt");

  // The profile is kept in the test's folder, so no user profile is touched. The timeout bounds
  // the run, and output and log go into the test folder.
  const std::string command =
      "cd '" + Dir().string() + "' && timeout 240 soffice --headless --norestore"
      " -env:UserInstallation=file://" + Dir().string() + "/lo-profile"
      " '--infilter=Text - txt - csv (StarCalc):9,34,76,1,1/2/2/2/3/2/4/2/5/2/6/2/7/2'"
      " '--convert-to' 'csv:Text - txt - csv (StarCalc):44,34,76,1'"
      " --outdir calc export.txt >calc.log 2>&1";
  ASSERT_EQ(0, std::system(command.c_str())) << ReadFile("calc.log");
  const auto rows = ParseCsv(ReadFile("calc/export.csv"));

  std::vector<std::vector<std::string>> expected;
  size_t start = 0;
  // Each CRLF-ended line of the export becomes one expected row of TAB-split fields.
  while (start < exported.size()) {
    const size_t end = exported.find("\r\n", start);
    ASSERT_NE(std::string::npos, end);
    expected.push_back(SplitTabs(exported.substr(start, end - start)));
    start = end + 2;
  }
  expected[0].pop_back();  // the heading's final TAB makes no column
  // The four expected rows are the heading plus the three items.
  ASSERT_EQ(4u, expected.size());
  ASSERT_EQ(expected.size(), rows.size()) << ReadFile("calc/export.csv");
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(7u, rows[i].size()) << i;
    EXPECT_EQ(expected[i], rows[i]) << i;
  }
}

}  // namespace
