/*
 * Nodes are made and freed with non-throwing allocation, and linked and unlinked through the
 * list_links helpers working on head and tail. They are popped from either end, each pop freeing
 * its node and returning its value, and Clear pops from the back until the list is empty.
 */
#include "dblib/index/address_list.h"

#include <new>

#include "dblib/util/list_links.h"

AddressList::~AddressList() { Clear(); }

void AddressList::Reset() {
  head = nullptr;
  tail = nullptr;
}

AddressListNode* AddressList::MakeNode(Int32LE value) {
  AddressListNode* node = new (std::nothrow) AddressListNode;
  if (node != nullptr) node->value = value;
  return node;
}

Int32LE AddressList::FreeNode(AddressListNode* node) {
  if (node == nullptr) return 0;
  const Int32LE value = node->value;
  delete node;
  return value;
}

void AddressList::InsertBefore(AddressListNode* at, AddressListNode* node) {
  list_links::LinkBefore(head, tail, at, node);
}

void AddressList::InsertAfter(AddressListNode* at, AddressListNode* node) {
  list_links::LinkAfter(head, tail, at, node);
}

void AddressList::Unlink(AddressListNode* node) {
  if (node == nullptr || head == nullptr) return;
  list_links::Unlink(head, tail, node);
  // Clearing the links lets the node be linked again or freed on its own.
  node->next = node->prev = nullptr;
}

AddressListNode* AddressList::PushFront(Int32LE value) {
  AddressListNode* node = MakeNode(value);
  if (node != nullptr) InsertBefore(head, node);
  return node;
}

AddressListNode* AddressList::PushBack(Int32LE value) {
  AddressListNode* node = MakeNode(value);
  if (node != nullptr) InsertAfter(tail, node);
  return node;
}

Int32LE AddressList::PopFront() {
  // An empty list gives 0, the same as a stored address of 0.
  if (head == nullptr) return 0;
  AddressListNode* node = head;
  Unlink(node);
  return FreeNode(node);
}

Int32LE AddressList::PopBack() {
  if (tail == nullptr) return 0;
  AddressListNode* node = tail;
  Unlink(node);
  return FreeNode(node);
}

void AddressList::Clear() {
  while (tail != nullptr) PopBack();
  head = tail = nullptr;
}
