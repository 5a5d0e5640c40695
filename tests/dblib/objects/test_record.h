// A small stored class and its key for the object-layer tests: a record of
// a 64-byte name and a count, indexed in slot 0 by a 72-byte key (name,
// object address, class id), the same shape as the application's item key.

#ifndef QUILLCART_TESTS_DBLIB_OBJECTS_TEST_RECORD_H_
#define QUILLCART_TESTS_DBLIB_OBJECTS_TEST_RECORD_H_

#include "dblib/index/index_key.h"
#include "dblib/objects/stored_object.h"
#include "dblib/types/int32le.h"

inline constexpr int kTestNameSize = 64;
inline constexpr int kTestKeySize = 72;
inline constexpr int kTestClassId = 1024;
inline constexpr int kOtherClassId = 2048;
// name + count.
inline constexpr int kTestStoredSize = kTestNameSize + 4;

struct TestKeyData {
  char name[kTestNameSize];
  Int32LE address;
  Int32LE classId;
};
static_assert(sizeof(TestKeyData) == kTestKeySize);

class TestKey : public IndexKey {
 public:
  TestKey();
  TestKey(const char* name, Int32LE address, Int32LE classId);

  int KeySize() const override { return kTestKeySize; }
  int IsEqual(const IndexKey& other) const override;
  int IsGreater(const IndexKey& other) const override;

  const TestKeyData& Data() const { return keyData; }

 private:
  TestKeyData keyData;
};

class TestRecord : public StoredObject {
 public:
  TestRecord() = default;
  explicit TestRecord(ObjectDatabase* db, const char* name = "", int count = 0,
                      int classId = kTestClassId);

  int Read(Int32LE at) override;
  int Write() override;
  int Find() override;
  int Delete() override;
  int StoredSize() override { return kTestStoredSize; }

  void SetName(const char* name);
  const char* Name() const { return name; }
  int Count() const { return count; }

  // How often the derived operations ran.
  int reads = 0;
  int writes = 0;
  int finds = 0;

 private:
  char name[kTestNameSize] = {};
  Int32LE count;
  Int32LE classId = kTestClassId;
};

#endif  // QUILLCART_TESTS_DBLIB_OBJECTS_TEST_RECORD_H_
