/*
 * Tests StoredObject through TestRecord, a subclass bound to an ObjectDatabase, covering the bytes
 * it writes and how it fails. A stored object begins with its class id, followed by its own
 * address. A string is a 4-byte little-endian length followed by its bytes; a null text is stored
 * as length 1 and one zero byte. DB_CURRENT_ADDRESS makes a read or write continue from the data
 * file's current position. Store, Exists, FindKey and Delete work through the index tree in slot
 * 0. An object without a usable database returns DB_ERR_NO_DATABASE, 0 or null from every call and
 * never reaches its subclass.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "dblib/engine/block_header.h"
#include "dblib/engine/database_file.h"
#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"
#include "objects_fixture.h"
#include "support/file_bytes.h"
#include "test_record.h"

namespace {

// Each test starts with the fixture's data and index files opened through db.
class StoredObjectTest : public ObjectsTest {
 protected:
  void SetUp() override { ASSERT_EQ(OpenDefault(db), DB_ERR_NONE); }

  // Stores a record and returns its object address.
  Int32LE StoreRecord(const char* name, int count) {
    TestRecord record(&db, name, count);
    // Store(1) stores only when the key is absent. The address it leaves is where the object's
    // header was written.
    EXPECT_EQ(record.Store(1), 1);
    return record.GetAddress();
  }

  ObjectDatabase db;
};

TEST_F(StoredObjectTest, ObjectHeaderIsClassIdThenOwnAddress) {
  const Int32LE at = StoreRecord("milk", 2);
  ASSERT_NE(at, 0);
  ASSERT_EQ(db.Close(), DB_ERR_NONE);

  const Bytes file = ReadFileBytes(dataName);
  // The header sits at the object address itself, so it is read from the file bytes starting at
  // at.
  ASSERT_GE(file.size(), static_cast<std::size_t>(at) + DB_OBJECT_HEADER_SIZE);
  const Bytes header(file.begin() + at, file.begin() + at + 8);
  Bytes expected = {0x00, 0x04, 0x00, 0x00, 0, 0, 0, 0};
  // The last four bytes of the header hold the object's own address, little-endian.
  PutLE32(expected, 4, static_cast<std::uint32_t>(static_cast<int>(at)));
  EXPECT_EQ(header, expected);
}

TEST_F(StoredObjectTest, ObjectHeaderRoundTrip) {
  TestRecord record(&db);
  const int at = 60;  // inside the static area
  // A header can be written and read back at any address, not only at a stored object.
  ASSERT_EQ(record.WriteObjectHeader(ObjectHeader(kTestClassId, 12345), at),
            DB_ERR_NONE);
  ObjectHeader read;
  ASSERT_EQ(record.ReadObjectHeader(read, at), DB_ERR_NONE);
  EXPECT_EQ(read.classId, kTestClassId);
  EXPECT_EQ(read.address, 12345);
  EXPECT_EQ(ObjectHeader().classId, 0);
  EXPECT_EQ(ObjectHeader().address, 0);
}

// StringSize counts the 4-byte length plus the text's bytes. So abc gives 4 + 3 = 7, the empty
// text gives 4, and null gives 5 because it is stored as one zero byte.
TEST(StoredStringSize, KnownAnswers) {
  EXPECT_EQ(StoredObject::StringSize(nullptr), 5);
  EXPECT_EQ(StoredObject::StringSize(""), 4);
  EXPECT_EQ(StoredObject::StringSize("abc"), 7);
  EXPECT_EQ(StoredObject::StringSize("\xC3\xA9"), 6);  // bytes, not characters
}

// One string case: the text to write, the bytes expected in the file, and the prefix of what
// ReadString returns.
struct StringCase {
  const char* text;
  Bytes image;
  // What ReadString gives back, and how many bytes of it are known.
  Bytes readBack;
};

TEST_F(StoredObjectTest, StoredStringsImagesAndReadBack) {
  // Each read-back image ends with the terminator ReadString adds. For null that gives two zeros:
  // the stored zero byte plus the terminator.
  const StringCase cases[] = {
      {"abc", {3, 0, 0, 0, 'a', 'b', 'c'}, {'a', 'b', 'c', 0}},
      {nullptr, {1, 0, 0, 0, 0}, {0, 0}},  // two zero bytes, not null
      {"", {0, 0, 0, 0}, {0}},
  };
  TestRecord record(&db);
  const int at = 40;  // start of the static area
  for (const StringCase& c : cases) {
    SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
    ASSERT_EQ(record.WriteString(c.text, at), DB_ERR_NONE);
    // The test reads the file from disk, so writes still buffered in the DatabaseFile must be
    // flushed first.
    ASSERT_EQ(db.GetDataFile()->Flush(), DB_ERR_NONE);
    const Bytes file = ReadFileBytes(dataName);
    EXPECT_EQ(Bytes(file.begin() + at, file.begin() + at + c.image.size()),
              c.image);

    std::unique_ptr<char[]> text = record.ReadString(at);
    ASSERT_NE(text, nullptr);
    for (std::size_t i = 0; i < c.readBack.size(); ++i)
      EXPECT_EQ(static_cast<unsigned char>(text[i]), c.readBack[i]) << i;
  }
}

TEST_F(StoredObjectTest, StringsRunOneAfterAnotherAtTheCurrentAddress) {
  TestRecord record(&db);
  const char* texts[] = {"flour", nullptr, "", "b\xC3\xA9sam"};
  ASSERT_EQ(record.WriteString(texts[0], 40), DB_ERR_NONE);
  for (int i = 1; i < 4; ++i)
    ASSERT_EQ(record.WriteString(texts[i], DB_CURRENT_ADDRESS), DB_ERR_NONE);

  // Each string moves the position on by its StringSize: 40 + 9 + 5 + 4 + 10 = 68 for flour, null,
  // the empty text and the six-byte last text.
  int offset = 40;
  for (const char* t : texts) offset += StoredObject::StringSize(t);
  EXPECT_EQ(db.GetDataFile()->Tell(), offset);

  const Bytes before = ReadFileBytes(dataName);
  std::unique_ptr<char[]> read[4];
  read[0] = record.ReadString(40);
  // Each read continues from where the previous one ended, mirroring the writes.
  for (int i = 1; i < 4; ++i) read[i] = record.ReadString(DB_CURRENT_ADDRESS);
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(read[i], nullptr) << i;
    EXPECT_STREQ(read[i].get(), texts[i] != nullptr ? texts[i] : "") << i;
  }

  // Writing back what was read gives the same bytes, except that a null
  // text comes back as an empty one.
  ASSERT_EQ(record.WriteString(read[0].get(), 40), DB_ERR_NONE);
  // Here nullptr is written again instead of read[1]. read[1] is empty and would be stored as
  // length 0 rather than as one zero byte.
  ASSERT_EQ(record.WriteString(nullptr, DB_CURRENT_ADDRESS), DB_ERR_NONE);
  for (int i = 2; i < 4; ++i)
    ASSERT_EQ(record.WriteString(read[i].get(), DB_CURRENT_ADDRESS),
              DB_ERR_NONE);
  EXPECT_EQ(ReadFileBytes(dataName), before);
}

TEST_F(StoredObjectTest, ReadStringRefusesALengthPastTheEndOfTheFile) {
  TestRecord record(&db);
  const int size = 40 + kStaticArea;  // a new file holds no block
  const int at = size - 10;           // 6 bytes follow the length word
  struct {
    std::uint32_t length;
    bool readable;
  } cases[] = {{6, true}, {7, false}, {0x7FFFFFFF, false}, {0xFFFFFFFF, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    Bytes word(4);
    PutLE32(word, 0, c.length);
    ASSERT_EQ(db.GetDataFile()->Write(word.data(), 4, at, 1, 1), DB_ERR_NONE);
    // The error is cleared before each read, so the code checked belongs to this case alone.
    db.SetDataFileError(DB_ERR_NONE);
    std::unique_ptr<char[]> text = record.ReadString(at);
    EXPECT_EQ(text != nullptr, c.readable);
    EXPECT_EQ(db.GetDataFileError(), c.readable ? DB_ERR_NONE : DB_ERR_CORRUPT);
  }
  // The length words were all written inside the file, so its size is unchanged.
  EXPECT_EQ(static_cast<int>(DatabaseFile::SizeOf(dataName.c_str())), size);
  // A length word that cannot be read at all.
  EXPECT_EQ(record.ReadString(size - 2), nullptr);
  // Only two bytes remain at size - 2, so reading the four-byte word fails with DB_ERR_READ rather
  // than DB_ERR_CORRUPT.
  EXPECT_EQ(db.GetDataFileError(), DB_ERR_READ);
}

TEST_F(StoredObjectTest, StoreOnlyIfAbsentWritesNothingForAKnownKey) {
  StoreRecord("milk", 1);
  const Bytes before = ReadFileBytes(dataName);

  TestRecord again(&db, "milk", 9);
  // Store(1) finds the key already in slot 0 and reports success without writing, so the file
  // stays byte for byte the same.
  EXPECT_EQ(again.Store(1), 1);
  EXPECT_EQ(again.writes, 0);
  EXPECT_EQ(ReadFileBytes(dataName), before);

  // Without onlyIfAbsent Write runs whatever exists; here the key is a
  // duplicate, so the write fails and says why.
  TestRecord forced(&db, "milk", 9);
  EXPECT_EQ(forced.Store(0), 0);
  EXPECT_EQ(forced.writes, 1);
  // Store(0) never looks the key up first; it goes straight to the write.
  EXPECT_EQ(forced.finds, 0);
  EXPECT_EQ(db.GetIndexError(0), DB_ERR_DUPLICATE);
}

TEST_F(StoredObjectTest, FindReadAtRereadAndDelete) {
  const Int32LE milk = StoreRecord("milk", 2);
  const Int32LE eggs = StoreRecord("eggs", 12);
  ASSERT_NE(milk, eggs);

  TestRecord probe(&db, "eggs");
  ASSERT_EQ(probe.Exists(), 1);
  EXPECT_EQ(probe.GetAddress(), eggs);
  EXPECT_EQ(probe.Count(), 0);  // Find sets the address only
  ASSERT_EQ(probe.Reread(), 1);
  EXPECT_EQ(probe.Count(), 12);

  TestRecord reader(&db);
  // ReadAt loads the object at a known address, filling in both its fields and its address.
  ASSERT_EQ(reader.ReadAt(milk), 1);
  EXPECT_EQ(reader.GetAddress(), milk);
  EXPECT_STREQ(reader.Name(), "milk");
  EXPECT_EQ(reader.Count(), 2);

  TestKey key("milk", 0, 0), scratch;
  // FindKey looks the key up in slot 0 and copies the stored entry over it, which gives the key
  // the address and class id of milk.
  ASSERT_EQ(reader.FindKey(key, scratch, 0, 1), 1);
  EXPECT_EQ(key.Data().address, milk);  // the stored entry was copied in
  EXPECT_EQ(key.Data().classId, kTestClassId);

  // Delete removes both the object and its key, leaving only eggs in the index.
  ASSERT_EQ(reader.Delete(), 1);
  EXPECT_EQ(TestRecord(&db, "milk").Exists(), 0);
  EXPECT_EQ(db.GetIndex(0)->KeyCount(), 1);
}

TEST_F(StoredObjectTest, DeleteAtMarksTheBlockDeleted) {
  const Int32LE at = StoreRecord("milk", 2);
  TestRecord record(&db);
  ASSERT_EQ(record.DeleteAt(at), 1);
  EXPECT_EQ(record.DeleteAt(at), 0);  // a deleted block cannot go again
  ASSERT_EQ(db.Close(), DB_ERR_NONE);

  const Bytes file = ReadFileBytes(dataName);
  // The block header comes directly before the object, so the block starts
  // DB_BLOCK_HEADER_SIZE_LOCKED bytes earlier; byte 8 of the block holds the delete mark.
  const int block = at - DB_BLOCK_HEADER_SIZE_LOCKED;
  EXPECT_EQ(file[block + 8], 'D');
  EXPECT_EQ(GetLE32(file, 0), static_cast<std::uint32_t>(block));  // list head
}

TEST_F(StoredObjectTest, ReadAtOfAnotherClassFailsAndKeepsTheAddress) {
  const Int32LE milk = StoreRecord("milk", 2);
  TestRecord other(&db, "x", 0, kOtherClassId);
  // An address of 77 is set first so the test can show that the failed ReadAt leaves it alone.
  other.SetAddress(77);
  EXPECT_EQ(other.ReadAt(milk), 0);
  EXPECT_EQ(other.GetAddress(), 77);
  // The class mismatch is recorded on the data file as DB_ERR_WRONG_TYPE.
  EXPECT_EQ(db.GetDataFileError(), DB_ERR_WRONG_TYPE);
}

TEST_F(StoredObjectTest, KeyOperationsOnASlotWithoutATreeChangeNothing) {
  StoreRecord("milk", 2);
  TestRecord record(&db);
  // Only slot 0 holds a tree, so for every slot here, in range or not, AddKey, FindKey and
  // DeleteKey return 0.
  for (int slot : {-1, 1, 254, 255, 1000}) {
    SCOPED_TRACE(slot);
    TestKey key("bread", 5, kTestClassId), scratch;
    EXPECT_EQ(record.AddKey(key, scratch, slot, 1), 0);
    EXPECT_EQ(record.FindKey(key, scratch, slot, 1), 0);
    EXPECT_EQ(record.DeleteKey(key, scratch, slot, 1), 0);
  }
  // The milk key stored at the start is still the only one.
  EXPECT_EQ(db.GetIndex(0)->KeyCount(), 1);
}

TEST_F(StoredObjectTest, AttachRefusesADatabaseWithoutADataFile) {
  ObjectDatabase closed;
  TestRecord record(&db);
  // A failed Attach keeps the database the object was already bound to.
  EXPECT_EQ(record.Attach(nullptr), DB_ERR_NO_DATABASE);
  EXPECT_EQ(record.Attach(&closed), DB_ERR_NO_DATABASE);
  EXPECT_EQ(record.GetDatabase(), &db);

  // Built with a closed database, the object stays unbound. A later Attach to an open one binds it
  // and picks up its use of indexes.
  TestRecord unbound(&closed);
  EXPECT_EQ(unbound.GetDatabase(), nullptr);
  EXPECT_EQ(unbound.Attach(&db), DB_ERR_NONE);
  EXPECT_EQ(unbound.GetDatabase(), &db);
  EXPECT_EQ(unbound.UsingIndexes(), 1);
}

// Every operation of an object without a usable database gives
// DB_ERR_NO_DATABASE, 0 or null, and never reaches the derived class.
void ExpectInert(TestRecord& record) {
  ObjectHeader header;
  TestKey key("milk", 0, 0), scratch;
  // Address 96 is set first so the test can show that ReadAt(128) leaves it unchanged.
  record.SetAddress(96);
  EXPECT_EQ(record.WriteObjectHeader(header, 96), DB_ERR_NO_DATABASE);
  EXPECT_EQ(record.ReadObjectHeader(header, 96), DB_ERR_NO_DATABASE);
  EXPECT_EQ(record.WriteString("abc", 96), DB_ERR_NO_DATABASE);
  EXPECT_EQ(record.ReadString(96), nullptr);
  EXPECT_EQ(record.Store(0), 0);
  EXPECT_EQ(record.Store(1), 0);
  EXPECT_EQ(record.DeleteAt(96), 0);
  EXPECT_EQ(record.AddKey(key, scratch, 0, 1), 0);
  EXPECT_EQ(record.FindKey(key, scratch, 0, 1), 0);
  EXPECT_EQ(record.DeleteKey(key, scratch, 0, 1), 0);
  EXPECT_EQ(record.ReadAt(128), 0);
  EXPECT_EQ(record.GetAddress(), 96);
  EXPECT_EQ(record.Reread(), 0);
  EXPECT_EQ(record.Exists(), 0);
  EXPECT_EQ(record.UsingIndexes(), 0);
  // The counters show that no call reached TestRecord's own read, write or find code.
  EXPECT_EQ(record.reads + record.writes + record.finds, 0);
}

TEST(StoredObjectWithoutDatabase, DefaultMadeObjectIsInert) {
  TestRecord record;
  EXPECT_EQ(record.GetDatabase(), nullptr);
  EXPECT_EQ(record.GetAddress(), 0);
  ExpectInert(record);
}

TEST(StoredObjectWithoutDatabase, ObjectWhoseAttachFailedIsInert) {
  ObjectDatabase neverOpened;
  // The constructor's Attach fails on a database that never opened, so the object stays unbound.
  TestRecord record(&neverOpened, "milk");
  EXPECT_EQ(record.GetDatabase(), nullptr);
  ExpectInert(record);
}

TEST_F(StoredObjectTest, ObjectOfAClosedDatabaseIsInert) {
  TestRecord record(&db, "milk");
  // Closing db after the object was bound is enough to make the object inert.
  ASSERT_EQ(db.Close(), DB_ERR_NONE);
  ExpectInert(record);
}

}  // namespace
