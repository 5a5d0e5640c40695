// Opening a database after a crash: the check of the index against the data
// file that a marker left by a run that did not close asks for, against a
// normal open of the same files, measured in the same run.
//
// For each size N a child process writes N items, then opens the pair as the
// program does (OpenDatabase) three times:
//   normal      closed cleanly: no marker, no check (the peer)
//   crash, kept the marker left, the index matches: one pass over the data
//               file, the index kept
//   crash, rebuilt  the marker left, and an index from before the last tenth
//               of the items: the pass, then the rebuild through the
//               temporary file
//
//   build/bench/crash_open_bench            # 10,000 and 100,000 items
//   build/bench/crash_open_bench 2000       # other sizes

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/model/item_constants.h"
#include "app/model/shopping_item.h"
#include "app/ops/open_database.h"
#include "app/state/app_settings.h"
#include "app/state/open_marker.h"
#include "dblib/objects/object_database.h"

#include "bench/bench_items.h"
#include "bench/run_in_child.h"

namespace {

enum Case { kNormal, kCrashKept, kCrashRebuilt, kCaseCount };
const char* const kCaseNames[kCaseCount] = {"normal (peer)", "crash, kept", "crash, rebuilt"};

struct Result {
  int ok = 0;
  double seconds[kCaseCount] = {};
};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "crash_open_bench: %s failed\n", what);
  std::_Exit(2);
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Fill(ObjectDatabase* db, int from, int to) {
  if (!WriteBenchItems(db, from, to)) Fail("write");
}

// Opens the pair as the program does and closes it again (cleanly: the
// marker goes).
double TimedOpen() {
  const auto start = std::chrono::steady_clock::now();
  OpenDatabase(0);
  const double seconds = Seconds(start);
  if (appSettings->database == nullptr || appSettings->writeAccess != 1) Fail("open");
  appSettings->CloseDatabase();
  return seconds;
}

void Run(int n, const std::string& dir, Result& r) {
  wxInitializer toolkit;
  appSettings = new AppSettings;
  const std::string data = dir + "/list.qdb";
  const std::string index = dir + "/list.qix";
  appSettings->dataFileName = wxString::FromUTF8(data);
  appSettings->indexFileName = wxString::FromUTF8(index);

  const int first = n - n / 10;
  OpenDatabase(0);
  Fill(appSettings->database, 0, first);
  appSettings->CloseDatabase();
  std::filesystem::copy_file(index, dir + "/older.qix");
  OpenDatabase(0);
  Fill(appSettings->database, first, n);
  appSettings->CloseDatabase();

  r.seconds[kNormal] = TimedOpen();
  // What a run that ends with the database open leaves.
  OpenMarker().Place(data);
  r.seconds[kCrashKept] = TimedOpen();
  std::filesystem::copy_file(dir + "/older.qix", index,
                             std::filesystem::copy_options::overwrite_existing);
  OpenMarker().Place(data);
  r.seconds[kCrashRebuilt] = TimedOpen();
  if (appSettings->startupStatus != INDEX_REBUILT_AFTER_CRASH_TEXT) Fail("rebuild");
  delete appSettings;
  appSettings = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  for (int n : ListSizes(argc, argv)) {
    const Result r = RunInChild<Result>("/tmp/qc-crash-bench-",
                                        [&](const char* dir, Result& res) { Run(n, dir, res); });
    if (!r.ok) {
      std::fprintf(stderr, "crash_open_bench: %d items failed\n", n);
      return 1;
    }
    std::printf("\n%d items\n%-16s %10s %8s\n", n, "open", "ms", "ratio");
    for (int c = 0; c < kCaseCount; ++c) {
      std::printf("%-16s %10.1f %7.1fx\n", kCaseNames[c], r.seconds[c] * 1e3,
                  r.seconds[c] / r.seconds[kNormal]);
    }
    std::fflush(stdout);
  }
  return 0;
}
