// The shopping item's storage as a user feels it, against SQLite on the same
// workload in the same program: write N items with distinct names in random
// order, find each by name (reading its record), walk them in name order
// reading every record, change one field of each, delete half, add them back,
// rebuild the index from the data file. Real files in a temporary folder.
//
// SQLite runs with one table of the seven fields (name the primary key, no
// case), WAL journal, synchronous=OFF and one transaction per write: like
// this engine, every write reaches the file system at once but nothing waits
// for the disk.
//
// Each (system, N) run happens in a child process, so that its peak memory
// can be told apart; times are per operation, reported as medians, with the
// ratio engine / SQLite per operation.
//
// Usage: item_bench [N ...]   (default: 10000 100000)
//        item_bench --trace engine|sqlite N
// The second form runs one system in this process and marks the start of
// each phase with access("/qc-bench-phase/NAME"), so that a trace of its
// system calls can be cut into phases (bench/strace_counts.sh).

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/model/item_key.h"
#include "app/model/shopping_item.h"
#include "dblib/engine/database_file.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"

#include "bench/process_memory.h"
#include "bench/run_in_child.h"

namespace {

// Each value indexes every per-operation array here (names, targets, phase names, Timings,
// Result), so the three name tables must keep this order; kOpCount is both the array size and,
// passed to Phase, the end-of-run marker.
enum Op { kInsert, kFind, kWalk, kUpdate, kDelete, kReadd, kRebuild, kOpCount };
const char* const kOpNames[kOpCount] = {"insert", "find", "walk", "update",
                                        "delete half", "add back", "rebuild"};
// Targets as engine / SQLite median ratios at 100,000 items; 0 = none.
const double kTargets[kOpCount] = {1.5, 1.0, 2.0, 1.0, 1.5, 1.5, 0};
// Same order as kOpNames, but one word each, because they become the last part of a marker path.
const char* const kPhaseNames[kOpCount] = {"insert", "find", "walk", "update",
                                           "delete", "addback", "rebuild"};

// A system call that marks where a phase starts in a trace.
void Phase(int op) {
  // Any op at or past kOpCount yields "end", so Phase(kOpCount) closes the last phase; e.g.
  // Phase(kDelete) probes "/qc-bench-phase/delete".
  const std::string marker = std::string("/qc-bench-phase/") + (op < kOpCount ? kPhaseNames[op] : "end");
  // The path is not expected to exist, so access normally fails; the system call itself is the
  // marker. The warning only fires if such a file exists.
  if (access(marker.c_str(), F_OK) == 0) std::fprintf(stderr, "item_bench: %s exists\n", marker.c_str());
}

// Passed unchanged to ObjectDatabase::Open as its last two arguments.
constexpr int kStaticAreaSize = 65025;
constexpr int kTreeCount = 255;

// One per (system, N) run; RunEngine and RunSqlite fill everything except ok. For SQLite, the data
// fields hold the main database file and the index fields hold its -wal file.
struct Result {
  double median[kOpCount];
  double mean[kOpCount];
  // Set to 0 for SQLite, which has no separate lookup step.
  double findKeyOnlyMedian;  // engine: the key lookup without reading the record
  long long filesAfterInsert;
  long long filesAfterUpdate;
  long long filesAfterReadd;
  long long dataAfterUpdate, dataAfterReadd;
  long long indexAfterUpdate, indexAfterReadd;
  // Process peak from getrusage minus the resident size taken just before the insert phase, so the
  // workload and the reserved sample buffers fall in the baseline.
  long long peakExtraKiB;  // peak resident memory above the start of the run
  int ok;
};

using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

struct Timings {
  std::vector<double> us;
  // Touches the pages too, so that the peak memory measured later is the
  // storage engine's and not these timings'.
  void Reserve(size_t n) {
    // clear keeps the capacity, so up to n+1 timed push_backs never reallocate; walk takes n
    // samples and rebuild one.
    us.assign(n + 1, 0.0);
    us.clear();
  }
  // Works on a copy because nth_element reorders; for an even count it takes the upper middle,
  // e.g. 4 samples give the third smallest. Empty gives 0.
  double Median() {
    if (us.empty()) return 0;
    std::vector<double> v = us;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  }
  double Mean() const {
    double s = 0;
    for (double x : us) s += x;
    return us.empty() ? 0 : s / us.size();
  }
};

// A missing file counts as 0 bytes, e.g. a -wal file that does not exist.
long long FileSize(const std::string& path) {
  std::error_code ec;
  const auto n = std::filesystem::file_size(path, ec);
  return ec ? 0 : static_cast<long long>(n);
}

// ru_maxrss is a high-water mark for the whole process, in kilobytes on Linux, so it only measures
// one run when each run has a process of its own.
long PeakRssKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void Fail(const char* what, const std::string& name) {
  std::fprintf(stderr, "item_bench: %s failed for \"%s\"\n", what, name.c_str());
  // Ends the process at once: no destructors (Db is not closed) and no atexit handlers.
  std::_Exit(2);
}

// Built from a seed alone, so both systems get identical names, orders and prices.
struct Workload {
  std::vector<std::string> names;      // insertion order
  std::vector<std::string> findOrder;  // another random order
  std::vector<std::string> half;       // deleted and added back
  std::vector<double> prices;
};

// The rng is used in a fixed sequence (shuffle ids, n price draws, shuffle findOrder); reordering
// these steps changes every output for the same seed.
Workload MakeWorkload(int n, unsigned seed) {
  Workload w;
  std::mt19937 rng(seed);
  std::vector<unsigned> ids(n);
  for (int i = 0; i < n; ++i) ids[i] = static_cast<unsigned>(i);
  std::shuffle(ids.begin(), ids.end(), rng);
  static const char* const kWords[] = {"Milk", "Bread", "Eggs", "Butter", "Cheese", "Apples",
                                       "Rice", "Coffee", "Tea", "Soap", "Pasta", "Beans"};
  for (int i = 0; i < n; ++i) {
    char buf[64];
    // Names are distinct because each id is; e.g. id 25 gives kWords[25 % 12] = "Bread", so "Bread
    // 0000025".
    std::snprintf(buf, sizeof buf, "%s %07u", kWords[ids[i] % 12], ids[i]);
    w.names.push_back(buf);
    // Prices run from 0.50 to 20.49 in steps of 0.01.
    w.prices.push_back(0.5 + (rng() % 2000) / 100.0);
  }
  w.findOrder = w.names;
  std::shuffle(w.findOrder.begin(), w.findOrder.end(), rng);
  // The first n/2 of the find order, truncated: n = 5 deletes and re-adds 2 names.
  w.half.assign(w.findOrder.begin(), w.findOrder.begin() + n / 2);
  return w;
}

// ---- this engine ------------------------------------------------------

void RunEngine(const Workload& w, const std::string& dir, Result& r) {
  const int n = static_cast<int>(w.names.size());
  const std::string data = dir + "/bench.qdb", index = dir + "/bench.qix";
  ObjectDatabase db;
  ItemKey prototype;
  if (db.Open(data.c_str(), index.c_str(), &prototype, ITEM_INDEX_ORDER, 2, 1, kStaticAreaSize,
              kTreeCount) != DB_ERR_NONE) {
    Fail("open", data);
  }
  Timings t[kOpCount], keyOnly;
  for (auto& x : t) x.Reserve(n);
  keyOnly.Reserve(n);
  // Taken after the Reserve calls so the sample buffers are not counted as engine memory.
  const long startRss = CurrentRssKiB();
  Phase(kInsert);

  // SetFromText is outside the timed span; only Write is measured.
  for (int i = 0; i < n; ++i) {
    ShoppingItem item(&db);
    item.SetFromText(w.names[i].c_str(), "Acme", "Corner Shop", "2.50", "3", "N");
    const auto a = Clock::now();
    if (item.Write() != DB_ERR_NONE) Fail("write", w.names[i]);
    t[kInsert].us.push_back(Micros(a, Clock::now()));
  }
  r.filesAfterInsert = FileSize(data) + FileSize(index);
  Phase(kFind);

  for (const auto& name : w.findOrder) {
    ShoppingItem item(&db);
    item.SetName(name.c_str());
    // Find alone goes to keyOnly, Find plus Reread to kFind, matching SQLite's find that also
    // reads the row.
    const auto a = Clock::now();
    if (!item.Find()) Fail("find", name);
    const auto b = Clock::now();
    if (!item.Reread()) Fail("reread", name);
    const auto c = Clock::now();
    keyOnly.us.push_back(Micros(a, b));
    t[kFind].us.push_back(Micros(a, c));
  }

  Phase(kWalk);
  {
    IndexTree* tree = db.GetIndex(0);
    ItemKey key, scratch;
    ShoppingItem item(&db);
    int rows = 0;
    auto a = Clock::now();
    int more = tree->First(key, 1);
    while (more) {
      if (!item.ReadAt(key.ObjectAddress())) Fail("walk read", key.Name());
      ++rows;
      more = tree->Next(key, scratch, 1);
      const auto b = Clock::now();
      t[kWalk].us.push_back(Micros(a, b));
      a = b;
    }
    if (rows != n) Fail("walk count", std::to_string(rows));
  }

  Phase(kUpdate);
  // Price i goes to the item at findOrder[i]; SQLite pairs them the same way.
  for (int i = 0; i < n; ++i) {
    ShoppingItem item(&db);
    item.SetName(w.findOrder[i].c_str());
    const auto a = Clock::now();
    if (!item.UpdatePrice(w.prices[i], 1)) Fail("update", w.findOrder[i]);
    t[kUpdate].us.push_back(Micros(a, Clock::now()));
  }
  // Flushed so buffered writes show in the file sizes read next.
  db.GetDataFile()->Flush();
  r.dataAfterUpdate = FileSize(data);
  r.indexAfterUpdate = FileSize(index);
  r.filesAfterUpdate = r.dataAfterUpdate + r.indexAfterUpdate;
  Phase(kDelete);
  for (const auto& name : w.half) {
    ShoppingItem item(&db);
    item.SetName(name.c_str());
    const auto a = Clock::now();
    if (!item.Delete()) Fail("delete", name);
    t[kDelete].us.push_back(Micros(a, Clock::now()));
  }
  Phase(kReadd);
  for (const auto& name : w.half) {
    ShoppingItem item(&db);
    item.SetFromText(name.c_str(), "Acme", "Corner Shop", "2.50", "3", "N");
    const auto a = Clock::now();
    if (item.Write() != DB_ERR_NONE) Fail("add back", name);
    t[kReadd].us.push_back(Micros(a, Clock::now()));
  }
  // Both files flushed before sizing, so the growth printed later compares on-disk sizes.
  db.GetDataFile()->Flush();
  db.GetIndex(0)->Flush();
  r.dataAfterReadd = FileSize(data);
  r.indexAfterReadd = FileSize(index);
  r.filesAfterReadd = r.dataAfterReadd + r.indexAfterReadd;

  Phase(kRebuild);
  {
    // Builds the index into a separate file; one sample, so its median and mean are the same.
    const std::string rebuilt = dir + "/rebuilt.qix";
    ShoppingItem item(&db);
    const auto a = Clock::now();
    if (!item.RebuildIndex(rebuilt.c_str(), 1)) Fail("rebuild", rebuilt);
    t[kRebuild].us.push_back(Micros(a, Clock::now()));
  }
  Phase(kOpCount);
  // Measured before Close, so it reflects the open database at its largest.
  r.peakExtraKiB = PeakRssKiB() - startRss;
  for (int op = 0; op < kOpCount; ++op) {
    r.median[op] = t[op].Median();
    r.mean[op] = t[op].Mean();
  }
  r.findKeyOnlyMedian = keyOnly.Median();
  db.Close();
}

// ---- SQLite -----------------------------------------------------------

struct Db {
  // sqlite3_close is a harmless no-op on a null handle; it only succeeds once every prepared
  // statement is finalized.
  sqlite3* h = nullptr;
  ~Db() { sqlite3_close(h); }
  void Exec(const char* sql) {
    char* err = nullptr;
    // The statement text is reported as what failed and SQLite's message as the name.
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) Fail(sql, err ? err : "");
  }
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &s, nullptr) != SQLITE_OK) Fail(sql, sqlite3_errmsg(h));
    return s;
  }
};

// Reset after each step so the prepared statement can run again; its bindings stay until rebound.
void Step(sqlite3_stmt* s, int want, const std::string& name) {
  if (sqlite3_step(s) != want) Fail("sqlite step", name);
  sqlite3_reset(s);
}

// No explicit BEGIN, so SQLite's autocommit makes every statement its own transaction.
void RunSqlite(const Workload& w, const std::string& dir, Result& r) {
  const int n = static_cast<int>(w.names.size());
  const std::string path = dir + "/bench.sqlite";
  Db db;
  if (sqlite3_open(path.c_str(), &db.h) != SQLITE_OK) Fail("sqlite open", path);
  db.Exec("PRAGMA journal_mode=WAL");
  db.Exec("PRAGMA synchronous=OFF");
  db.Exec("CREATE TABLE items(name TEXT PRIMARY KEY COLLATE NOCASE, brand TEXT, store TEXT,"
          " price REAL, quantity INTEGER, flag TEXT, total REAL)");
  sqlite3_stmt* insert = db.Prepare("INSERT INTO items VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  sqlite3_stmt* find = db.Prepare(
      "SELECT name, brand, store, price, quantity, flag, total FROM items WHERE name = ?1");
  sqlite3_stmt* walk = db.Prepare(
      "SELECT name, brand, store, price, quantity, flag, total FROM items ORDER BY name");
  // total is recomputed from the stored quantity, e.g. price 2.0 with quantity 3 gives 6.0.
  sqlite3_stmt* update =
      db.Prepare("UPDATE items SET price = ?1, total = ?1 * quantity WHERE name = ?2");
  sqlite3_stmt* del = db.Prepare("DELETE FROM items WHERE name = ?1");
  Timings t[kOpCount];
  for (auto& x : t) x.Reserve(n);
  const long startRss = CurrentRssKiB();

  // Unlike the engine's insert, the timed span here includes the bind calls; the bound total 7.5
  // is 2.5 times 3.
  auto add = [&](const std::string& name, Timings& into) {
    const auto a = Clock::now();
    sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, "Acme", -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 3, "Corner Shop", -1, SQLITE_STATIC);
    sqlite3_bind_double(insert, 4, 2.5);
    sqlite3_bind_int(insert, 5, 3);
    sqlite3_bind_text(insert, 6, "N", -1, SQLITE_STATIC);
    sqlite3_bind_double(insert, 7, 7.5);
    Step(insert, SQLITE_DONE, name);
    into.us.push_back(Micros(a, Clock::now()));
  };
  // volatile keeps the compiler from dropping the column reads; readRow fetches all seven columns
  // as the engine's reread does.
  volatile double sink = 0;
  auto readRow = [&](sqlite3_stmt* s) {
    sink = sink + sqlite3_column_bytes(s, 0) + sqlite3_column_bytes(s, 1) +
           sqlite3_column_bytes(s, 2) + sqlite3_column_double(s, 3) +
           sqlite3_column_int(s, 4) + sqlite3_column_bytes(s, 5) + sqlite3_column_double(s, 6);
  };

  Phase(kInsert);
  for (const auto& name : w.names) add(name, t[kInsert]);
  // Database file plus WAL, since with WAL most new pages sit in the -wal file until a checkpoint.
  r.filesAfterInsert = FileSize(path) + FileSize(path + "-wal");
  Phase(kFind);

  for (const auto& name : w.findOrder) {
    const auto a = Clock::now();
    sqlite3_bind_text(find, 1, name.c_str(), -1, SQLITE_STATIC);
    if (sqlite3_step(find) != SQLITE_ROW) Fail("sqlite find", name);
    readRow(find);
    sqlite3_reset(find);
    t[kFind].us.push_back(Micros(a, Clock::now()));
  }

  Phase(kWalk);
  {
    int rows = 0;
    // Timed per row from the previous timestamp, like the engine's walk, so the first sample
    // includes starting the query.
    auto a = Clock::now();
    while (sqlite3_step(walk) == SQLITE_ROW) {
      readRow(walk);
      ++rows;
      const auto b = Clock::now();
      t[kWalk].us.push_back(Micros(a, b));
      a = b;
    }
    sqlite3_reset(walk);
    if (rows != n) Fail("sqlite walk count", std::to_string(rows));
  }

  Phase(kUpdate);
  for (int i = 0; i < n; ++i) {
    const auto a = Clock::now();
    sqlite3_bind_double(update, 1, w.prices[i]);
    sqlite3_bind_text(update, 2, w.findOrder[i].c_str(), -1, SQLITE_STATIC);
    Step(update, SQLITE_DONE, w.findOrder[i]);
    t[kUpdate].us.push_back(Micros(a, Clock::now()));
  }
  r.dataAfterUpdate = FileSize(path);
  r.indexAfterUpdate = FileSize(path + "-wal");
  r.filesAfterUpdate = r.dataAfterUpdate + r.indexAfterUpdate;
  Phase(kDelete);

  for (const auto& name : w.half) {
    const auto a = Clock::now();
    sqlite3_bind_text(del, 1, name.c_str(), -1, SQLITE_STATIC);
    Step(del, SQLITE_DONE, name);
    t[kDelete].us.push_back(Micros(a, Clock::now()));
  }
  Phase(kReadd);
  for (const auto& name : w.half) add(name, t[kReadd]);
  r.dataAfterReadd = FileSize(path);
  r.indexAfterReadd = FileSize(path + "-wal");
  r.filesAfterReadd = r.dataAfterReadd + r.indexAfterReadd;

  Phase(kRebuild);
  {
    const auto a = Clock::now();
    // Rebuilds the table's indexes in place, timed as a single sample.
    db.Exec("REINDEX items");
    t[kRebuild].us.push_back(Micros(a, Clock::now()));
  }
  Phase(kOpCount);
  r.peakExtraKiB = PeakRssKiB() - startRss;
  for (int op = 0; op < kOpCount; ++op) {
    r.median[op] = t[op].Median();
    r.mean[op] = t[op].Mean();
  }
  r.findKeyOnlyMedian = 0;
  // Must run before Db's destructor, or sqlite3_close finds statements still open.
  for (sqlite3_stmt* s : {insert, find, walk, update, del}) sqlite3_finalize(s);
}

// Runs one (system, N) in a child process and returns its result.
Result RunChild(bool engine, int n, unsigned seed) {
  // The workload is built inside the child, so the parent never holds it and its memory sits below
  // startRss.
  return RunInChild<Result>("/tmp/qc-item-bench-", [&](const char* dir, Result& r) {
    const Workload w = MakeWorkload(n, seed);
    if (engine) {
      RunEngine(w, dir, r);
    } else {
      RunSqlite(w, dir, r);
    }
  });
}

// Binary mebibytes: 1,048,576 bytes print as 1.00.
double MiB(long long bytes) { return bytes / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv) {
  // Exactly four arguments; any system name other than "engine" runs SQLite. No child process is
  // used and the results are discarded, only the phase markers matter.
  if (argc == 4 && std::strcmp(argv[1], "--trace") == 0) {
    const bool engine = std::strcmp(argv[2], "engine") == 0;
    // Same seed as the table mode, so a traced run does the same work as a measured one.
    const Workload w = MakeWorkload(std::atoi(argv[3]), 20240601);
    char tmpl[] = "/tmp/qc-item-trace-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (dir == nullptr) Fail("mkdtemp", tmpl);
    Result r{};
    if (engine) {
      RunEngine(w, dir, r);
    } else {
      RunSqlite(w, dir, r);
    }
    std::filesystem::remove_all(dir);
    return 0;
  }
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {10000, 100000};
  const unsigned seed = 20240601;
  int status = 0;
  for (int n : sizes) {
    // Both children get the same seed and N, hence the same workload.
    const Result e = RunChild(true, n, seed);
    const Result s = RunChild(false, n, seed);
    // The first failed size ends the program, so later sizes are not run.
    if (!e.ok || !s.ok) {
      std::fprintf(stderr, "item_bench: run for %d items failed\n", n);
      return 1;
    }
    std::printf("\n%d items (median and mean per operation, microseconds)\n", n);
    std::printf("%-12s %12s %12s %12s %12s %8s %8s\n", "operation", "engine med", "sqlite med",
                "engine mean", "sqlite mean", "ratio", "target");
    for (int op = 0; op < kOpCount; ++op) {
      // Median based, and 0 when SQLite's median is 0 to avoid dividing by zero.
      const double ratio = s.median[op] > 0 ? e.median[op] / s.median[op] : 0;
      char target[16] = "-";
      // Rebuild's target is 0, so its column keeps "-".
      if (kTargets[op] > 0) std::snprintf(target, sizeof target, "%.1fx", kTargets[op]);
      std::printf("%-12s %12.2f %12.2f %12.2f %12.2f %7.2fx %8s\n", kOpNames[op], e.median[op],
                  s.median[op], e.mean[op], s.mean[op], ratio, target);
    }
    std::printf("engine find, key lookup only: %.2f us median\n", e.findKeyOnlyMedian);
    std::printf("files after insert: engine %.2f MiB, sqlite %.2f MiB (db + wal)\n",
                MiB(e.filesAfterInsert), MiB(s.filesAfterInsert));
    // Growth is the byte difference between the flushed sizes after add back and after update, and
    // can be negative.
    std::printf("engine data %.2f MiB + index %.2f MiB after update; after delete half and "
                "add back: data %.2f MiB + index %.2f MiB (growth %lld bytes)\n",
                MiB(e.dataAfterUpdate), MiB(e.indexAfterUpdate), MiB(e.dataAfterReadd),
                MiB(e.indexAfterReadd), e.filesAfterReadd - e.filesAfterUpdate);
    std::printf("sqlite db %.2f MiB + wal %.2f MiB after update; after add back %.2f + %.2f MiB\n",
                MiB(s.dataAfterUpdate), MiB(s.indexAfterUpdate), MiB(s.dataAfterReadd),
                MiB(s.indexAfterReadd));
    std::printf("peak memory above the start of the run: engine %lld KiB, sqlite %lld KiB\n",
                e.peakExtraKiB, s.peakExtraKiB);
  }
  // Reached only when every size succeeded, as a failure returns 1 inside the loop.
  return status;
}
