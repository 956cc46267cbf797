#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "platform/io/FileStore.h"

// Replaces files on a thread of its own, so that the game thread never waits
// for the disk. Only the newest content of each file waits: a file queued
// again before it was written is written once, with the newer content. Each
// file's contents reach the disk in the order they were queued; a file queued
// while it is being written is written again afterwards.
//
// Flush() waits until everything queued so far is on the disk; destroying the
// writer flushes it.
class FileWriter {
 public:
  explicit FileWriter(FileStore store = FileStore());
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  void Write(const std::string& path, std::string content);
  void Flush();
  // While held, writes only wait (and newer contents replace older ones);
  // Release, Flush or destruction lets them go.
  void Hold();
  void Release();

  struct Counts {
    long queued = 0;      // calls to Write
    long written = 0;     // replacements done
    long superseded = 0;  // contents dropped for a newer one of the same file
    long failed = 0;      // replacements that failed (logged)
  };
  Counts counts();

 private:
  void Run();

  FileStore store_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::string> order_;
  std::unordered_map<std::string, std::string> pending_;
  bool busy_ = false;
  bool held_ = false;
  bool stopping_ = false;
  Counts counts_;
  std::thread thread_;
};
