// AddressList is a doubly linked list of 4-byte file addresses. The B-tree
// uses it as the stack of the nodes passed on the way down an insertion or
// a deletion (PushFront, Pop); the other operations complete the list. The
// list owns its nodes; node allocation never throws and reports failure by
// a null result.

#ifndef QUILLCART_DBLIB_INDEX_ADDRESS_LIST_H_
#define QUILLCART_DBLIB_INDEX_ADDRESS_LIST_H_

#include "dblib/types/int32le.h"

struct AddressListNode {
  Int32LE value;
  AddressListNode* next = nullptr;
  AddressListNode* prev = nullptr;
};

class AddressList {
 public:
  AddressList() = default;
  ~AddressList();  // Clear
  AddressList(const AddressList&) = delete;
  AddressList& operator=(const AddressList&) = delete;

  // Forgets the nodes without freeing them.
  void Reset();
  int IsEmpty() const { return head == nullptr; }

  // A new unlinked node holding value; null when memory runs out.
  static AddressListNode* MakeNode(Int32LE value);
  // The node's value, the node destroyed; 0 for null.
  static Int32LE FreeNode(AddressListNode* node);

  // Link node before / after `at` (an empty list takes node as its only
  // node, whatever `at` is).
  void InsertBefore(AddressListNode* at, AddressListNode* node);
  void InsertAfter(AddressListNode* at, AddressListNode* node);
  // Detaches node (which is in this list) without freeing it.
  void Unlink(AddressListNode* node);

  // New node at the head / tail; null when memory runs out.
  AddressListNode* PushFront(Int32LE value);
  AddressListNode* PushBack(Int32LE value);
  // Unlink and free the head (Pop, PopFront, Dequeue) or the tail; 0 for an
  // empty list.
  Int32LE Pop() { return PopFront(); }
  Int32LE PopFront();
  Int32LE Dequeue() { return PopFront(); }
  Int32LE PopBack();
  // Frees every node.
  void Clear();

  AddressListNode* head = nullptr;
  AddressListNode* tail = nullptr;
};

#endif  // QUILLCART_DBLIB_INDEX_ADDRESS_LIST_H_
