// The chain operations shared by DataList and ValueList: any node type
// with next and prev pointers, in a list described by its head and tail.

#ifndef QUILLCART_DBLIB_UTIL_LIST_LINKS_H_
#define QUILLCART_DBLIB_UTIL_LIST_LINKS_H_

namespace list_links {

// Takes node out of the chain. The node keeps its own next and prev.
template <class Node>
void Unlink(Node*& head, Node*& tail, Node* node) {
  if (head == nullptr || node == nullptr) return;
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
}

// Links an unlinked node as the only one of an empty list.
template <class Node>
void LinkAlone(Node*& head, Node*& tail, Node* node) {
  node->next = node->prev = nullptr;
  head = tail = node;
}

// Links node before at; a null at means the head.
template <class Node>
void LinkBefore(Node*& head, Node*& tail, Node* at, Node* node) {
  if (node == nullptr) return;
  if (head == nullptr) {
    LinkAlone(head, tail, node);
  } else if (at == nullptr || at == head) {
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

// Links node after at; a null at means the tail.
template <class Node>
void LinkAfter(Node*& head, Node*& tail, Node* at, Node* node) {
  if (node == nullptr) return;
  if (head == nullptr) {
    LinkAlone(head, tail, node);
  } else if (at == nullptr || at == tail) {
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

}  // namespace list_links

#endif  // QUILLCART_DBLIB_UTIL_LIST_LINKS_H_
