#include "platform/io/FolderLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sys/file.h>

#include "platform/io/FileStore.h"
#include "platform/io/FileSystem.h"

FolderLock::Result FolderLock::Take(const std::string& folder, std::string& error) {
  const std::string path = folder + "/" + kName;
  // Left open for the rest of the process: closing it would let go of the lock.
  int fd = PosixFileSystem::OpenRegular(path, O_RDWR | O_CREAT, false, error);
  if (fd < 0 && error.rfind("not a regular file", 0) == 0) {
    std::string why;
    if (!FileStore().KeepAside(path, why)) {
      error = "cannot lock the data folder " + folder + ": " + error + " that cannot be moved aside (" + why + ")";
      return Result::Failed;
    }
    fd = PosixFileSystem::OpenRegular(path, O_RDWR | O_CREAT, false, error);
  }
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // A folder that cannot be written: a lock file already there can still be
    // locked for reading; without one there is nothing to guard.
    const std::string readOnly = "the data folder " + folder + " cannot be written (" + std::strerror(errno) + ")";
    std::string ignored;
    fd = PosixFileSystem::OpenRegular(path, O_RDONLY, false, ignored);
    error = readOnly;
    if (fd < 0) return Result::ReadOnly;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      ::close(fd);
      error = "the data folder " + folder + " is in use by another game";
      return Result::InUse;
    }
    return Result::ReadOnly;
  }
  if (fd < 0) {
    error = "cannot lock the data folder " + folder + ": " + error;
    return Result::Failed;
  }
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r == 0) {
    // A lock file that takes writes in a folder that does not (a folder of
    // mode 555 for anyone but root, a read-only mount).
    if (::access(folder.c_str(), W_OK) != 0) {
      error = "the data folder " + folder + " cannot be written (" + std::strerror(errno) + ")";
      return Result::ReadOnly;
    }
    return Result::Taken;
  }
  const bool inUse = errno == EWOULDBLOCK;
  error = inUse ? "the data folder " + folder + " is in use by another game"
                : "cannot lock the data folder " + folder + ": " + std::strerror(errno);
  ::close(fd);
  return inUse ? Result::InUse : Result::Failed;
}
