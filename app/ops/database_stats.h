// The statistics of a database's two files, as File > Database Stats writes
// them to the status window. Nothing is read from the files: the texts come
// from what the file objects hold in memory.
//
// Data file block:
//   "\n" "----- Data file statistics -----\n"
//   "File Name: " name "\n" "File Status: " open rw "\n"
// Index file block (index slot 0):
//   "\n" "----- Index file statistics -----\n"
//   "File Name: " name "\n" "File Status: " open rw "\n"
//   "Number of entries: " keys "\n"
//
// open is "Open " or "Closed ", rw "Read/Write " or "Read/Only " (each ends
// in a blank, so the status line does too); keys is the key count held in
// memory. A file that does not exist (no data file, a closed slot 0) is
// listed with an empty name as "Closed Read/Only " with 0 entries.

#ifndef QUILLCART_APP_OPS_DATABASE_STATS_H_
#define QUILLCART_APP_OPS_DATABASE_STATS_H_

#include <wx/string.h>

class ObjectDatabase;

wxString DataFileStatsText(const ObjectDatabase& db);
wxString IndexFileStatsText(const ObjectDatabase& db);

// Append the blocks to the status window (Feedback().StatusText); nothing
// for a null db.
void WriteDataFileStats(const ObjectDatabase* db);
void WriteIndexFileStats(const ObjectDatabase* db);

#endif  // QUILLCART_APP_OPS_DATABASE_STATS_H_
