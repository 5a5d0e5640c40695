// Merge: adds the items of another database's data file to the open one.
//
// The other data file is read block by block, without its index, so the
// items of a database whose index is missing or damaged are recovered too.
// Its names come from the chosen file as a database name does
// (DatabaseBaseName): "lists/shop.old.qdb" reads lists/shop.qdb. Nothing is
// ever created or written there: a data file that does not exist is a failed
// open.
//
// An item whose name is new is added (and its grid row inserted). For a name
// already stored the user chooses through Feedback().AskChoice:
//
//   answer  text                                    effect
//   0       "Update this entry"                     the stored item takes the other's fields
//   1       "Skip this entry"                       a status line, nothing changed
//   2       "Update all entries without prompting"  as 0, for this and every later duplicate
//   3       "Quit this merge"                       stops, with the totals
//   -1      (the question's Cancel)                 passed over silently
//
// An update that finds every field equal changes nothing on disk but counts
// as updated. Progress, cancel and results go through Feedback(); the status
// lines and messages are the merge's own texts.

#ifndef QUILLCART_APP_OPS_MERGE_DATABASE_H_
#define QUILLCART_APP_OPS_MERGE_DATABASE_H_

#include <wx/arrstr.h>
#include <wx/string.h>

enum class MergeChoice { kUpdate = 0, kSkip = 1, kUpdateAll = 2, kQuit = 3 };

// The four texts of the duplicate question, in answer order.
wxArrayString MergeChoiceTexts();

// How a merge ended.
enum class MergeEnd {
  kComplete,
  kNotOpened,  // the other data file could not be opened (or does not exist)
  kNoBlocks,   // it holds no block
  kCancelled,  // Cancel in the progress monitor, confirmed
  kQuit,       // "Quit this merge"
  kFailed,     // a read or write failed part way
};

struct MergeCounts {
  int merged = 0;
  int updated = 0;
};

// Merges the database named by chosenPath into the open one (which must be
// open and writable). counts, when given, receives the totals.
MergeEnd MergeDatabaseFrom(const wxString& chosenPath, MergeCounts* counts = nullptr);

#endif  // QUILLCART_APP_OPS_MERGE_DATABASE_H_
