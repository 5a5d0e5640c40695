// The private folders a backup stages its pair in, and what a killed
// backup leaves of them.
//
// A backup writes each file of the pair in its own hidden folder beside
// the target (a mkdtemp name from TemporaryTemplateBeside) and holds an
// flock on that folder from before anything is put in it until it is
// removed. A folder of that name, of this user, whose lock is free and
// which holds nothing but the backup's own files is therefore the leftover
// of a backup that was killed; the next backup to that folder removes it.
// Anything else (other content, an empty folder that may be a backup just
// starting, a folder another backup holds, a file system without flock) is
// left alone.

#ifndef QUILLCART_APP_OPS_BACKUP_LEFTOVERS_H_
#define QUILLCART_APP_OPS_BACKUP_LEFTOVERS_H_

#include <string>

// The files a staging folder can hold: the two files of the pair and the
// earlier index set aside while the pair is put in place.
inline constexpr char STAGED_DATA_NAME[] = "backup.qdb";
inline constexpr char STAGED_INDEX_NAME[] = "backup.qix";
inline constexpr char SET_ASIDE_NAME[] = "earlier";

// The running backup's hold on its staging folder.
class StagingClaim {
 public:
  StagingClaim() = default;
  StagingClaim(const StagingClaim&) = delete;
  StagingClaim& operator=(const StagingClaim&) = delete;
  ~StagingClaim() { Release(); }

  // Locks the folder, waiting while a clean-up looks into it (briefly).
  // Without flock support the folder stays unclaimed: no clean-up on that
  // file system can tell it from a leftover, so none removes it. False
  // when the folder cannot be opened (nothing may be put in it then).
  bool Take(const std::string& folder);
  void Release();

 private:
  int descriptor_ = -1;
};

// Removes the leftover staging folders in folder.
void RemoveBackupLeftovers(const std::string& folder);

#endif  // QUILLCART_APP_OPS_BACKUP_LEFTOVERS_H_
