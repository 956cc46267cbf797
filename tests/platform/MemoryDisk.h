#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/FileSystem.h"

// A disk in memory for tests, one folder deep, that remembers what a power
// cut would leave: a file's content as of its last flush and the folder's
// names as of its last folder flush. A test can stop it at any call (as if
// the process died or the power went there) or make any calls fail.
//
// A power cut either loses everything since the last folder flush (Power), or
// (Scattered) keeps any part of it: each name change (a new file, a link, a
// rename, a removal) since the last folder flush, and each unflushed write,
// survives or not on its own, as the bits of a mask say.
class MemoryDisk : public FileSystem {
 public:
  // Thrown by the call chosen with StopAt.
  struct Stopped {};
  enum class Crash { Process, Power, Scattered };

  // Call number `step` (from 1) throws Stopped before doing anything.
  void StopAt(int step) { stopAt_ = step; }
  // Call number `step` fails with "no space left" before doing anything.
  void FailAt(int step) { FailFrom(step, 1); }
  // Calls `step` to `step + count - 1` fail so.
  void FailFrom(int step, int count) {
    failAt_ = step;
    failCount_ = count;
  }
  int calls() const { return calls_; }

  // What is left after the crash: a dead process loses nothing that was
  // done; a power cut loses unflushed names and tears unflushed contents,
  // all of them or (Scattered) those whose bit of `survivors` is clear: bit i
  // for the i-th of the Unsettled() changes, name changes first, in order.
  void AfterCrash(Crash crash, std::uint64_t survivors = 0);
  // How many changes a power cut now could keep or lose.
  int Unsettled() const;

  // A file as it would be after a clean shutdown: written, flushed, named.
  void Put(const std::string& path, const std::string& data);
  std::optional<std::string> Get(const std::string& path) const;
  std::vector<std::string> Names() const;
  // Every content that arrived at `path` through a rename, in order.
  std::vector<std::string> Arrivals(const std::string& path) const;

  ReadResult Read(const std::string& path, std::size_t limit) override;
  bool Exists(const std::string& path) override;
  bool Write(const std::string& path, std::string_view data, std::string& error) override;
  bool Flush(const std::string& path, std::string& error) override;
  bool Link(const std::string& from, const std::string& to, std::string& error) override;
  bool Rename(const std::string& from, const std::string& to, std::string& error) override;
  bool FlushFolder(const std::string& folder, std::string& error) override;
  bool Remove(const std::string& path, std::string& error) override;

  // Makes Flush take this long, so that writes pile up behind it.
  int flushMicroseconds = 0;
  bool linksWork = true;

 private:
  struct Inode {
    std::string data;
    std::string flushed;
    bool dirty = false;
  };
  using Names_ = std::map<std::string, std::shared_ptr<Inode>>;
  // A change of names since the last folder flush: `to` now names the inode
  // (and, for a rename, `from` no longer), or `from` is removed.
  struct NameChange {
    std::string from, to;
    std::shared_ptr<Inode> inode;
  };
  // The unflushed contents, in a fixed order.
  std::vector<std::shared_ptr<Inode>> DirtyInodes() const;

  // Counts the call; false (with error) if it is the one to fail.
  bool Step(std::string& error);

  mutable std::mutex mutex_;
  Names_ names_;
  Names_ durableNames_;
  std::vector<NameChange> changes_;
  std::map<std::string, std::vector<std::string>> arrivals_;
  int calls_ = 0;
  int stopAt_ = 0;
  int failAt_ = 0;
  int failCount_ = 0;
};
