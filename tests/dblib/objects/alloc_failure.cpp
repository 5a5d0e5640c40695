#include "alloc_failure.h"

#include <cstddef>
#include <new>

namespace {

// Nothrow allocations left before the failing one; 0 = fail none.
int countdown = 0;
int fired = 0;

bool FailThisOne() {
  if (countdown <= 0) return false;
  if (--countdown > 0) return false;
  fired = 1;
  return true;
}

}  // namespace

ScopedAllocFailure::ScopedAllocFailure(int k) {
  countdown = k;
  fired = 0;
}

ScopedAllocFailure::~ScopedAllocFailure() { countdown = 0; }

int ScopedAllocFailure::Fired() const { return fired; }

// The replacements take their memory from the ordinary operator new, so
// every delete still matches its new (the sanitizer checks that).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (FailThisOne()) return nullptr;
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (FailThisOne()) return nullptr;
  try {
    return ::operator new[](size);
  } catch (...) {
    return nullptr;
  }
}
