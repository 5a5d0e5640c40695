/*
 * Builds the status-window blocks for a database's data file and for index slot 0, using only what
 * the file objects hold in memory, and appends them through Feedback. Both blocks share FileLines,
 * which accepts a null file, so a missing data file or a closed slot prints an empty name and
 * "Closed Read/Only ".
 */
#include "app/ops/database_stats.h"

#include "app/state/file_path.h"
#include "app/state/operation_feedback.h"
#include "dblib/engine/database_file.h"
#include "dblib/index/index_tree.h"
#include "dblib/objects/object_database.h"

namespace {

// "File Name: ..." and "File Status: ..." of one file (null: none).
wxString FileLines(const DatabaseFile* file) {
  // A null file counts as closed and read-only; a nonzero IsOpen or IsWritable counts as true.
  const bool open = file != nullptr && file->IsOpen() != 0;
  const bool writable = file != nullptr && file->IsWritable() != 0;
  wxString text = "File Name: ";
  // With no name, the line stays "File Name: " followed only by the newline.
  if (file != nullptr && file->GetFileName() != nullptr) {
    text += FilePathFromBytes(file->GetFileName());
  }
  text += "\n";
  text += "File Status: ";
  text += open ? "Open " : "Closed ";
  text += writable ? "Read/Write " : "Read/Only ";
  text += "\n";
  return text;
}

}  // namespace

wxString DataFileStatsText(const ObjectDatabase& db) {
  wxString text = "\n";
  text += "----- Data file statistics -----\n";
  text += FileLines(db.GetDataFile());
  return text;
}

wxString IndexFileStatsText(const ObjectDatabase& db) {
  const IndexTree* tree = db.GetIndex(0);
  wxString text = "\n";
  text += "----- Index file statistics -----\n";
  text += FileLines(tree != nullptr ? tree->GetFile() : nullptr);
  text += "Number of entries: ";
  // A missing slot 0 reports 0 entries; otherwise the count is written as an int.
  text << (tree != nullptr ? static_cast<int>(tree->KeyCount()) : 0);
  text += "\n";
  return text;
}

void WriteDataFileStats(const ObjectDatabase* db) {
  // A null database writes nothing, not even the heading.
  if (db != nullptr) Feedback().StatusText(DataFileStatsText(*db));
}

void WriteIndexFileStats(const ObjectDatabase* db) {
  if (db != nullptr) Feedback().StatusText(IndexFileStatsText(*db));
}
