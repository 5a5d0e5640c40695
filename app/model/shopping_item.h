// ShoppingItem is the one kind of object the shopping list stores: an item
// name (its identity, unique ignoring case), a brand, a store, a unit price, a
// quantity, a purchase flag and the line total (price times quantity). It is
// a StoredObject: bound to an ObjectDatabase by its constructor, it reads,
// writes, finds and deletes itself in the data file and keeps its ItemKey in
// the tree of index slot 0. Besides whole records it rewrites single fields
// of its stored record in place and scans the data file block by block.
//
// An item is a value object made for one operation; nothing is cached and
// every rewrite goes straight to the file, flushed and verified.
//
// Stored record, at the object address that DatabaseFile::Alloc returns. The
// object is ITEM_OBJECT_SIZE (285) bytes, so in a revision 'C' data file an
// item's block is 28 + 285 + 4 = 317 bytes:
//
//   OFFSET SIZE DESCRIPTION
//   0      4    ObjectHeader classId: Int32LE, ITEM_CLASS_ID (1024)
//   4      4    ObjectHeader address: Int32LE, the object address itself
//   8      64   name: UTF-8 text, NUL, zeros to the end (readers ignore what
//               follows the NUL)
//   72     64   brand: as name
//   136    64   store: as name
//   200    8    price: Float64BE, IEEE-754 double, most significant byte first
//   208    4    quantity: Int32LE
//   212    1    purchaseFlag: 'Y' (0x59) or 'N' (0x4E)
//   213    8    lineTotal: Float64BE
//   221    64   reserved: never written, never read (zeros in a new block,
//               earlier contents in a reused one)

#ifndef QUILLCART_APP_MODEL_SHOPPING_ITEM_H_
#define QUILLCART_APP_MODEL_SHOPPING_ITEM_H_

#include <string>
#include <vector>

#include "app/model/item_constants.h"
#include "dblib/engine/db_errors.h"
#include "dblib/objects/stored_object.h"
#include "dblib/types/float64be.h"
#include "dblib/types/int32le.h"

class DatabaseFile;
class ObjectDatabase;
struct FailedBlock;

// Offsets in the stored object (see the table above).
constexpr int ITEM_OFFSET_NAME = 8;
constexpr int ITEM_OFFSET_BRAND = 72;
constexpr int ITEM_OFFSET_STORE = 136;
constexpr int ITEM_OFFSET_PRICE = 200;
constexpr int ITEM_OFFSET_QUANTITY = 208;
constexpr int ITEM_OFFSET_FLAG = 212;
constexpr int ITEM_OFFSET_LINE_TOTAL = 213;
constexpr int ITEM_OFFSET_RESERVED = 221;
// Bytes of the fields without the object header.
constexpr int ITEM_FIELDS_SIZE = 213;
// Bytes of the object given to DatabaseFile::Alloc: StoredSize + the header.
constexpr int ITEM_OBJECT_SIZE = ITEM_STORED_SIZE + 8;
constexpr char ITEM_FLAG_YES = 'Y';
constexpr char ITEM_FLAG_NO = 'N';
constexpr const char* ITEM_CLASS_NAME = "Class Quillcart";

// The status line when the block of a failed add is still live as the
// database closes and could not be listed for the next open either.
inline constexpr char LEFTOVER_BLOCK_TEXT[] =
    "The failed item could not be removed from the data file; a rebuild of the index would "
    "bring it back.\n";
// The same when the next open of the list will remove it.
inline constexpr char LEFTOVER_LISTED_TEXT[] =
    "The failed item could not be removed from the data file yet; the next open of this "
    "list removes it.\n";

// The status line when a rebuild of the index leaves out the block of a
// failed add that still cannot be removed.
inline constexpr char LEFTOVER_LEFT_OUT_TEXT[] =
    "The failed item could not be removed from the data file; the rebuilt index leaves it "
    "out.\n";

static_assert(ITEM_OFFSET_RESERVED - ITEM_OFFSET_NAME == ITEM_FIELDS_SIZE);
static_assert(ITEM_OBJECT_SIZE == ITEM_OFFSET_RESERVED + 64);

class ShoppingItem : public StoredObject {
 public:
  // Bound to db (which may be null: the item then only holds values).
  explicit ShoppingItem(ObjectDatabase* db);
  ShoppingItem();
  ShoppingItem(const ShoppingItem& other);
  ~ShoppingItem() override;

  // StoredObject.
  // Reads the item at address; DB_ERR_WRONG_TYPE for another class (the item
  // unchanged).
  int Read(Int32LE address) override;
  // Allocates a block, writes the record and adds the key. On a failure after
  // the block was allocated the block is removed again, so no record is left
  // without its key; the result is the failing file's error code.
  int Write() override;
  // Finds the stored item of this name: sets address (and, without indexes,
  // reads the fields). 1 / 0.
  int Find() override;
  // Deletes the stored item of this name: its key first, then the block is
  // marked 'D' (the key is put back if that fails), so no key ever points at
  // a deleted record. 1 / 0.
  int Delete() override;
  int StoredSize() override;

  // 1 when every stored item's name is a key of the slot's index that
  // points at that item's record (a data file without items passes). Keys
  // without items are not looked for; blocks of failed adds that still
  // give their print (FailedAdds::Holds) are no items. 0 also when a read fails: the failing file keeps its code, and a
  // missing key leaves DB_ERR_NOT_FOUND in the tree.
  virtual int CompareIndex(int slot);
  // CompareIndex that also gives the number of stored items it found (0
  // when a read failed).
  int CompareIndexCounting(int slot, long* itemCount);
  // Builds a new index file holding a key for every stored item (blocks of
  // failed adds that still give their print left out); a data file without
  // items gives an empty index. 0 when two names are equal ignoring case, or
  // a read or write fails.
  virtual int RebuildIndex(const char* fileName, int treeCount);
  // Why a rebuild stopped: the name as stored of a second item of one name
  // (else empty), and the failing file's error code (DB_ERR_DUPLICATE for
  // that name).
  struct RebuildFailure {
    std::string duplicateName;
    int error = DB_ERR_NONE;
  };
  // As RebuildIndex; *failure (when given) says why it stopped.
  int RebuildIndex(const char* fileName, int treeCount, RebuildFailure* failure);
  virtual Int32LE ClassId();
  virtual const char* ClassName();

  // In memory. Text is cut to 63 bytes at a character boundary, zero-filled.
  void SetName(const char* text);
  void SetBrand(const char* text);
  void SetStore(const char* text);
  // The three texts, the price and quantity read as numbers (number_text.h),
  // the flag 'Y' for "Y" or "YES" in any case, else 'N'; the line total
  // recomputed.
  void SetFromText(const char* nameText, const char* brandText, const char* storeText,
                   const char* priceText, const char* quantityText, const char* flagText);
  // Copies the seven fields; with withAddress also database and address.
  void CopyFrom(const ShoppingItem& other, int withAddress);
  ShoppingItem& operator=(const ShoppingItem& other);
  // quantity x price.
  double ComputeLineTotal() const;

  // Single stored fields; the address is not checked for the class.
  int ReadLineTotalAt(Int32LE at);
  int ReadFlagAt(Int32LE at);

  // In-place rewrites. With find, the stored item of this name is found and
  // re-read first; without, the item must hold the stored item's address.
  int UpdateName(const char* newName, int find);
  int UpdateBrand(const char* text, int find);
  int UpdateStore(const char* text, int find);
  int UpdatePrice(Float64BE newPrice, int find);
  int UpdateQuantity(Int32LE newQuantity, int find);
  int UpdateFlag(char flag, int find);
  int SetPriceText(const char* text, int find);
  int SetQuantityText(const char* text, int find);
  // Rewrites every field in which other differs, in one write of the stored
  // record (with the key moved first for a new name), so that a failure
  // leaves the stored item as it was; texts that differ only in case are
  // left alone. On a failure the item's fields are not the stored ones:
  // re-read them.
  int ApplyChanges(const ShoppingItem& other);

  // A failed Write whose block could not be removed either leaves the block
  // live without a key; it is kept in the database's FailedAdds (when its
  // owner made one) and removed at the next write to the same database
  // that succeeds. RemoveLeftoverBlocks tries now: every listed block that
  // no longer gives its print is dropped from the list, every one that
  // does and may be removed is removed; it returns how many stay listed.
  static int RemoveLeftoverBlocks(ObjectDatabase* db);

  char name[ITEM_TEXT_SIZE];
  char brand[ITEM_TEXT_SIZE];
  char store[ITEM_TEXT_SIZE];
  Float64BE price;
  Int32LE quantity;
  char purchaseFlag;
  Float64BE lineTotal;

 private:
  // An address that can hold an item: positive (never the "current
  // position" value) and with the whole object below 2^31.
  static bool IsObjectAddress(Int32LE at);
  void ClearFields();
  void EncodeFields(unsigned char* out) const;
  void DecodeFields(const unsigned char* in);
  // Key changes judged by the tree's content rather than by the call's
  // result: an insert or delete whose nodes were written but whose tree
  // header could not be flushed has taken effect all the same. Each returns
  // 1 when, afterwards, the tree holds (resp. no longer holds) the key of
  // keyName that points at `at`.
  int AddItemKey(const char* keyName, Int32LE at);
  int RemoveItemKey(const char* keyName, Int32LE at);
  int HasItemKey(const char* keyName, Int32LE at);
  int FindByIndex();
  int FindByScan();
  int FindAndReread(int find);
  int WriteField(int offset, const void* bytes, int length);
  // The stored fields' bytes as they were before a change, kept to be
  // written back when the change's write fails.
  struct StoredFields {
    explicit StoredFields(const ShoppingItem& item) { item.EncodeFields(bytes); }
    unsigned char bytes[ITEM_FIELDS_SIZE];
  };
  // The stored bytes from object offset `from` up to `to`, from this item's
  // fields, in one flushed and verified write; on a failure the same range
  // of `before` is written back.
  int WriteFields(int from, int to, const StoredFields& before);
  // Moves the key to newField (a stored text field) and writes the fields
  // from the name up to `to`; when the write fails the key is left on the
  // name the record holds.
  int RenameAndWrite(const char* newField, int to, const StoredFields& before);
  static bool LeftoverGone(ObjectDatabase* db, DatabaseFile* file, const FailedBlock& block);
  static void NoteFailedWrite(ObjectDatabase* db);
};

int operator==(const ShoppingItem& a, const ShoppingItem& b);
int operator!=(const ShoppingItem& a, const ShoppingItem& b);
int operator<(const ShoppingItem& a, const ShoppingItem& b);
int operator<=(const ShoppingItem& a, const ShoppingItem& b);
int operator>(const ShoppingItem& a, const ShoppingItem& b);
int operator>=(const ShoppingItem& a, const ShoppingItem& b);

#endif  // QUILLCART_APP_MODEL_SHOPPING_ITEM_H_
