// Import and merge through the main window against the same operations
// without one: what the grid, the status window and the event window add to
// each item.
//
// Each N runs in a child process, which needs a display (run it under
// xvfb-run). The child writes N items with distinct names in random order
// into a source database and exports them to a text file (no window). Then,
// without a window, it imports that file into an empty database and merges
// the source into another empty one (the peers); then it starts the program
// itself (StartProgram, as the executable does) on an empty database,
// imports the file, makes a new database (File > New Database's steps) and
// merges the source into it. Each operation through the frame ends with the
// program's one-second pause so that the last lines can be read; that pause
// is taken off its time.
//
// Usage: xvfb-run -a build/bench/frame_fill_bench [N ...]  (default: 20000)

#include <unistd.h>

#include <wx/app.h>
#include <wx/grid.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/model/shopping_item.h"
#include "app/ops/merge_database.h"
#include "app/ops/open_database.h"
#include "app/ops/switch_database.h"
#include "app/ops/text_exchange.h"
#include "app/state/app_settings.h"
#include "app/ui/main_frame.h"
#include "app/ui/startup.h"
#include "bench/run_in_child.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"

namespace {

using Clock = std::chrono::steady_clock;

// The pause every operation through the frame ends with.
constexpr double kEndPauseSeconds = 1.0;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

ChooseFile Fixed(const std::string& path) {
  return [path](wxString* out) {
    *out = wxString::FromUTF8(path);
    return true;
  };
}

int KeyCount() { return appSettings->database->GetIndex(0)->KeyCount(); }

void CloseDatabase() {
  delete appSettings->database;
  appSettings->database = nullptr;
}

bool WriteSource(int n) {
  SelectDatabase("source", 0);
  if (appSettings->database == nullptr) return false;
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(12345));
  for (int i : order) {
    ShoppingItem item(appSettings->database);
    const std::string name = "item " + std::to_string(i);
    item.SetFromText(name.c_str(), "Some Brand", "Corner Store", "2.49", "3", i % 2 ? "Y" : "N");
    if (item.Write() != 0) return false;
  }
  RunExport(Fixed("items.txt"));
  CloseDatabase();
  return true;
}

struct Figures {
  double importPlain = 0, mergePlain = 0, importFrame = 0, mergeFrame = 0;
  int importRows = 0, mergeRows = 0;
  int ok = 0;
};

bool RunWithoutWindow(int n, Figures* f) {
  SelectDatabase("plain_import", 0);
  auto t = Clock::now();
  RunImport(Fixed("items.txt"));
  f->importPlain = Seconds(t) / n;
  if (KeyCount() != n) return false;
  CloseDatabase();

  SelectDatabase("plain_merge", 0);
  t = Clock::now();
  if (MergeDatabaseFrom("source.qdb") != MergeEnd::kComplete || KeyCount() != n) return false;
  f->mergePlain = Seconds(t) / n;
  CloseDatabase();
  return true;
}

bool RunThroughFrame(int n, Figures* f) {
  std::ofstream("qcarts.ini") << "DBFileName=qcarts\n";
  wxArrayString args;
  args.push_back("quillcart");
  MainFrame* frame = StartProgram(args);
  if (frame == nullptr || appSettings->database == nullptr) return false;
  wxTheApp->Yield(true);

  auto t = Clock::now();
  RunImport(Fixed("items.txt"));
  f->importFrame = (Seconds(t) - kEndPauseSeconds) / n;
  f->importRows = frame->grid->GetNumberRows();
  if (KeyCount() != n) return false;

  if (!CreateNewDatabase("frame_merge.qdb")) return false;
  frame->ClearGrid();
  t = Clock::now();
  if (MergeDatabaseFrom("source.qdb") != MergeEnd::kComplete || KeyCount() != n) return false;
  f->mergeFrame = (Seconds(t) - kEndPauseSeconds) / n;
  f->mergeRows = frame->grid->GetNumberRows();
  return true;
}

// Runs in the child, inside the toolkit's application (BenchApp).
bool Run(int n, Figures* f) {
  appSettings = new AppSettings;
  bool ok = WriteSource(n) && RunWithoutWindow(n, f);
  delete appSettings;
  appSettings = nullptr;
  return ok && RunThroughFrame(n, f);
}

int itemCount = 0;
Figures* figures = nullptr;
bool ran = false;

class BenchApp : public wxApp {
 public:
  bool OnInit() override {
    ran = Run(itemCount, figures);
    return false;  // nothing more to run
  }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {20000};
  std::printf("| items | operation | through the frame, us per item | without a window | ratio |\n");
  std::printf("|---:|---|---:|---:|---:|\n");
  std::fflush(stdout);
  int failures = 0;
  for (int n : sizes) {
    const Figures f = RunInChild<Figures>("/tmp/quillcart-frame-bench-",
                                          [&](const char* dir, Figures& out) {
                                            if (chdir(dir) != 0) std::_Exit(2);
                                            itemCount = n;
                                            figures = &out;
                                            wxEntry(argc, argv);
                                            if (!ran) std::_Exit(1);
                                          });
    if (!f.ok) {
      std::fprintf(stderr, "run of %d items failed\n", n);
      ++failures;
      continue;
    }
    std::printf("| %d | import | %.1f | %.1f | %.2fx |\n", n, f.importFrame * 1e6,
                f.importPlain * 1e6, f.importFrame / f.importPlain);
    std::printf("| %d | merge | %.1f | %.1f | %.2fx |\n", n, f.mergeFrame * 1e6,
                f.mergePlain * 1e6, f.mergeFrame / f.mergePlain);
    std::printf("  (grid rows after the import %d, after the merge %d)\n", f.importRows,
                f.mergeRows);
    std::fflush(stdout);
  }
  return failures == 0 ? 0 : 1;
}
