/*
 * Supports the database tests. A forked child holds a file's flock as another running copy would.
 * Items are written through the library, and index slot 0's names are read back in key order.
 * DatabaseTest runs the start-up code in the test folder with Start and releases what it made with
 * Stop. OpenDatabaseTest writes the default ini before starting, so the database is open when each
 * test body runs.
 */
#include "gui_harness/database_fixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/arrstr.h>

#include <csignal>

#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "app/ops/load_settings.h"
#include "app/state/print_settings.h"
#include "app/state/app_settings.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"

namespace harness {

pid_t ForkLockHolder(const std::string& path) {
  const pid_t child = fork();
  if (child == 0) {
    // If open fails it returns -1, flock on -1 then fails, and the child exits with 1. On success
    // the child sleeps in pause until it is killed.
    if (::flock(::open(path.c_str(), O_RDONLY), LOCK_EX) != 0) _exit(1);
    for (;;) pause();
  }
  if (child < 0) return -1;
  // The parent can't see the child's lock directly. It probes with a non-blocking flock on its own
  // descriptor, which fails while the child holds the lock; the probe is closed at once, so any
  // lock it did get is released.
  const bool held = WaitFor([&] {
    const int probe = ::open(path.c_str(), O_RDONLY);
    const bool taken = ::flock(probe, LOCK_EX | LOCK_NB) != 0;
    ::close(probe);
    return taken;
  });
  if (held) return child;
  // If the lock never showed up in time, the child is killed and reaped so no stray process is
  // left behind.
  EndLockHolder(child);
  return -1;
}

void EndLockHolder(pid_t holder) {
  // SIGKILL can't be caught, so the child ends even while it sits in pause. The kernel drops its
  // flock when it dies, and waitpid leaves no zombie.
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
}

int AddItem(ObjectDatabase* db, const std::string& name, const std::string& brand,
            const std::string& store, const std::string& price, const std::string& quantity,
            const std::string& flag) {
  ShoppingItem item(db);
  item.SetFromText(name.c_str(), brand.c_str(), store.c_str(), price.c_str(), quantity.c_str(),
                   flag.c_str());
  return item.Write();
}

std::vector<std::string> IndexNames(ObjectDatabase* db) {
  std::vector<std::string> names;
  IndexTree* tree = db != nullptr ? db->GetIndex(0) : nullptr;
  if (tree == nullptr) return names;
  ItemKey key;
  ItemKey scratch;
  // The walk goes on while First or Next returns 1. key holds each found key in turn; scratch is
  // only a working buffer.
  for (int found = tree->First(key, 1); found == 1; found = tree->Next(key, scratch, 1)) {
    names.push_back(key.Name());
  }
  return names;
}

void DatabaseTest::Start(const std::vector<std::string>& args) {
  // Replaces any settings from an earlier Start, so Start can be called again within one test.
  delete printSettings;
  printSettings = new PrintSettings;
  wxArrayString argv;
  // Provides the program name as argv[0], as a real command line would, so args hold only the
  // options.
  argv.Add("quillcart");
  for (const std::string& arg : args) argv.Add(wxString::FromUTF8(arg));
  LoadSettings(argv);
}

void DatabaseTest::WriteDefaultSettings(const std::string& extraLines) {
  WriteFile("qcarts.ini", "DBFileName=qcarts\n" + extraLines);
}

void DatabaseTest::Stop() {
  // Resetting to null makes a second Stop harmless, since deleting a null pointer does nothing.
  delete appSettings;
  appSettings = nullptr;
  delete printSettings;
  printSettings = nullptr;
}

void DatabaseTest::TearDown() {
  // Stop runs first because GuiTest::TearDown removes the folder that holds the open database
  // files.
  Stop();
  GuiTest::TearDown();
}

void OpenDatabaseTest::SetUp() {
  DatabaseTest::SetUp();
  // The ini must exist before Start, because LoadSettings reads it during Start.
  WriteDefaultSettings();
  Start();
  // A fatal assertion in SetUp stops the test body from running, so no test body sees a missing
  // database.
  ASSERT_NE(appSettings, nullptr);
  ASSERT_NE(appSettings->database, nullptr);
}

}  // namespace harness
