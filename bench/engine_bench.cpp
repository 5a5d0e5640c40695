// Cost of one verified object write (Alloc of a 285-byte object, then a
// flushed and verified Write) and one object read through DatabaseFile,
// against raw stdio doing the same I/O directly, for 10,000 and 100,000
// objects in a temporary file.
//
// Baselines, timed in the same run:
//   same calls  - every write the engine makes (last byte, block header,
//                 record lock header, file header, object), each an
//                 fseeko + fwrite + fflush, read back with pread and CRC-32
//                 compared; reads are fseeko + fread.
//   one append  - the whole 317-byte block as one fwrite + fflush, read
//                 back and compared: the least any verified append costs.
//
// The machine may be shared: each figure is the best of three runs, with
// the engine and the baseline taking turns to go first.
//
// With --reuse: the cost of the clearing an item's add pays when it takes a
// deleted block back. N objects are written and all deleted, then N adds
// take the blocks back (an exact fit at the head of the list each time),
// each the allocation and one verified write of the item's header and
// fields, as ShoppingItem::Write makes them: AllocClearing with the 8 bytes
// of the object header against plain Alloc, in the same run, best of three,
// taking turns to go first.
//
// Usage: engine_bench [count ...]           (default 10000 100000)
//        engine_bench --reuse [count ...]   (default 10000)

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dblib/engine/database_file.h"
#include "dblib/types/crc32.h"

namespace {

constexpr int kObjectSize = 285;
constexpr int kBlockSize = kObjectSize + 28 + 4;
constexpr int kDynamicStart = 40 + 281;  // the item database's static area
// What an item's write puts into its block: the object header and fields.
constexpr int kRecordSize = 8 + 213;
constexpr int kObjectHeaderSize = 8;

using Clock = std::chrono::steady_clock;

// Keeps the reads from being optimised away.
volatile std::uint32_t g_sink = 0;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

void Fail(const char* what) {
  std::fprintf(stderr, "engine_bench: %s\n", what);
  std::exit(1);
}

struct Timing {
  double write_us = 0;
  double read_us = 0;
};

void FillObject(unsigned char* buf, int i) {
  for (int k = 0; k < kObjectSize; ++k) buf[k] = static_cast<unsigned char>(i * 31 + k);
}

Timing RunEngine(const std::string& path, int count) {
  DatabaseFile f;
  if (f.Create(path.c_str(), kDynamicStart - 40, 'C') != 0) Fail("create");
  std::vector<int> objects(static_cast<std::size_t>(count));
  unsigned char buf[kObjectSize];
  Timing t;

  auto start = Clock::now();
  for (int i = 0; i < count; ++i) {
    FillObject(buf, i);
    const int object = f.Alloc(kObjectSize, DB_RECLAIM_FIRST_FIT);
    if (object == 0) Fail(f.ErrorText());
    if (f.Write(buf, kObjectSize, DB_CURRENT_ADDRESS, 1, 1) != 0) Fail(f.ErrorText());
    objects[static_cast<std::size_t>(i)] = object;
  }
  t.write_us = Seconds(start) * 1e6 / count;

  std::uint32_t sink = 0;
  start = Clock::now();
  for (int i = 0; i < count; ++i) {
    if (f.Read(buf, kObjectSize, objects[static_cast<std::size_t>(i)]) != 0) Fail(f.ErrorText());
    sink += buf[i % kObjectSize];
  }
  t.read_us = Seconds(start) * 1e6 / count;
  g_sink = sink;
  if (f.Close() != 0) Fail("close");
  return t;
}

// Microseconds per add that reuses a deleted block; clearSize 0: plain Alloc.
double RunReuse(const std::string& path, int count, int clearSize) {
  DatabaseFile f;
  if (f.Create(path.c_str(), kDynamicStart - 40, 'C') != 0) Fail("create");
  std::vector<int> objects;
  unsigned char buf[kObjectSize];
  for (int i = 0; i < count; ++i) {
    FillObject(buf, i);
    objects.push_back(f.Alloc(kObjectSize, DB_RECLAIM_FIRST_FIT));
    if (objects.back() == 0 || f.Write(buf, kObjectSize, DB_CURRENT_ADDRESS, 1, 1) != 0) {
      Fail(f.ErrorText());
    }
  }
  for (int object : objects) {
    if (f.Delete(object, 0) != 1) Fail(f.ErrorText());
  }
  const int end = f.GetEndOfFile();

  const auto start = Clock::now();
  for (int i = 0; i < count; ++i) {
    FillObject(buf, count + i);
    const int object = clearSize == 0
                           ? f.Alloc(kObjectSize, DB_RECLAIM_FIRST_FIT)
                           : f.AllocClearing(kObjectSize, DB_RECLAIM_FIRST_FIT, clearSize);
    if (object == 0) Fail(f.ErrorText());
    if (f.Write(buf, kRecordSize, DB_CURRENT_ADDRESS, 1, 1) != 0) Fail(f.ErrorText());
  }
  const double us = Seconds(start) * 1e6 / count;
  if (f.GetEndOfFile() != end) Fail("an add appended instead of reusing");
  if (f.Close() != 0) Fail("close");
  return us;
}

void CompareReuse(const std::string& folder, const std::vector<int>& counts) {
  std::printf("%9s  %12s %12s %8s %10s\n", "objects", "plain us", "clearing us", "ratio",
              "extra us");
  const std::string file = folder + "/reuse.qdb";
  for (int count : counts) {
    if (count <= 0) continue;
    double plain = 1e300, clearing = 1e300;
    for (int run = 0; run < 3; ++run) {
      for (int turn = 0; turn < 2; ++turn) {
        if ((run + turn) % 2 == 0) {
          plain = std::min(plain, RunReuse(file, count, 0));
        } else {
          clearing = std::min(clearing, RunReuse(file, count, kObjectHeaderSize));
        }
        std::filesystem::remove(file);
      }
    }
    std::printf("%9d  %12.2f %12.2f %7.2fx %10.2f\n", count, plain, clearing, clearing / plain,
                clearing - plain);
  }
}

// fwrite + fflush at `at` (after an fseeko unless `in_place`: the stream
// stands there already), then pread and a CRC-32 compare.
void RawVerifiedWrite(std::FILE* file, long at, const void* data, int length,
                      bool in_place = false) {
  if (!in_place && fseeko(file, at, SEEK_SET) != 0) Fail("seek");
  const off_t pos = at;
  if (std::fwrite(data, 1, static_cast<std::size_t>(length), file) !=
      static_cast<std::size_t>(length)) {
    Fail("fwrite");
  }
  if (std::fflush(file) != 0) Fail("fflush");
  unsigned char back[kBlockSize];
  if (pread(fileno(file), back, static_cast<std::size_t>(length), pos) != length) Fail("pread");
  if (Crc32(back, static_cast<std::size_t>(length)) !=
      Crc32(data, static_cast<std::size_t>(length))) {
    Fail("crc");
  }
}

Timing RunSameCalls(const std::string& path, int count) {
  std::FILE* file = std::fopen(path.c_str(), "w+be");
  if (file == nullptr) Fail("fopen");
  unsigned char header[28] = {};
  const unsigned char zero[12] = {};
  unsigned char buf[kObjectSize];
  long end = kDynamicStart;
  RawVerifiedWrite(file, 0, header, 28);
  RawVerifiedWrite(file, 28, zero, 12);
  RawVerifiedWrite(file, end - 1, zero, 1);
  Timing t;

  auto start = Clock::now();
  for (int i = 0; i < count; ++i) {
    FillObject(buf, i);
    const long block = end;
    end += kBlockSize;
    unsigned char block_header[16] = {0xFE, 0xFE, 0, 0, kBlockSize & 0xFF, kBlockSize >> 8, 0, 0,
                                      'N', 0, 0, 0, 0, 0, 0, 0};
    RawVerifiedWrite(file, end - 1, zero, 1);
    RawVerifiedWrite(file, block, block_header, 16);
    RawVerifiedWrite(file, block + 16, zero, 12, true);
    std::memcpy(header + 4, &end, 4);
    RawVerifiedWrite(file, 0, header, 28);
    RawVerifiedWrite(file, block + 28, buf, kObjectSize);
  }
  t.write_us = Seconds(start) * 1e6 / count;

  std::uint32_t sink = 0;
  start = Clock::now();
  for (int i = 0; i < count; ++i) {
    if (fseeko(file, kDynamicStart + static_cast<off_t>(i) * kBlockSize + 28, SEEK_SET) != 0 ||
        std::fread(buf, 1, kObjectSize, file) != static_cast<std::size_t>(kObjectSize)) {
      Fail("read");
    }
    sink += buf[i % kObjectSize];
  }
  t.read_us = Seconds(start) * 1e6 / count;
  g_sink = sink;
  std::fclose(file);
  return t;
}

double RunOneAppend(const std::string& path, int count) {
  std::FILE* file = std::fopen(path.c_str(), "w+be");
  if (file == nullptr) Fail("fopen");
  unsigned char block[kBlockSize] = {};
  auto start = Clock::now();
  for (int i = 0; i < count; ++i) {
    FillObject(block + 28, i);
    RawVerifiedWrite(file, static_cast<long>(i) * kBlockSize, block, kBlockSize, true);
  }
  const double us = Seconds(start) * 1e6 / count;
  std::fclose(file);
  return us;
}

}  // namespace

int main(int argc, char** argv) {
  const bool reuse = argc > 1 && std::strcmp(argv[1], "--reuse") == 0;
  std::vector<int> counts;
  for (int i = reuse ? 2 : 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = reuse ? std::vector<int>{10000} : std::vector<int>{10000, 100000};

  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && base[0] ? base : "/tmp") +
                        "/quillcart-engine-bench-XXXXXX";
  std::vector<char> dir(pattern.begin(), pattern.end());
  dir.push_back('\0');
  if (mkdtemp(dir.data()) == nullptr) Fail("mkdtemp");
  const std::string folder = dir.data();
  std::error_code ec;
  if (reuse) {
    CompareReuse(folder, counts);
    std::filesystem::remove_all(folder, ec);
    return 0;
  }

  std::printf("%9s  %-22s %10s %10s\n", "objects", "path", "write us", "read us");
  constexpr int kRuns = 3;
  for (int count : counts) {
    if (count <= 0) continue;
    const std::string engine_file = folder + "/engine.qdb";
    const std::string raw_file = folder + "/raw.bin";
    const std::string append_file = folder + "/append.bin";
    Timing engine{1e300, 1e300}, raw{1e300, 1e300};
    double append = 1e300;
    for (int run = 0; run < kRuns; ++run) {
      Timing e, r;
      if (run % 2 == 0) {
        e = RunEngine(engine_file, count);
        r = RunSameCalls(raw_file, count);
      } else {
        r = RunSameCalls(raw_file, count);
        e = RunEngine(engine_file, count);
      }
      engine.write_us = std::min(engine.write_us, e.write_us);
      engine.read_us = std::min(engine.read_us, e.read_us);
      raw.write_us = std::min(raw.write_us, r.write_us);
      raw.read_us = std::min(raw.read_us, r.read_us);
      append = std::min(append, RunOneAppend(append_file, count));
      for (const auto& file : {engine_file, raw_file, append_file}) {
        std::filesystem::remove(file);
      }
    }
    std::printf("%9d  %-22s %10.2f %10.2f\n", count, "DatabaseFile", engine.write_us,
                engine.read_us);
    std::printf("%9d  %-22s %10.2f %10.2f\n", count, "raw, same calls", raw.write_us,
                raw.read_us);
    std::printf("%9d  %-22s %10.2f %10s\n", count, "raw, one append", append, "-");
    std::printf("%9d  %-22s %10.2fx %9.2fx   (vs one append: %.2fx)\n", count,
                "ratio engine/same", engine.write_us / raw.write_us,
                engine.read_us / raw.read_us, engine.write_us / append);
  }
  std::filesystem::remove_all(folder, ec);
  return 0;
}
