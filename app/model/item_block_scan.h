// A walk over the blocks of a data file that visits every live object of one
// class. The item's scans (finding without an index, comparing and rebuilding
// the index) use it. Nothing read from the file is trusted: a block whose
// check word is wrong, or whose length is smaller than a block header, is a
// damaged stretch and the walk moves on by one byte; a block too short to
// hold the object it claims is passed over. Every step moves forward, so the
// walk always ends.

#ifndef QUILLCART_APP_MODEL_ITEM_BLOCK_SCAN_H_
#define QUILLCART_APP_MODEL_ITEM_BLOCK_SCAN_H_

#include <functional>

#include "dblib/types/int32le.h"

class DatabaseFile;

enum class ScanStep { kContinue, kStop };
enum class ScanResult {
  kEnd,      // every block was visited
  kStopped,  // the visitor asked to stop
  kFailed,   // a read failed or the visitor failed; the file's code says why
};

// Which read made a scan fail.
enum class ScanFailure { kNone, kBlockHeader, kObjectHeader };

// Calls visit(objectAddress) for every block with status 'N' whose object
// header holds classId and which is at least objectSize bytes long. A visitor
// that fails returns kStop after storing its reason; the caller tells the two
// apart itself. A data file without blocks ends at once with kEnd. When
// failure is given it is set to the read that failed (kNone otherwise).
// When atPosition is given it runs at every block position, the one at the
// end included, before the end is tested; its kStop stops the scan there.
ScanResult ScanObjects(DatabaseFile* file, int classId, int objectSize,
                       const std::function<ScanStep(Int32LE)>& visit,
                       ScanFailure* failure = nullptr,
                       const std::function<ScanStep()>& atPosition = nullptr);

#endif  // QUILLCART_APP_MODEL_ITEM_BLOCK_SCAN_H_
