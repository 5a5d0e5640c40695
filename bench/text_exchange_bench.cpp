// Export and import of the tab-delimited text file as a user runs them
// (RunExport, RunImport, with the silent feedback of a program without
// windows), against the engine's own work on the same items in the same run:
// export against walking the name index and reading every record (what the
// export cannot avoid), import against writing every item (what the import
// cannot avoid).
//
// Each N runs in a child process. Peak memory is the growth of the resident
// set during the operation (VmHWM after, VmRSS before, the peak reset through
// /proc/self/clear_refs), so the figure belongs to the operation alone.
//
// Usage: text_exchange_bench [N ...]   (default: 10000 100000)

#include <sys/wait.h>
#include <unistd.h>

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/model/shopping_item.h"
#include "app/ops/display_list.h"
#include "app/ops/display_list_fill.h"
#include "app/ops/open_database.h"
#include "app/ops/text_exchange.h"
#include "app/state/app_settings.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

long StatusKiB(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
  }
  return -1;
}

// Resets the peak and returns the resident set now.
long StartPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
  return StatusKiB("VmRSS");
}

ChooseFile Fixed(const std::string& path) {
  return [path](wxString* out) {
    *out = wxString::FromUTF8(path);
    return true;
  };
}

int KeyCount() { return appSettings->database->GetIndex(0)->KeyCount(); }

int Run(int n) {
  char folder[] = "/tmp/quillcart-text-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) return 1;
  appSettings = new AppSettings;
  SelectDatabase("bench", 0);
  if (appSettings->database == nullptr) return 1;

  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(12345));
  auto t = Clock::now();
  for (int i : order) {
    ShoppingItem item(appSettings->database);
    const std::string name = "item " + std::to_string(i);
    item.SetFromText(name.c_str(), "Some Brand", "Corner Store", "2.49", "3", i % 2 ? "Y" : "N");
    if (item.Write() != 0) return 1;
  }
  const double writeEach = Seconds(t) / n;

  // First, so that the display list's entries are new memory.
  long rss = StartPeak();
  t = Clock::now();
  RunExport(Fixed("items.txt"));
  const double exportEach = Seconds(t) / n;
  const long exportPeak = StatusKiB("VmHWM") - rss;
  const auto fileSize = std::filesystem::file_size("items.txt");

  displayList.Clear();
  t = Clock::now();
  FillAllItemsList();
  ShoppingItem item(appSettings->database);
  for (bool more = displayList.MoveFirst(); more; more = displayList.MoveNext()) {
    if (!item.ReadAt(displayList.CursorValue())) return 1;
  }
  const double walkEach = Seconds(t) / n;

  // Into an empty database.
  delete appSettings->database;
  appSettings->database = nullptr;
  std::filesystem::remove("bench.qdb");
  std::filesystem::remove("bench.qix");
  SelectDatabase("bench", 0);
  if (appSettings->database == nullptr) return 1;
  rss = StartPeak();
  t = Clock::now();
  RunImport(Fixed("items.txt"));
  const double importEach = Seconds(t) / n;
  const long importPeak = StatusKiB("VmHWM") - rss;
  const int imported = KeyCount();

  std::printf("| %d | export | %.1f | walk+read %.1f | %.2fx | %ld KiB |\n", n, exportEach * 1e6,
              walkEach * 1e6, exportEach / walkEach, exportPeak);
  std::printf("| %d | import | %.1f | write %.1f | %.2fx | %ld KiB |\n", n, importEach * 1e6,
              writeEach * 1e6, importEach / writeEach, importPeak);
  std::printf("  (file %.2f MiB, %d of %d items imported)\n", fileSize / 1048576.0, imported, n);
  std::fflush(stdout);
  delete appSettings;
  appSettings = nullptr;
  std::filesystem::remove_all(folder);
  return imported == n ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  wxInitializer toolkit;
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {10000, 100000};
  std::printf("| items | operation | us per item | peer, us per item | ratio | peak memory |\n");
  std::printf("|---:|---|---:|---|---:|---:|\n");
  std::fflush(stdout);
  int failures = 0;
  for (int n : sizes) {
    const pid_t child = fork();
    if (child == 0) _exit(Run(n));
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "run of %d items failed\n", n);
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
