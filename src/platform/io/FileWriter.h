#pragma once

#include <chrono>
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
// A batch that fails stays: its files are tried again, joined with whatever
// was committed since (so that no later file lands without the ones it goes
// with), after a wait that doubles from kFirstRetry up to kLastRetry, and at
// once on Flush.
//
// With a thread of its own the game never waits for the disk; without one
// (a platform without threads) Commit replaces the files at once.
//
// Flush() commits and waits until everything written so far is on the disk,
// or until a try made for it has failed; destroying the writer flushes it,
// and what still fails then is lost (and logged).
class FileWriter {
 public:
  enum class Threading { Own, None };
  explicit FileWriter(FileStore store = FileStore(), Threading threading = Threading::Own);
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  static constexpr std::chrono::milliseconds kFirstRetry{250};
  static constexpr std::chrono::milliseconds kLastRetry{8000};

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
    long queued = 0;          // calls to Write
    long written = 0;         // files replaced
    long superseded = 0;      // contents dropped for a newer one of the same file
    long failed = 0;          // files of failed tries (each try logged)
    long batches = 0;         // batches replaced
    bool lastFailed = false;  // the latest try failed: its files wait to be tried again
    long waiting = 0;         // files that wait after a failed try
    std::string lastError;    // why a try failed last
  };
  Counts counts();

 private:
  using Batch = std::map<std::string, std::string>;
  using Clock = std::chrono::steady_clock;
  void Run();
  // Tries the pending batch; the lock is held on entry and on return.
  void Replace(std::unique_lock<std::mutex>& lock);
  // Moves the open batch into the pending one; false if it was empty. The
  // lock is held.
  bool TakeOpen();
  // Whether the pending batch may be tried now.
  bool Due() const;

  FileStore store_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  Batch open_;     // written since the last commit
  Batch pending_;  // committed, not yet on the disk (failed files included)
  bool busy_ = false;
  bool held_ = false;
  bool stopping_ = false;
  long tries_ = 0;
  long forcedTries_ = 0;  // tries up to this number wait out no back-off (a flush asked for them)
  Clock::time_point retryAt_{};
  std::chrono::milliseconds retryWait_ = kFirstRetry;
  Counts counts_;
  std::thread thread_;
};
