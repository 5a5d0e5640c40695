/*
 * Builds the case-insensitive folder one step at a time: it checks for root, /dev/fuse and the
 * ntfs-3g tools, makes a sparse image, formats it and mounts it. The first step that fails records
 * its reason in why_, and the later steps are not tried. So mounted_ is true only when every step
 * worked, and only then does the destructor unmount.
 */
#include "support/case_insensitive_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  // An embedded quote becomes '\'', which closes the quote, adds an escaped quote and reopens it,
  // so it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

bool Run(const std::string& command) {
  // The output is discarded; std::system returns 0 only when the shell exited with status 0.
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// A sparse file of 8 MiB, room enough for the file system and a few files.
bool MakeEmptyImage(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (descriptor < 0) return false;
  // 8 << 20 is 8 MiB; ftruncate extends the file without writing its blocks.
  const bool sized = ::ftruncate(descriptor, 8 << 20) == 0;
  // The descriptor is closed even when sizing failed.
  return ::close(descriptor) == 0 && sized;
}

}  // namespace

CaseInsensitiveFolder::CaseInsensitiveFolder(const std::string& inside)
    : path_(inside + "/stick") {
  const std::string image = inside + "/stick.img";
  if (::geteuid() != 0) {
    why_ = "mounting an image needs the superuser";
  } else if (::access("/dev/fuse", R_OK | W_OK) != 0) {
    why_ = "no /dev/fuse to mount through";
  } else if (!Run("command -v mkntfs && command -v lowntfs-3g")) {
    why_ = "the ntfs-3g tools (mkntfs, lowntfs-3g) are not installed";
  } else if (!MakeEmptyImage(image)) {
    why_ = "cannot make the image file";
  } else if (!Run("mkntfs -q -F -f " + Quoted(image))) {
    why_ = "mkntfs could not format the image";
  } else if (::mkdir(path_.c_str(), 0700) != 0) {
    why_ = "cannot make the mount point";
  } else if (!Run("lowntfs-3g -o ignore_case " + Quoted(image) + " " + Quoted(path_))) {
    why_ = "lowntfs-3g could not mount the image (FUSE not usable here?)";
  } else {
    mounted_ = true;
  }
}

CaseInsensitiveFolder::~CaseInsensitiveFolder() {
  if (!mounted_) return;
  // Detached lazily when something still has a file open there, so the
  // test's folder can go all the same.
  if (!Run("umount " + Quoted(path_))) Run("umount -l " + Quoted(path_));
}
