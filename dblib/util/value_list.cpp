/*
 * Manages ValueList nodes, leaving all pointer surgery to list_links on head_ and tail_. Removal
 * is always done in two steps, Unlink and then FreeNode, so a node is out of the chain before it
 * is deleted. Clear repeats RemoveTail until the list is empty.
 */
#include "dblib/util/value_list.h"

#include <new>

#include "dblib/util/list_links.h"

ValueListNode* ValueList::MakeNode(Int32LE value) {
  return new (std::nothrow) ValueListNode(value);
}

ValueListNode* ValueList::AddTail(Int32LE value) {
  ValueListNode* node = MakeNode(value);
  // On an empty list tail_ is null, and list_links links the node as the only one.
  if (node != nullptr) LinkAfter(tail_, node);
  return node;
}

void ValueList::LinkAfter(ValueListNode* at, ValueListNode* node) {
  list_links::LinkAfter(head_, tail_, at, node);
}

void ValueList::Unlink(ValueListNode* node) {
  list_links::Unlink(head_, tail_, node);
}

int ValueList::FreeNode(ValueListNode* node, Int32LE& value) {
  if (node == nullptr) return 0;
  // The value is copied out before the delete, since the node's memory is gone afterwards.
  value = node->value;
  delete node;
  return 1;
}

int ValueList::RemoveTail(Int32LE& value) {
  if (tail_ == nullptr) return 0;
  ValueListNode* node = tail_;
  Unlink(node);
  return FreeNode(node, value);
}

int ValueList::Remove(ValueListNode* node) {
  if (head_ == nullptr || node == nullptr) return 0;
  Unlink(node);
  // The removed value isn't needed here, so it goes into a local that is then discarded.
  Int32LE scratch;
  return FreeNode(node, scratch);
}

void ValueList::Clear() {
  Int32LE scratch;
  while (tail_ != nullptr) RemoveTail(scratch);
  // The loop has already left both ends null; this line restates that end state.
  head_ = tail_ = nullptr;
}
