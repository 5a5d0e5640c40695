// The B-tree index file on its own, against SQLite on the same workload in
// the same program: insert N 72-byte keys (a 64-byte name, an object
// address and a class id, names compared without case) in random order at
// order 7, find each, walk them in key order, delete half, insert that half
// again. Every change writes the tree header at once (flush 1), as every
// caller of the library does; finds synchronise with the stored header.
//
// SQLite keeps the same keys in one table whose TEXT primary key (no case)
// is its index, with a WAL journal, synchronous=OFF and one transaction per
// insert or delete: like the index file, each change reaches the file
// system at once and nothing waits for the disk.
//
// Prints microseconds per operation (median and mean), the ratio index /
// SQLite per operation, and the size of the files.
//
// Usage: index_bench [N]   (default 100000)

#include <sqlite3.h>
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

#include "dblib/engine/db_errors.h"
#include "dblib/index/index_key.h"
#include "dblib/index/index_tree.h"

namespace {

constexpr int kNameSize = 64;
constexpr int kKeySize = 72;
constexpr int kOrder = 7;
constexpr int kClassId = 1024;

enum Op { kInsert, kFind, kWalk, kDelete, kReinsert, kOpCount };
const char* const kOpNames[kOpCount] = {"insert", "find", "walk (per key)", "delete half",
                                        "insert again"};

// The application's key shape: name, object address, class id.
class BenchKey : public IndexKey {
 public:
  BenchKey() : IndexKey(bytes_) { std::memset(bytes_, 0, sizeof bytes_); }
  void Set(const std::string& name, int address) {
    std::memset(bytes_, 0, sizeof bytes_);
    std::memcpy(bytes_, name.data(), std::min<std::size_t>(name.size(), kNameSize));
    const Int32LE a = address;
    const Int32LE c = kClassId;
    std::memcpy(bytes_ + kNameSize, &a, 4);
    std::memcpy(bytes_ + kNameSize + 4, &c, 4);
    child = 0;
  }
  int KeySize() const override { return kKeySize; }
  int IsEqual(const IndexKey& other) const override { return Compare(other) == 0; }
  int IsGreater(const IndexKey& other) const override { return Compare(other) > 0; }

 private:
  int Compare(const IndexKey& other) const {
    return strncasecmp(reinterpret_cast<const char*>(data),
                       reinterpret_cast<const char*>(other.data), kNameSize);
  }
  unsigned char bytes_[kKeySize];
};

struct Timings {
  std::vector<double> samples[kOpCount];  // microseconds per operation
  double walkTotal = 0;                   // the walk is timed as a whole
  long long fileBytes = 0;
  int height = 0;  // index: levels and nodes after the first inserts
  int nodes = 0;
};

using Clock = std::chrono::steady_clock;
double Micros(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}
double Mean(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return v.empty() ? 0 : s / static_cast<double>(v.size());
}

[[noreturn]] void Die(const char* what, int code) {
  std::fprintf(stderr, "index_bench: %s failed (%d)\n", what, code);
  std::exit(1);
}

Timings RunIndex(const std::string& path, const std::vector<std::string>& names,
                 const std::vector<std::size_t>& half) {
  Timings t;
  BenchKey key;
  BenchKey scratch;
  IndexTree tree(&key, kOrder, -1);
  if (tree.Create(path.c_str(), 1) != DB_ERR_NONE) Die("create", tree.GetError());
  for (std::size_t i = 0; i < names.size(); ++i) {
    key.Set(names[i], static_cast<int>(i));
    const auto a = Clock::now();
    if (!tree.Insert(key, scratch, 1)) Die("insert", tree.GetError());
    t.samples[kInsert].push_back(Micros(a, Clock::now()));
  }
  t.height = tree.GetHeader().height;
  t.nodes = tree.GetHeader().nodeCount;
  for (std::size_t i = 0; i < names.size(); ++i) {
    key.Set(names[i], 0);
    const auto a = Clock::now();
    if (!tree.Find(key, scratch, 1)) Die("find", tree.GetError());
    t.samples[kFind].push_back(Micros(a, Clock::now()));
  }
  {
    std::size_t seen = 0;
    const auto a = Clock::now();
    for (int more = tree.First(key, 1); more; more = tree.Next(key, scratch, 0)) ++seen;
    t.walkTotal = Micros(a, Clock::now());
    if (seen != names.size()) Die("walk", static_cast<int>(seen));
  }
  for (std::size_t i : half) {
    key.Set(names[i], 0);
    const auto a = Clock::now();
    if (!tree.Delete(key, scratch, 1)) Die("delete", tree.GetError());
    t.samples[kDelete].push_back(Micros(a, Clock::now()));
  }
  for (std::size_t i : half) {
    key.Set(names[i], static_cast<int>(i));
    const auto a = Clock::now();
    if (!tree.Insert(key, scratch, 1)) Die("insert again", tree.GetError());
    t.samples[kReinsert].push_back(Micros(a, Clock::now()));
  }
  if (tree.Close() != DB_ERR_NONE) Die("close", tree.GetError());
  t.fileBytes = static_cast<long long>(std::filesystem::file_size(path));
  return t;
}

void Exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::fprintf(stderr, "index_bench: %s: %s\n", sql, message ? message : "?");
    std::exit(1);
  }
}

// Runs one prepared change as its own transaction.
void Change(sqlite3* db, sqlite3_stmt* stmt, const char* what) {
  Exec(db, "BEGIN");
  if (sqlite3_step(stmt) != SQLITE_DONE) Die(what, sqlite3_errcode(db));
  sqlite3_reset(stmt);
  Exec(db, "COMMIT");
}

Timings RunSqlite(const std::string& path, const std::vector<std::string>& names,
                  const std::vector<std::size_t>& half) {
  Timings t;
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) Die("sqlite open", 0);
  Exec(db, "PRAGMA journal_mode=WAL");
  Exec(db, "PRAGMA synchronous=OFF");
  Exec(db,
       "CREATE TABLE items(name TEXT PRIMARY KEY COLLATE NOCASE, address INTEGER, "
       "class INTEGER)");
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* find = nullptr;
  sqlite3_stmt* walk = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO items VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
  sqlite3_prepare_v2(db, "SELECT name, address, class FROM items WHERE name = ?1", -1, &find,
                     nullptr);
  sqlite3_prepare_v2(db, "SELECT name, address, class FROM items ORDER BY name", -1, &walk,
                     nullptr);
  sqlite3_prepare_v2(db, "DELETE FROM items WHERE name = ?1", -1, &remove, nullptr);
  auto bindInsert = [&](std::size_t i) {
    sqlite3_bind_text(insert, 1, names[i].c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_int(insert, 2, static_cast<int>(i));
    sqlite3_bind_int(insert, 3, kClassId);
  };
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto a = Clock::now();
    bindInsert(i);
    Change(db, insert, "sqlite insert");
    t.samples[kInsert].push_back(Micros(a, Clock::now()));
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto a = Clock::now();
    sqlite3_bind_text(find, 1, names[i].c_str(), -1, SQLITE_STATIC);
    if (sqlite3_step(find) != SQLITE_ROW) Die("sqlite find", sqlite3_errcode(db));
    sqlite3_reset(find);
    t.samples[kFind].push_back(Micros(a, Clock::now()));
  }
  {
    std::size_t seen = 0;
    const auto a = Clock::now();
    while (sqlite3_step(walk) == SQLITE_ROW) ++seen;
    sqlite3_reset(walk);
    t.walkTotal = Micros(a, Clock::now());
    if (seen != names.size()) Die("sqlite walk", static_cast<int>(seen));
  }
  for (std::size_t i : half) {
    const auto a = Clock::now();
    sqlite3_bind_text(remove, 1, names[i].c_str(), -1, SQLITE_STATIC);
    Change(db, remove, "sqlite delete");
    t.samples[kDelete].push_back(Micros(a, Clock::now()));
  }
  for (std::size_t i : half) {
    const auto a = Clock::now();
    bindInsert(i);
    Change(db, insert, "sqlite insert again");
    t.samples[kReinsert].push_back(Micros(a, Clock::now()));
  }
  for (sqlite3_stmt* s : {insert, find, walk, remove}) sqlite3_finalize(s);
  Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
  sqlite3_close(db);
  namespace fs = std::filesystem;
  t.fileBytes = static_cast<long long>(fs::file_size(path));
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ec;
    const auto size = fs::file_size(path + suffix, ec);
    if (!ec) t.fileBytes += static_cast<long long>(size);
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t n = argc > 1 ? static_cast<std::size_t>(std::atol(argv[1])) : 100000;
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "index_bench_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) Die("mkdtemp", errno);
  const fs::path dir = pattern;

  // Distinct names in random order; half of them picked for deletion.
  std::mt19937 rng(20240601);
  std::vector<std::string> names;
  names.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    char buf[kNameSize];
    std::snprintf(buf, sizeof buf, "Item %08zu with a name of some length", i * 7919 % 1000003);
    names.emplace_back(buf);
  }
  std::shuffle(names.begin(), names.end(), rng);
  std::vector<std::size_t> half(n);
  for (std::size_t i = 0; i < n; ++i) half[i] = i;
  std::shuffle(half.begin(), half.end(), rng);
  half.resize(n / 2);

  const Timings index = RunIndex((dir / "bench.qix").string(), names, half);
  const Timings lite = RunSqlite((dir / "bench.sqlite").string(), names, half);
  fs::remove_all(dir);

  std::printf("index_bench: %zu keys of %d bytes, order %d, random order: %d levels, %d nodes\n",
              n, kKeySize, kOrder, index.height, index.nodes);
  std::printf("%-16s %12s %12s %12s %12s %8s\n", "operation", "index med", "index mean",
              "sqlite med", "sqlite mean", "ratio");
  for (int op = 0; op < kOpCount; ++op) {
    double im, ia, sm, sa;
    if (op == kWalk) {
      im = ia = index.walkTotal / static_cast<double>(n);
      sm = sa = lite.walkTotal / static_cast<double>(n);
    } else {
      im = Median(index.samples[op]);
      ia = Mean(index.samples[op]);
      sm = Median(lite.samples[op]);
      sa = Mean(lite.samples[op]);
    }
    std::printf("%-16s %10.2fus %10.2fus %10.2fus %10.2fus %7.2fx\n", kOpNames[op], im, ia, sm,
                sa, sa > 0 ? ia / sa : 0.0);
  }
  std::printf("%-16s %12lld bytes (index file)   %lld bytes (SQLite files)\n", "file size",
              index.fileBytes, lite.fileBytes);
  std::printf("ratio = index mean / SQLite mean per operation (below 1: the index is faster)\n");
  return 0;
}
