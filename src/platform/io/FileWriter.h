#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/io/FileStore.h"

// Replaces files in batches: every file written between two commits (the
// game commits once a frame) is replaced together, all or none. Only the
// newest content of each file waits: a file written again before it reached
// the disk is written once, with the newer content. Batches reach the disk in
// the order they were committed; batches waiting behind a slow disk are
// joined into one, which is as whole as each of them.
//
// With a thread of its own the game never waits for the disk; without one
// (a platform without threads) Commit replaces the files at once.
//
// Flush() commits and waits until everything written so far is on the disk;
// destroying the writer flushes it.
class FileWriter {
 public:
  enum class Threading { Own, None };
  explicit FileWriter(FileStore store = FileStore(), Threading threading = Threading::Own);
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Joins the open batch.
  void Write(const std::string& path, std::string content);
  // Closes the open batch: its files go to the disk together.
  void Commit();
  void Flush();
  // While held, batches only wait (and newer contents replace older ones);
  // Release, Flush or destruction lets them go.
  void Hold();
  void Release();

  struct Counts {
    long queued = 0;      // calls to Write
    long written = 0;     // files replaced
    long superseded = 0;  // contents dropped for a newer one of the same file
    long failed = 0;      // files whose batch failed (logged)
    long batches = 0;     // batches replaced
    bool lastFailed = false;  // the latest batch failed
    std::string lastError;    // why a batch failed last
  };
  Counts counts();

 private:
  using Batch = std::map<std::string, std::string>;
  void Run();
  // Replaces one batch; the lock is held on entry and on return.
  void Replace(Batch batch, std::unique_lock<std::mutex>& lock);

  FileStore store_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  Batch open_;     // written since the last commit
  Batch pending_;  // committed, not yet taken to the disk
  bool busy_ = false;
  bool held_ = false;
  bool stopping_ = false;
  Counts counts_;
  std::thread thread_;
};
