/*
 * Carries out the steps of saving through POSIX calls and turns failures into text that names the
 * path. Read, Write and Flush go through OpenRegular, which hands over a descriptor only for a
 * regular file and leaves errno set for its caller when it refuses. Disk and Named run the same
 * code and differ only in followLinks_, which decides whether a link is refused or followed, and
 * whether Write makes a new file or truncates the one in place.
 */
#include "platform/io/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>

namespace {

// Reads errno, so it must run before close or any other call that may change it. It returns false
// so that callers can return its result directly.
bool Fail(std::string& error, const std::string& what, const std::string& path) {
  error = what + " " + path + ": " + std::strerror(errno);
  return false;
}

// Retries a call that a signal interrupted.
template <class F>
auto Retry(F f) {
  decltype(f()) r;
  do r = f();
  while (r == -1 && errno == EINTR);
  return r;
}

}  // namespace

FileSystem& FileSystem::Disk() {
  static PosixFileSystem disk;
  return disk;
}

FileSystem& FileSystem::Named() {
  static PosixFileSystem disk(true);
  return disk;
}

int PosixFileSystem::OpenRegular(const std::string& path, int flags, bool followLinks, std::string& error, int mode) {
  // Opening a pipe without O_NONBLOCK waits for the other end, for ever.
  flags |= O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
  int fd = Retry([&] { return ::open(path.c_str(), flags, mode); });
  if (fd < 0) {
    // The lstat below may change errno, so open's value is kept and put back: Read tells Missing
    // from Failed by it.
    const int saved = errno;
    struct stat st {};
    if (saved == ELOOP && !followLinks) {
      error = "not a regular file: " + path + " (a symbolic link)";
    } else if (saved != ENOENT && ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
      // A folder, or a pipe with no reader (ENXIO), in the file's place.
      error = "not a regular file: " + path;
    } else {
      Fail(error, (flags & O_CREAT) ? "cannot create" : "cannot open", path);
    }
    errno = saved;
    return -1;
  }
  // Asks the descriptor, not the path, so the answer is about the file that was opened, even if
  // the name now belongs to another.
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int saved = errno;
    Fail(error, "cannot look at", path);
    ::close(fd);
    errno = saved;
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "not a regular file: " + path;
    ::close(fd);
    // No call failed here, so errno is set by hand; a leftover ENOENT would make Read report
    // Missing for something that exists.
    errno = EINVAL;
    return -1;
  }
  return fd;
}

FileSystem::ReadResult PosixFileSystem::Read(const std::string& path, std::size_t limit) {
  ReadResult result;
  int fd = OpenRegular(path, O_RDONLY, followLinks_, result.error);
  if (fd < 0) {
    result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    return result;
  }
  struct stat st {};
  ::fstat(fd, &st);
  // A file of exactly limit bytes passes. The status stays at its default, Failed.
  if (std::uintmax_t(st.st_size) > limit) {
    result.error = path + " is " + std::to_string(st.st_size) + " bytes, more than " + std::to_string(limit);
    ::close(fd);
    return result;
  }
  if (st.st_size > 0) result.data.reserve(std::size_t(st.st_size));
  char buffer[16384];
  for (;;) {
    // Checked before each read, so at most one buffer beyond the limit is held. With a limit of
    // 100, a first read may bring 16384 bytes, and the next round stops.
    if (result.data.size() > limit) {
      // It grew while being read.
      result.error = path + " is more than " + std::to_string(limit) + " bytes";
      result.data.clear();
      ::close(fd);
      return result;
    }
    ssize_t n = Retry([&] { return ::read(fd, buffer, sizeof buffer); });
    if (n < 0) {
      Fail(result.error, "cannot read", path);
      ::close(fd);
      result.data.clear();
      return result;
    }
    if (n == 0) break;
    result.data.append(buffer, std::size_t(n));
  }
  ::close(fd);
  result.status = ReadStatus::Ok;
  return result;
}

bool PosixFileSystem::Exists(const std::string& path) {
  struct stat st {};
  // lstat looks at the name itself, so a link counts as existing even when its target is gone.
  return ::lstat(path.c_str(), &st) == 0;
}

bool PosixFileSystem::Write(const std::string& path, std::string_view data, std::string& error) {
  int fd;
  if (followLinks_) {
    fd = OpenRegular(path, O_WRONLY | O_CREAT | O_TRUNC, true, error);
  } else {
    // A file of its own: whatever lies at the name (a stale temporary file,
    // a pipe, a link to somewhere else) goes first, and a new file is made.
    if (!Remove(path, error)) return false;
    // O_EXCL makes this fail if something took the name after Remove, instead of writing into it.
    fd = OpenRegular(path, O_WRONLY | O_CREAT | O_EXCL, false, error);
  }
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = Retry([&] { return ::write(fd, data.data() + done, data.size() - done); });
    if (n < 0) {
      Fail(error, "cannot write", path);
      ::close(fd);
      return false;
    }
    // write may take less than it was offered: if it takes 4 of 10 bytes, the next round offers 6
    // from offset 4. Empty data skips the loop and leaves an empty file.
    done += std::size_t(n);
  }
  // Some file systems report a failed write only at close, so its result counts too.
  if (::close(fd) != 0) return Fail(error, "cannot close", path);
  return true;
}

bool PosixFileSystem::Flush(const std::string& path, std::string& error) {
  int fd = OpenRegular(path, O_RDONLY, followLinks_, error);
  if (fd < 0) return false;
  bool ok = Retry([&] { return ::fsync(fd); }) == 0;
  if (!ok) Fail(error, "cannot flush", path);
  ::close(fd);
  return ok;
}

bool PosixFileSystem::Link(const std::string& from, const std::string& to, std::string& error) {
  if (::link(from.c_str(), to.c_str()) != 0) return Fail(error, "cannot link " + from + " as", to);
  return true;
}

bool PosixFileSystem::Rename(const std::string& from, const std::string& to, std::string& error) {
  if (::rename(from.c_str(), to.c_str()) != 0) return Fail(error, "cannot rename " + from + " to", to);
  return true;
}

bool PosixFileSystem::FlushFolder(const std::string& folder, std::string& error) {
  int fd = Retry([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return Fail(error, "cannot open folder", folder);
  // Some file systems cannot flush a folder; their renames are as safe as they get.
  bool ok = Retry([&] { return ::fsync(fd); }) == 0 || errno == EINVAL || errno == ENOTSUP;
  if (!ok) Fail(error, "cannot flush folder", folder);
  ::close(fd);
  return ok;
}

bool PosixFileSystem::Remove(const std::string& path, std::string& error) {
  // unlink refuses a folder, so a folder at the path is an error here and also makes a Write that
  // replaces files fail.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Fail(error, "cannot remove", path);
  return true;
}
