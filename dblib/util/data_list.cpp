/*
 * Implements DataList's node handling. Each add makes a node through the virtual MakeNode and
 * links it. Each removal unlinks the node and gives it to the virtual DestroyNode, which returns
 * the data pointer unless the node held its element. head_ and tail_ are the only state; they are
 * passed by reference to the list_links functions, which keep both ends current.
 */
#include "dblib/util/data_list.h"

#include <cstdlib>
#include <new>

#include "dblib/util/list_links.h"

DataList::~DataList() { Clear(); }

DataListNode* DataList::MakeNode(void* data) {
  return new (std::nothrow) DataListNode(data);
}

void* DataList::DestroyNode(DataListNode* node) {
  if (node == nullptr) return nullptr;
  // The pointer is read before delete. A node that held its element returns null, because data
  // pointed inside the node.
  void* data = node->HoldsElement() ? nullptr : node->data;
  delete node;
  return data;
}

DataListNode* DataList::AddTail(void* data) {
  DataListNode* node = MakeNode(data);
  // When MakeNode returns null, the list is left unchanged.
  if (node != nullptr) LinkTail(node);
  return node;
}

DataListNode* DataList::AddHead(void* data) {
  DataListNode* node = MakeNode(data);
  if (node != nullptr) LinkHead(node);
  return node;
}

DataListNode* DataList::InsertAfter(DataListNode* at, void* data) {
  DataListNode* node = MakeNode(data);
  if (node != nullptr) LinkAfter(at, node);
  return node;
}

DataListNode* DataList::InsertBefore(DataListNode* at, void* data) {
  DataListNode* node = MakeNode(data);
  if (node != nullptr) LinkBefore(at, node);
  return node;
}

void* DataList::RemoveHead() {
  if (head_ == nullptr) return nullptr;
  DataListNode* node = head_;
  Unlink(node);
  return DestroyNode(node);
}

void* DataList::RemoveTail() {
  if (tail_ == nullptr) return nullptr;
  DataListNode* node = tail_;
  Unlink(node);
  return DestroyNode(node);
}

void* DataList::Remove(DataListNode* node) {
  // A null node, or any node while the list is empty, returns null and leaves the list unchanged.
  if (head_ == nullptr || node == nullptr) return nullptr;
  Unlink(node);
  return DestroyNode(node);
}

void DataList::Clear() {
  while (head_ != nullptr) RemoveTail();
  head_ = tail_ = nullptr;
}

void DataList::ClearAndDelete() {
  while (head_ != nullptr) std::free(RemoveTail());
  head_ = tail_ = nullptr;
}

void DataList::MoveToHead(DataListNode* node) {
  if (node == nullptr || node == head_) return;
  Unlink(node);
  LinkHead(node);
}

void DataList::MoveToTail(DataListNode* node) {
  if (node == nullptr || node == tail_) return;
  Unlink(node);
  LinkTail(node);
}

void DataList::MoveBefore(DataListNode* at, DataListNode* node) {
  // The guard matters because the node would otherwise be unlinked and then used as its own
  // anchor.
  if (node == nullptr || node == at) return;
  Unlink(node);
  LinkBefore(at, node);
}

void DataList::MoveAfter(DataListNode* at, DataListNode* node) {
  if (node == nullptr || node == at) return;
  Unlink(node);
  LinkAfter(at, node);
}

void DataList::Unlink(DataListNode* node) {
  // head_ and tail_ are passed by reference so that list_links can move either end.
  list_links::Unlink(head_, tail_, node);
}

void DataList::LinkBefore(DataListNode* at, DataListNode* node) {
  list_links::LinkBefore(head_, tail_, at, node);
}

void DataList::LinkAfter(DataListNode* at, DataListNode* node) {
  list_links::LinkAfter(head_, tail_, at, node);
}
