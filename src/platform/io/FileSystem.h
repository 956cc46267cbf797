#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The few file operations that saving is made of, one call per step, so that
// a test can stand in for the disk and fail or stop at any step.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  enum class ReadStatus { Ok, Missing, Failed };
  struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::string data;
    std::string error;
  };

  static constexpr std::size_t kNoLimit = std::size_t(-1);
  // Reads a regular file whole; anything else (a folder, a pipe, a device, on
  // the data folder's disk a symbolic link) and a file of more than `limit`
  // bytes fail without being read or waited on.
  virtual ReadResult Read(const std::string& path, std::size_t limit) = 0;
  virtual bool Exists(const std::string& path) = 0;
  // Writes data into a new file, replacing what was at `path` (a stale file, a
  // pipe, a link: never what a link points to); it is not yet on the disk.
  virtual bool Write(const std::string& path, std::string_view data, std::string& error) = 0;
  // Waits until the file's content is on the disk.
  virtual bool Flush(const std::string& path, std::string& error) = 0;
  // A second name for the same file; fails if `to` exists.
  virtual bool Link(const std::string& from, const std::string& to, std::string& error) = 0;
  // Atomically puts `from` in the place of `to`, replacing it.
  virtual bool Rename(const std::string& from, const std::string& to, std::string& error) = 0;
  // Waits until the folder's entries (new names, renames, removals) are on the disk.
  virtual bool FlushFolder(const std::string& folder, std::string& error) = 0;
  // Removing a file that is not there succeeds.
  virtual bool Remove(const std::string& path, std::string& error) = 0;

  // The real disk, as the data folder uses it: no call follows a symbolic
  // link, waits on a pipe or writes into anything but a file of its own.
  static FileSystem& Disk();
  // The real disk for files a person names (a script, a dump): links are
  // followed and a file written is truncated in place, but only regular files
  // are read or written.
  static FileSystem& Named();
};

// The disk through POSIX calls.
class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(bool followLinks = false) : followLinks_(followLinks) {}
  ReadResult Read(const std::string& path, std::size_t limit) override;
  bool Exists(const std::string& path) override;
  bool Write(const std::string& path, std::string_view data, std::string& error) override;
  bool Flush(const std::string& path, std::string& error) override;
  bool Link(const std::string& from, const std::string& to, std::string& error) override;
  bool Rename(const std::string& from, const std::string& to, std::string& error) override;
  bool FlushFolder(const std::string& folder, std::string& error) override;
  bool Remove(const std::string& path, std::string& error) override;

  // Opens a regular file without waiting (a pipe, a device, a folder, and
  // unless links are followed a symbolic link, are refused): a file
  // descriptor, or -1 with error set. `flags` adds to O_NONBLOCK|O_CLOEXEC.
  static int OpenRegular(const std::string& path, int flags, bool followLinks, std::string& error, int mode = 0644);

 private:
  bool followLinks_;
};
