// Merge and backup of a whole list: time per item and peak memory, against
// the plain costs they are made of, measured in the same run.
//
// For each size N a child process builds a database of N items (timed: the
// "insert" peer, one ShoppingItem::Write each) and then runs one case:
//   backup      BackupDatabaseTo into a new pair
//   copy files  the peer of the backup: both files copied as they are
//   merge new   MergeDatabaseFrom of that database into an empty open one
//   merge dup   the database merged into itself, "Update all": every item a
//               duplicate, found and compared, nothing rewritten
// Each case runs in its own child so its peak memory is its own; files live
// in a fresh folder under /tmp.
//
//   build/bench/merge_backup_bench            # 10,000 and 100,000 items
//   build/bench/merge_backup_bench 2000       # other sizes

#include <unistd.h>

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/model/item_constants.h"
#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "app/ops/backup_database.h"
#include "app/ops/merge_database.h"
#include "app/ops/open_database.h"
#include "app/state/app_settings.h"
#include "app/state/operation_feedback.h"
#include "dblib/objects/object_database.h"

#include "bench/bench_items.h"
#include "bench/process_memory.h"
#include "bench/run_in_child.h"

namespace {

enum Case { kBackup, kCopyFiles, kMergeNew, kMergeDuplicates, kCaseCount };
const char* const kCaseNames[kCaseCount] = {"backup", "copy files (peer)", "merge new",
                                            "merge dup"};

struct Result {
  int ok = 0;
  double insertSeconds = 0;  // building the source, the write-cost peer
  double caseSeconds = 0;
  long peakExtraKiB = 0;     // above the resident size before the case
};

// Answers every duplicate with "Update all"; everything else is silent.
class UpdateAllFeedback : public OperationFeedback {
 public:
  int AskChoice(const wxString&, const wxString&, const wxArrayString&) override {
    return static_cast<int>(MergeChoice::kUpdateAll);
  }
};

// Resets the peak resident size to the current one (Linux: clear_refs 5),
// so that the peak of a case is not that of building its database.
void ResetPeakRss() {
  FILE* f = std::fopen("/proc/self/clear_refs", "w");
  if (f) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

long PeakRssKiB() {
  FILE* f = std::fopen("/proc/self/status", "r");
  long kib = 0;
  char line[256];
  while (f && std::fgets(line, sizeof line, f)) {
    if (std::sscanf(line, "VmHWM: %ld", &kib) == 1) break;
  }
  if (f) std::fclose(f);
  return kib;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "merge_backup_bench: %s failed\n", what);
  std::_Exit(2);
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

ObjectDatabase* OpenPair(const std::string& base) {
  auto* db = new ObjectDatabase;
  if (db->Open((base + ".qdb").c_str(), (base + ".qix").c_str(), ItemKeyPrototype(),
               ITEM_INDEX_ORDER, 2, 1, SETTINGS_STATIC_AREA_SIZE, SETTINGS_INDEX_TREE_COUNT) != 0) {
    Fail("open");
  }
  return db;
}

void Fill(ObjectDatabase* db, int n) {
  if (!WriteBenchItems(db, 0, n)) Fail("write");
}

void RunCase(Case c, int n, const std::string& dir, Result& r) {
  wxInitializer toolkit;
  appSettings = new AppSettings;
  appSettings->startDirectory = dir;
  appSettings->homeDirectory = dir;
  appSettings->settingsPath = dir + "/qcarts.ini";
  const std::string source = dir + "/source";

  auto start = std::chrono::steady_clock::now();
  ObjectDatabase* filled = OpenPair(source);
  Fill(filled, n);
  r.insertSeconds = Seconds(start);

  UpdateAllFeedback feedback;
  InstallFeedback(&feedback);
  if (c == kMergeNew) {
    delete filled;
    appSettings->database = OpenPair(dir + "/target");
  } else {
    appSettings->database = filled;
  }
  appSettings->dataFileName = wxString::FromUTF8(source + ".qdb");
  appSettings->indexFileName = wxString::FromUTF8(source + ".qix");
  if (c == kMergeNew) appSettings->dataFileName = wxString::FromUTF8(dir + "/target.qdb");
  if (c == kMergeNew) appSettings->indexFileName = wxString::FromUTF8(dir + "/target.qix");

  ResetPeakRss();
  const long startRss = CurrentRssKiB();
  start = std::chrono::steady_clock::now();
  switch (c) {
    case kBackup:
      if (BackupDatabaseTo(wxString::FromUTF8(dir + "/copy.qdb")) != BackupEnd::kComplete) {
        Fail("backup");
      }
      break;
    case kCopyFiles:
      std::filesystem::copy_file(source + ".qdb", dir + "/copy.qdb");
      std::filesystem::copy_file(source + ".qix", dir + "/copy.qix");
      break;
    case kMergeNew:
    case kMergeDuplicates: {
      MergeCounts counts;
      if (MergeDatabaseFrom(wxString::FromUTF8(source + ".qdb"), &counts) != MergeEnd::kComplete ||
          counts.merged + counts.updated != n) {
        Fail("merge");
      }
      break;
    }
    default:
      break;
  }
  r.caseSeconds = Seconds(start);
  r.peakExtraKiB = PeakRssKiB() - startRss;
  InstallFeedback(nullptr);
  delete appSettings;
  appSettings = nullptr;
}

Result RunChild(Case c, int n) {
  return RunInChild<Result>("/tmp/qc-merge-bench-",
                            [&](const char* dir, Result& r) { RunCase(c, n, dir, r); });
}

}  // namespace

int main(int argc, char** argv) {
  for (int n : ListSizes(argc, argv)) {
    std::printf("\n%d items (microseconds per item; insert = writing the list in the same child)\n",
                n);
    std::printf("%-18s %10s %10s %8s %12s\n", "case", "case us", "insert us", "ratio",
                "peak KiB");
    for (int c = 0; c < kCaseCount; ++c) {
      const Result r = RunChild(static_cast<Case>(c), n);
      if (!r.ok) {
        std::fprintf(stderr, "merge_backup_bench: %s of %d items failed\n", kCaseNames[c], n);
        return 1;
      }
      const double caseUs = r.caseSeconds * 1e6 / n;
      const double insertUs = r.insertSeconds * 1e6 / n;
      std::printf("%-18s %10.1f %10.1f %7.2fx %12ld\n", kCaseNames[c], caseUs, insertUs,
                  caseUs / insertUs, r.peakExtraKiB);
      std::fflush(stdout);
    }
  }
  return 0;
}
