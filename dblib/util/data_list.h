// DataList is a doubly linked list of untyped data pointers. The list owns
// its nodes and makes and destroys them through virtual functions, so a
// derived list can use node classes of its own. It does not own the data
// pointers, except where a node class holds its element itself
// (StringListNode): such a node frees its element with it, and removing it
// hands back null instead of a pointer into the freed node.
//
// Linking:
//   - An unlinked node keeps its old next and prev; only linking sets them.
//   - Linking into an empty list makes the node the only one, with null
//     links. A null anchor means the head (LinkBefore) or the tail
//     (LinkAfter).
//   - Moving a node before or after itself does nothing.
//
// A list derived from DataList that overrides DestroyNode must empty itself
// in its own destructor: by the time ~DataList runs, only the base's
// DestroyNode is reachable.

#ifndef QUILLCART_DBLIB_UTIL_DATA_LIST_H_
#define QUILLCART_DBLIB_UTIL_DATA_LIST_H_

#include "dblib/util/dyn_string.h"

class DataListNode {
 public:
  explicit DataListNode(void* element) : data(element) {}
  DataListNode(const DataListNode&) = delete;
  DataListNode& operator=(const DataListNode&) = delete;
  virtual ~DataListNode() = default;

  // True when data points at an element the node holds and frees itself.
  virtual bool HoldsElement() const { return false; }

  void* data;  // the element
  DataListNode* next = nullptr;  // toward the tail; null at the tail
  DataListNode* prev = nullptr;  // toward the head; null at the head
};

// A node that holds its own copy of a text; data points at that copy.
class StringListNode : public DataListNode {
 public:
  explicit StringListNode(const DynString& source)
      : DataListNode(nullptr), text(source) {
    data = &text;
  }
  bool HoldsElement() const override { return true; }

  DynString text;
};

class DataList {
 public:
  DataList() = default;
  DataList(const DataList&) = delete;
  DataList& operator=(const DataList&) = delete;
  virtual ~DataList();

  // MakeNode (called virtually), then LinkTail. The node, or null when no
  // node could be made (list unchanged).
  virtual DataListNode* AddTail(void* data);
  // Deletes the node; returns its data pointer, or null for a null node or
  // one that held its element.
  virtual void* DestroyNode(DataListNode* node);
  // A new node for the data pointer; null when out of memory.
  virtual DataListNode* MakeNode(void* data);

  int IsEmpty() const { return head_ == nullptr ? 1 : 0; }
  DataListNode* Head() const { return head_; }
  DataListNode* Tail() const { return tail_; }

  DataListNode* AddHead(void* data);
  DataListNode* InsertAfter(DataListNode* at, void* data);
  DataListNode* InsertBefore(DataListNode* at, void* data);

  // Unlink, then DestroyNode (called virtually). The data pointer; null
  // when the list is empty.
  void* RemoveHead();
  void* RemoveTail();
  void* Remove(DataListNode* node);

  // Destroys every node, dropping the data pointers.
  void Clear();
  // Destroys every node and releases each data pointer it hands back with
  // std::free, without running a destructor.
  // REQUIRES: the elements were allocated with std::malloc.
  void ClearAndDelete();

  void MoveToHead(DataListNode* node);
  void MoveToTail(DataListNode* node);
  void MoveBefore(DataListNode* at, DataListNode* node);
  void MoveAfter(DataListNode* at, DataListNode* node);

  // REQUIRES: node is in this list (Unlink) or in no list (the Link forms).
  void Unlink(DataListNode* node);
  void LinkBefore(DataListNode* at, DataListNode* node);
  void LinkAfter(DataListNode* at, DataListNode* node);
  void LinkHead(DataListNode* node) { LinkBefore(head_, node); }
  void LinkTail(DataListNode* node) { LinkAfter(tail_, node); }

 private:
  DataListNode* head_ = nullptr;
  DataListNode* tail_ = nullptr;
};

#endif  // QUILLCART_DBLIB_UTIL_DATA_LIST_H_
