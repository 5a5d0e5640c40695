// Memory figures of the running benchmark process (Linux /proc).

#ifndef QUILLCART_BENCH_PROCESS_MEMORY_H_
#define QUILLCART_BENCH_PROCESS_MEMORY_H_

#include <unistd.h>

#include <cstdio>

// The resident size now, in KiB; 0 when it cannot be read.
inline long CurrentRssKiB() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  long pages = 0, resident = 0;
  if (f) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

#endif  // QUILLCART_BENCH_PROCESS_MEMORY_H_
