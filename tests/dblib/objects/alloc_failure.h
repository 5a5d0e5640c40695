// Fails one nothrow allocation on purpose, so tests can reach the
// DB_ERR_NO_MEMORY paths of the library. Only `new (std::nothrow)` is
// affected; ordinary `new` never fails here.

#ifndef QUILLCART_TESTS_DBLIB_OBJECTS_ALLOC_FAILURE_H_
#define QUILLCART_TESTS_DBLIB_OBJECTS_ALLOC_FAILURE_H_

// While alive, the k-th nothrow allocation from its construction on (k = 1:
// the next one) returns null; every other one succeeds.
class ScopedAllocFailure {
 public:
  explicit ScopedAllocFailure(int k);
  ~ScopedAllocFailure();
  ScopedAllocFailure(const ScopedAllocFailure&) = delete;
  ScopedAllocFailure& operator=(const ScopedAllocFailure&) = delete;

  // 1 once the failure has been handed out.
  int Fired() const;
};

#endif  // QUILLCART_TESTS_DBLIB_OBJECTS_ALLOC_FAILURE_H_
