// OpenMarker: the mark that a database is open for writing.
//
// A small empty file beside the data file (its name with ".open" appended),
// made when the database opens for writing and removed when it closes
// cleanly. One left behind by a holder that is gone (the data file's lock
// was free) means the last run ended without closing the database: its
// index may have lost keys and is checked against the data file before it
// is trusted. Normal writes never touch the marker.
//
// The marker's content is the list of blocks of failed adds that could not
// be removed (FailedAdds), one a line: the decimal object address, a blank
// and the block's print as eight hexadecimal digits. The run after a crash
// removes them before it rebuilds the index instead of bringing the items
// back, each only while its bytes still give the print. Empty when there
// are none.
//
// The marker is only ever a regular file of this program: it is made,
// written, cut and removed without following a link, and a name that is a
// link or no regular file is left as it is (it then counts as no marker,
// and Place fails).

#ifndef QUILLCART_APP_STATE_OPEN_MARKER_H_
#define QUILLCART_APP_STATE_OPEN_MARKER_H_

#include <string>
#include <vector>

#include "app/model/failed_adds.h"

// What a marker's name adds to its data file's name.
inline constexpr char OPEN_MARKER_END[] = ".open";

class OpenMarker {
 public:
  OpenMarker() = default;
  OpenMarker(const OpenMarker&) = delete;
  OpenMarker& operator=(const OpenMarker&) = delete;

  // The marker's name for a data file.
  static std::string NameFor(const std::string& dataPath);
  // The data file a marker's name stands for; "" when path is no marker's
  // name.
  static std::string DataPathOf(const std::string& markerPath);
  // Whether a marker for the data file exists (a regular file).
  static bool Present(const std::string& dataPath);

  // Makes the marker (kept, with its list, when it is already there) and
  // syncs its folder, so that it survives a crash; false when it cannot be
  // made.
  bool Place(const std::string& dataPath);
  // Removes the marker placed (nothing when none was).
  void Remove();
  // Forgets the marker without removing it: the next open checks the index.
  void Leave() { path_.clear(); }

  // Writes the list of kept blocks into the marker placed (nothing when none
  // was); false when it could not be written.
  bool Record(const std::vector<FailedBlock>& blocks);
  // The blocks recorded in the marker of a data file; lines that are not an
  // address and a print are passed over.
  static std::vector<FailedBlock> Recorded(const std::string& dataPath);
  // Whether this run placed the marker (and so owns it).
  bool Placed() const { return !path_.empty(); }

 private:
  std::string path_;
};

#endif  // QUILLCART_APP_STATE_OPEN_MARKER_H_
