// ValueList is a doubly linked list of Int32LE values (object addresses),
// held by copy in plain nodes that the list owns and frees, at the latest
// in its destructor. Callers walk it directly from Head() along next and
// from Tail() along prev.
//
// Linking follows DataList: an unlinked node keeps its old links, linking
// into an empty list clears them, and a null anchor means the tail.

#ifndef QUILLCART_DBLIB_UTIL_VALUE_LIST_H_
#define QUILLCART_DBLIB_UTIL_VALUE_LIST_H_

#include "dblib/types/int32le.h"

struct ValueListNode {
  explicit ValueListNode(Int32LE v) : value(v) {}

  Int32LE value;
  ValueListNode* next = nullptr;  // toward the tail; null at the tail
  ValueListNode* prev = nullptr;  // toward the head; null at the head
};

class ValueList {
 public:
  ValueList() = default;
  ValueList(const ValueList&) = delete;
  ValueList& operator=(const ValueList&) = delete;
  ~ValueList() { Clear(); }

  int IsEmpty() const { return head_ == nullptr ? 1 : 0; }
  ValueListNode* Head() const { return head_; }
  ValueListNode* Tail() const { return tail_; }

  // A new unlinked node holding a copy of value; null when out of memory.
  static ValueListNode* MakeNode(Int32LE value);
  // The new node, or null when out of memory (list unchanged).
  ValueListNode* AddTail(Int32LE value);
  // REQUIRES: node is in no list.
  void LinkAfter(ValueListNode* at, ValueListNode* node);
  // REQUIRES: node is in this list.
  void Unlink(ValueListNode* node);
  // Copies the node's value out and deletes it: 1; 0 for a null node.
  // REQUIRES: node is unlinked.
  static int FreeNode(ValueListNode* node, Int32LE& value);
  // 1 with the tail's value in value; 0 when empty (value untouched).
  int RemoveTail(Int32LE& value);
  // 1; 0 when the list is empty or the node is null.
  int Remove(ValueListNode* node);
  void Clear();

 private:
  ValueListNode* head_ = nullptr;
  ValueListNode* tail_ = nullptr;
};

#endif  // QUILLCART_DBLIB_UTIL_VALUE_LIST_H_
