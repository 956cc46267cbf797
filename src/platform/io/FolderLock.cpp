#include "platform/io/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool FolderLock::Take(const std::string& folder, std::string& error) {
  const std::string path = folder + "/" + kName;
  // Left open for the rest of the process: closing it would let go of the lock.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot lock the data folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r == 0) return true;
  error = errno == EWOULDBLOCK ? "the data folder " + folder + " is in use by another game"
                               : "cannot lock the data folder " + folder + ": " + std::strerror(errno);
  ::close(fd);
  return false;
}
