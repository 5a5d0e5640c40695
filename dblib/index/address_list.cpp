#include "dblib/index/address_list.h"

#include <new>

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
  if (head == nullptr) {
    node->prev = node->next = nullptr;
    head = tail = node;
  } else if (at == head) {
    node->prev = nullptr;
    node->next = head;
    head->prev = node;
    head = node;
  } else {
    node->prev = at->prev;
    node->next = at;
    at->prev->next = node;
    at->prev = node;
  }
}

void AddressList::InsertAfter(AddressListNode* at, AddressListNode* node) {
  if (head == nullptr) {
    node->prev = node->next = nullptr;
    head = tail = node;
  } else if (at == tail) {
    node->next = nullptr;
    node->prev = tail;
    tail->next = node;
    tail = node;
  } else {
    node->next = at->next;
    node->prev = at;
    at->next->prev = node;
    at->next = node;
  }
}

void AddressList::Unlink(AddressListNode* node) {
  if (node == nullptr || head == nullptr) return;
  if (head == tail) {
    head = tail = nullptr;
  } else if (node == head) {
    head = node->next;
    head->prev = nullptr;
  } else if (node == tail) {
    tail = node->prev;
    tail->next = nullptr;
  } else {
    node->prev->next = node->next;
    node->next->prev = node->prev;
  }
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
