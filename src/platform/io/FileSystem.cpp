/*
 * Carries out the file steps that saving needs with POSIX calls, one step per method. Failures
 * come back as a false result or a Failed status, with a text built from errno. Write leaves the
 * data in the system's cache; Flush and FlushFolder open the file or folder again and wait for the
 * disk, so a caller that needs durability has to call them itself.
 */
#include "platform/io/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

// Reads errno, so it must run before close or another call that could change it. It returns false
// so that callers can return its result directly.
bool Fail(std::string& error, const std::string& what, const std::string& path) {
  error = what + " " + path + ": " + std::strerror(errno);
  return false;
}

// Retries a call that a signal interrupted.
template <class F>
auto Retry(F f) {
  // Fits calls that report failure as -1 with errno set; other errors go straight back to the
  // caller.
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

FileSystem::ReadResult PosixFileSystem::Read(const std::string& path, std::size_t limit) {
  ReadResult result;
  // Opening a pipe without O_NONBLOCK waits for a writer, for ever.
  int fd = Retry([&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
  if (fd < 0) {
    result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    Fail(result.error, "cannot open", path);
    return result;
  }
  struct stat st {};
  // The status starts as Failed, so the early returns below only need to set the error text.
  if (::fstat(fd, &st) != 0) {
    Fail(result.error, "cannot look at", path);
    ::close(fd);
    return result;
  }
  // Checked on the open descriptor rather than the path, so the answer is about the very file that
  // will be read.
  if (!S_ISREG(st.st_mode)) {
    result.error = "not a regular file: " + path;
    ::close(fd);
    return result;
  }
  if (std::uintmax_t(st.st_size) > limit) {
    result.error = path + " is " + std::to_string(st.st_size) + " bytes, more than " + std::to_string(limit);
    ::close(fd);
    return result;
  }
  if (st.st_size > 0) result.data.reserve(std::size_t(st.st_size));
  char buffer[16384];
  for (;;) {
    // Checked after each append, so the data passes the limit by at most one buffer before reading
    // stops. With kNoLimit this is never true.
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
    // Zero bytes means the end of the file; only from here does the read count as Ok.
    if (n == 0) break;
    result.data.append(buffer, std::size_t(n));
  }
  ::close(fd);
  result.status = ReadStatus::Ok;
  return result;
}

bool PosixFileSystem::Exists(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a symbolic link whose target is gone still exists here.
  return ::lstat(path.c_str(), &st) == 0;
}

bool PosixFileSystem::Write(const std::string& path, std::string_view data, std::string& error) {
  int fd = Retry([&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); });
  if (fd < 0) return Fail(error, "cannot create", path);
  std::size_t done = 0;
  // A write may take only part of the data: if 6 of 10 bytes went out, the next call starts at
  // byte 6. Empty data leaves an empty file.
  while (done < data.size()) {
    ssize_t n = Retry([&] { return ::write(fd, data.data() + done, data.size() - done); });
    if (n < 0) {
      Fail(error, "cannot write", path);
      ::close(fd);
      return false;
    }
    done += std::size_t(n);
  }
  // Some file systems report a failed write only at close, so its result counts as well.
  if (::close(fd) != 0) return Fail(error, "cannot close", path);
  return true;
}

bool PosixFileSystem::Flush(const std::string& path, std::string& error) {
  int fd = Retry([&] { return ::open(path.c_str(), O_WRONLY | O_CLOEXEC); });
  if (fd < 0) return Fail(error, "cannot open", path);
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
  // A file already gone is the wanted result, so clean-up code can call this without checking
  // first.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Fail(error, "cannot remove", path);
  return true;
}
