// DisplayList is the run's one list of item addresses, with its cursor.
//
// A search fills it, the printout and the export walk it, and the display
// dialog browses it entry by entry. The entries are Int32LE object addresses
// in a ValueList, in name order (every fill walks the name index). They
// belong to the database that was open when the list was filled, so the list
// is emptied when another database is opened or created.
//
// Each entry may carry the name its item had when it was listed. An address
// alone does not say which item it held: the block of a deleted item is
// reused by the next one added. With the name, an entry whose address now
// holds another item is known to be gone (app/ops/display_browse.h).
//
// The cursor has three states:
//   none      designates nothing: at start, after a move past either end and
//             after a count;
//   detached  designated an entry that the list has since dropped (emptied,
//             refilled or that entry removed): it designates no entry until
//             a move to the first or last entry sets it again;
//   at entry  designates one entry of the list.
// Entries are only ever freed through this class, which detaches the cursor
// first, so the cursor never designates a freed node. A saved cursor (the
// display dialog's Print and Export put it back afterwards) carries the
// list's generation, and is put back as detached when an entry was dropped
// in between.

#ifndef QUILLCART_APP_OPS_DISPLAY_LIST_H_
#define QUILLCART_APP_OPS_DISPLAY_LIST_H_

#include <cstdint>
#include <string>
#include <unordered_map>

#include "dblib/types/int32le.h"
#include "dblib/util/value_list.h"

enum class CursorState { kNone, kDetached, kAtEntry };

class DisplayList {
 public:
  class SavedCursor {
   private:
    friend class DisplayList;
    CursorState state = CursorState::kNone;
    const ValueListNode* node = nullptr;
    uint64_t generation = 0;
  };

  DisplayList() = default;
  DisplayList(const DisplayList&) = delete;
  DisplayList& operator=(const DisplayList&) = delete;
  ~DisplayList() = default;

  // ---- Entries -------------------------------------------------------

  bool IsEmpty() const { return list_.IsEmpty() != 0; }
  // Frees every entry; a cursor at an entry becomes detached.
  void Clear();
  // Appends an address; false when out of memory (nothing changed).
  bool Append(Int32LE address);
  // Appends an address with its item's name.
  bool Append(Int32LE address, const std::string& name);
  // The name the entry of that address was listed with (or renamed to
  // since); null when there is no such entry or it has no name.
  const std::string* ListedName(Int32LE address) const;
  // The item at address, called oldName, is now called newName. Only the
  // entry listed under oldName (ignoring case) is renamed: an entry of an
  // item deleted since, whose block the renamed item took over, stays gone.
  void RenameEntry(Int32LE address, const std::string& oldName, const std::string& newName);
  // For walking from the head along next and from the tail along prev.
  const ValueListNode* Head() const { return list_.Head(); }
  const ValueListNode* Tail() const { return list_.Tail(); }

  // ---- Cursor ----------------------------------------------------------

  CursorState cursorState() const { return state_; }
  bool AtEntry() const { return state_ == CursorState::kAtEntry; }
  // The entry the cursor designates, or null.
  const ValueListNode* CursorEntry() const { return AtEntry() ? node_ : nullptr; }
  // REQUIRES: AtEntry().
  Int32LE CursorValue() const;

  // To the first / last entry; none when the list is empty. True when the
  // cursor is at an entry afterwards.
  bool MoveFirst();
  bool MoveLast();
  // From an entry to the next / previous one; none past the end. A cursor
  // that is none or detached stays as it is. True when at an entry afterwards.
  bool MoveNext();
  bool MovePrev();
  // The cursor designates nothing.
  void ResetCursor();

  // Removes the entry at the cursor; the cursor moves to the entry after
  // it, or becomes none when it was the last. False (nothing removed) when
  // the cursor is at no entry.
  bool RemoveAtCursor();

  SavedCursor SaveCursor() const;
  // Puts a saved cursor back; detached when an entry was dropped since it
  // was saved and it designated one.
  void RestoreCursor(const SavedCursor& saved);

 private:
  // The cursor, if at an entry, becomes detached; saved cursors go stale.
  void DropEntries();

  ValueList list_;
  // Names by address (a fill lists each address once).
  std::unordered_map<int32_t, std::string> names_;
  CursorState state_ = CursorState::kNone;
  ValueListNode* node_ = nullptr;  // meaningful only at an entry
  uint64_t generation_ = 0;        // counts the drops of entries
};

// The one display list of the run (emptied at exit).
extern DisplayList displayList;

#endif  // QUILLCART_APP_OPS_DISPLAY_LIST_H_
