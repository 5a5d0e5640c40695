// The two files a chosen file name stands for.
//
// A database is named by its base name, the chosen path cut at the first "."
// of its file-name part (DatabaseBaseName): "lists/shop.old.qdb" and
// "lists/shop" both name lists/shop.qdb and lists/shop.qix, while a dotted
// folder ("my.lists/shop.qdb") stays whole.

#ifndef QUILLCART_APP_OPS_DATABASE_PAIR_H_
#define QUILLCART_APP_OPS_DATABASE_PAIR_H_

#include <wx/string.h>

struct DatabasePair {
  wxString dataName;   // base + the data extension
  wxString indexName;  // base + the index extension
};

DatabasePair DerivedDatabasePair(const wxString& chosenPath);

// The question before a command (New Database, Backup) replaces an existing
// pair: REPLACE_DATABASE_TEXT, the data file's name, REPLACE_DATABASE_TEXT2.
wxString ReplacePairQuestion(const DatabasePair& pair);

// True when the pair may be replaced: neither file exists, or the save
// dialog has already asked about the data file itself (it is the chosen file
// and existed), or the user answers Yes to ReplacePairQuestion
// (Feedback().AskYesNo).
bool ConfirmReplacingPair(const wxString& chosenPath, const DatabasePair& pair);

#endif  // QUILLCART_APP_OPS_DATABASE_PAIR_H_
