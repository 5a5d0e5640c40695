/*
 * Implements the display list as a ValueList of addresses, a map from address to listed name, and
 * a cursor with a generation counter. Clear and RemoveAtCursor free entries only after
 * DropEntries, which detaches an at-entry cursor and raises the generation. Cursors saved before
 * that point are therefore restored as detached instead of pointing at a freed node.
 */
#include "app/ops/display_list.h"

#include <cassert>
#include <new>

#include "dblib/util/string_routines.h"

DisplayList displayList;

void DisplayList::DropEntries() {
  // Only an at-entry cursor becomes detached; a cursor that is none stays none.
  if (state_ == CursorState::kAtEntry) state_ = CursorState::kDetached;
  node_ = nullptr;
  ++generation_;
}

void DisplayList::Clear() {
  DropEntries();
  list_.Clear();
  names_.clear();
}

bool DisplayList::Append(Int32LE address) { return list_.AddTail(address) != nullptr; }

bool DisplayList::Append(Int32LE address, const std::string& name) {
  try {
    // operator[] overwrites any name already stored for the same address.
    names_[address] = name;
  } catch (const std::bad_alloc&) {
    return false;
  }
  // When AddTail fails, the name just stored is erased again, so the map holds no name for an
  // address that was never appended.
  if (Append(address)) return true;
  names_.erase(address);
  return false;
}

const std::string* DisplayList::ListedName(Int32LE address) const {
  const auto it = names_.find(address);
  return it != names_.end() ? &it->second : nullptr;
}

void DisplayList::RenameEntry(Int32LE address, const std::string& oldName,
                              const std::string& newName) {
  const auto it = names_.find(address);
  // The rename applies only while the stored name still matches oldName, ignoring case.
  if (it == names_.end() || CompareNoCase(it->second.c_str(), oldName.c_str()) != 0) return;
  try {
    it->second = newName;
  } catch (const std::bad_alloc&) {
    names_.erase(it);  // no name rather than a wrong one
  }
}

Int32LE DisplayList::CursorValue() const {
  assert(AtEntry());
  return node_->value;
}

bool DisplayList::MoveFirst() {
  node_ = list_.Head();
  state_ = node_ != nullptr ? CursorState::kAtEntry : CursorState::kNone;
  return AtEntry();
}

bool DisplayList::MoveLast() {
  node_ = list_.Tail();
  state_ = node_ != nullptr ? CursorState::kAtEntry : CursorState::kNone;
  return AtEntry();
}

bool DisplayList::MoveNext() {
  if (!AtEntry()) return false;
  node_ = node_->next;
  if (node_ == nullptr) state_ = CursorState::kNone;
  return AtEntry();
}

bool DisplayList::MovePrev() {
  if (!AtEntry()) return false;
  node_ = node_->prev;
  if (node_ == nullptr) state_ = CursorState::kNone;
  return AtEntry();
}

void DisplayList::ResetCursor() {
  state_ = CursorState::kNone;
  node_ = nullptr;
}

bool DisplayList::RemoveAtCursor() {
  if (!AtEntry()) return false;
  ValueListNode* doomed = node_;
  // The next node is taken before Remove unlinks and frees the doomed one.
  ValueListNode* after = doomed->next;
  names_.erase(doomed->value);
  // DropEntries raises the generation before the cursor is set again at 464, so the new position
  // is current but every earlier saved cursor is stale.
  DropEntries();
  list_.Remove(doomed);
  node_ = after;
  state_ = after != nullptr ? CursorState::kAtEntry : CursorState::kNone;
  return true;
}

DisplayList::SavedCursor DisplayList::SaveCursor() const {
  SavedCursor saved;
  saved.state = state_;
  saved.node = node_;
  saved.generation = generation_;
  return saved;
}

void DisplayList::RestoreCursor(const SavedCursor& saved) {
  // A none or detached cursor comes back as it was, with no node.
  if (saved.state != CursorState::kAtEntry) {
    state_ = saved.state;
    node_ = nullptr;
    return;
  }
  // Any drop marks the cursor stale, even one of a different entry: if the cursor was saved at A
  // and B is removed later, it comes back detached.
  if (saved.generation != generation_) {
    state_ = CursorState::kDetached;
    node_ = nullptr;
    return;
  }
  // Invariant: no entry was freed since the save, so the node is still ours.
  state_ = CursorState::kAtEntry;
  node_ = const_cast<ValueListNode*>(saved.node);
}
