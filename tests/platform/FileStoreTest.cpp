#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

#include "platform/MemoryDisk.h"
#include "platform/core/WallClock.h"
#include "platform/io/FileStore.h"
#include "support/NativeOnly.h"

namespace {

const std::string kFile = "/data/UDataItem.bin";
const std::string kBackup = kFile + ".bak";

const char* CrashName(MemoryDisk::Crash crash) {
  switch (crash) {
    case MemoryDisk::Crash::Power: return "power cut";
    case MemoryDisk::Crash::Scattered: return "scattered power cut";
    case MemoryDisk::Crash::Process: break;
  }
  return "process killed";
}

// The survivor masks a scattered power cut is tried with when `unsettled`
// changes could each survive or not: all of them while there are few, else a
// fixed spread (every single loss, every single survivor, and random ones).
std::vector<std::uint64_t> SurvivorMasks(int unsettled) {
  std::vector<std::uint64_t> masks;
  if (unsettled <= 9) {
    for (std::uint64_t m = 0; m < (std::uint64_t(1) << unsettled); ++m) masks.push_back(m);
    return masks;
  }
  const std::uint64_t all = unsettled >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << unsettled) - 1;
  for (int i = 0; i < unsettled && i < 64; ++i) {
    masks.push_back(all & ~(std::uint64_t(1) << i));
    masks.push_back(std::uint64_t(1) << i);
  }
  std::uint64_t x = 0x9e3779b97f4a7c15ULL;
  for (int i = 0; i < 256; ++i) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    masks.push_back(x & all);
  }
  return masks;
}

// The survivor masks to try a crash with after `run`: one for a dead process
// or a whole power cut; for a scattered one, those of what `run` leaves
// unsettled on a disk of its own.
std::vector<std::uint64_t> MasksFor(MemoryDisk::Crash crash, const std::function<bool(MemoryDisk&)>& run) {
  if (crash != MemoryDisk::Crash::Scattered) return {0};
  MemoryDisk probe;
  run(probe);
  return SurvivorMasks(probe.Unsettled());
}

// Runs `save` with the disk stopped at call `step`: true if it finished first.
bool FinishesBefore(MemoryDisk& disk, int step, const std::function<void()>& save) {
  disk.StopAt(step);
  try {
    save();
    return true;
  } catch (const MemoryDisk::Stopped&) {
    return false;
  }
}

// Stops a replacement at every one of its calls in turn, with the process
// dying or the power going there, and with or without an old file and backup:
// the file is then always its old or its new content, whole, and the backup
// always an older whole version.
TEST(FileStore, ACrashAtAnyStepLeavesTheOldOrTheNewFileWhole) {
  const std::string older(300, 'a'), old(400, 'b'), fresh(500, 'c');
  struct Start {
    const char* name;
    bool hasFile, hasBackup;
  };
  const Start starts[] = {{"first save", false, false}, {"second save", true, false}, {"later save", true, true}};
  for (const Start& start : starts) {
    for (auto crash : {MemoryDisk::Crash::Process, MemoryDisk::Crash::Power, MemoryDisk::Crash::Scattered}) {
      for (bool links : {true, false}) {
        bool finished = false;
        for (int step = 1; !finished; ++step) {
          // The replacement on a disk as it starts, stopped at `step`.
          auto run = [&](MemoryDisk& disk) {
            disk.linksWork = links;
            if (start.hasFile) disk.Put(kFile, old);
            if (start.hasBackup) disk.Put(kBackup, older);
            return FinishesBefore(disk, step, [&] {
              std::string error;
              EXPECT_TRUE(FileStore(disk).Replace(kFile, fresh, error)) << error;
            });
          };
          for (std::uint64_t mask : MasksFor(crash, run)) {
            SCOPED_TRACE(std::string(start.name) + ", " + CrashName(crash) + " at call " + std::to_string(step) +
                         (links ? "" : ", no hard links") + (mask ? ", survivors " + std::to_string(mask) : ""));
            MemoryDisk disk;
            finished = run(disk);
            disk.AfterCrash(crash, mask);

            std::optional<std::string> file = disk.Get(kFile);
            if (finished) {
              EXPECT_EQ(file, fresh) << "a finished save is on the disk";
            } else if (start.hasFile) {
              ASSERT_TRUE(file) << "the file never goes missing";
              EXPECT_TRUE(*file == old || *file == fresh) << "torn file of " << file->size() << " bytes";
            } else {
              EXPECT_TRUE(!file || *file == fresh) << "torn file of " << file->size() << " bytes";
            }
            if (std::optional<std::string> backup = disk.Get(kBackup)) {
              EXPECT_TRUE((start.hasBackup && *backup == older) || (start.hasFile && *backup == old))
                  << "torn backup of " << backup->size() << " bytes";
            }
            if (finished && start.hasFile) {
              EXPECT_EQ(disk.Get(kBackup), old) << "the previous version is kept";
            }
          }
          ASSERT_LT(step, 40);
        }
      }
    }
  }
}

TEST(FileStore, AFailedStepKeepsTheOldFileAndSaysSo) {
  const std::string old = "old content", fresh = "new content";
  for (int step = 1;; ++step) {
    SCOPED_TRACE("call " + std::to_string(step) + " fails");
    MemoryDisk disk;
    disk.Put(kFile, old);
    FileStore store(disk);
    disk.FailAt(step);
    std::string error;
    bool ok = store.Replace(kFile, fresh, error);
    if (step > disk.calls()) {
      EXPECT_TRUE(ok);
      break;
    }
    std::optional<std::string> file = disk.Get(kFile);
    ASSERT_TRUE(file);
    if (ok) {
      EXPECT_EQ(*file, fresh);
    } else {
      EXPECT_TRUE(*file == old || *file == fresh);
      EXPECT_NE(error.find("no space left"), std::string::npos) << error;
    }
    if (*file == old) {
      EXPECT_FALSE(ok) << "a save that did not happen is not reported done";
      EXPECT_FALSE(disk.Get(FileStore::TempPath(kFile))) << "a failed save leaves no temporary file";
    }
  }
}

TEST(FileStore, KeepsADamagedFileAsideUnderAFreeNameAndRemovesOnlyTheLiveFiles) {
  WallClock::SetFake(*WallClock::Parse("2026-03-04 05:06:07"));
  MemoryDisk disk;
  FileStore store(disk);
  disk.Put(kFile, "first damage");
  std::string error;
  EXPECT_EQ(store.KeepAside(kFile, error), kFile + ".damaged-20260304-050607");
  disk.Put(kFile, "second damage");
  EXPECT_EQ(store.KeepAside(kFile, error), kFile + ".damaged-20260304-050607-2");
  EXPECT_EQ(disk.Get(kFile + ".damaged-20260304-050607"), "first damage");
  EXPECT_EQ(disk.Get(kFile + ".damaged-20260304-050607-2"), "second damage");
  EXPECT_FALSE(disk.Get(kFile));

  ASSERT_TRUE(store.Replace(kFile, "one", error));
  ASSERT_TRUE(store.Replace(kFile, "two", error));
  ASSERT_TRUE(disk.Get(kBackup));
  ASSERT_TRUE(store.RemoveWithBackup(kFile, error)) << error;
  EXPECT_EQ(disk.Names(),
            (std::vector<std::string>{kFile + ".damaged-20260304-050607", kFile + ".damaged-20260304-050607-2"}));
  WallClock::UseSystem();
}

// The real disk: a process saving as fast as it can is killed at a random
// moment, again and again; the file always holds one whole version.
TEST(FileStore, KillingTheWriterOnTheRealDiskNeverLeavesATornFile) {
  PURRVALE_NATIVE_ONLY("it kills a child process");
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("purrvale-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "UDataItem.bin").string();
  auto version = [](int n) {
    // Versions differ in length, so a torn file cannot pass for a whole one.
    return "v" + std::to_string(n) + ":" + std::string(std::size_t(2000 + (n * 7919LL) % 30000), char('a' + n % 26)) +
           ":end";
  };
  auto whole = [&](const std::string& text) {
    std::size_t colon = text.find(':');
    if (text.empty() || text[0] != 'v' || colon == std::string::npos) return false;
    return text == version(std::stoi(text.substr(1, colon - 1)));
  };
  std::string error;
  ASSERT_TRUE(FileStore().Replace(path, version(0), error)) << error;
  bool backupSeen = false;
  for (int round = 0; round < 12; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        FileStore store;
        std::string e;
        for (int n = 1;; ++n) store.Replace(path, version(round * 100000 + n), e);
      } catch (...) {}
      ::_exit(3);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + (round * 37) % 40));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer was still writing when killed";
    for (const std::string& p : {path, FileStore::BackupPath(path)}) {
      // A writer killed before its first replace finished has kept no backup
      // yet; once there is one, it is never missing again.
      if (p != path && !backupSeen && !fs::exists(p)) continue;
      if (p != path) backupSeen = true;
      std::ifstream in(p, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      EXPECT_TRUE(whole(text.str())) << p << " after round " << round << ": " << text.str().size() << " bytes";
    }
  }
  fs::remove_all(dir);
}

// ---- Batches ------------------------------------------------------------------

// A batch's files before and after: each file of a three-file batch is new
// (none before), or has an old version, or an old version with a backup.
struct BatchFile {
  std::string name;
  std::optional<std::string> old;
  std::string fresh;
};
std::vector<BatchFile> BatchOf(int files) {
  std::vector<BatchFile> all = {{"UDataItem.bin", std::string(300, 'a'), std::string(310, 'A')},
                                {"UDataCat.bin", std::string(400, 'b'), std::string(420, 'B')},
                                {"UDataDailyQuest.bin", std::nullopt, std::string(500, 'C')}};
  all.resize(std::size_t(files));
  return all;
}
std::vector<FileStore::Change> ChangesOf(const std::vector<BatchFile>& files, const std::string& folder) {
  std::vector<FileStore::Change> changes;
  for (const BatchFile& f : files) changes.push_back({folder + "/" + f.name, f.fresh});
  return changes;
}

// Whole batch or nothing: every file holds its new content, or every file its
// old one (a file that was not there is not there). Returns which, or fails.
enum class Seen { Old, New, Mixed };
Seen WhatTheBatchLeft(const std::vector<BatchFile>& files,
                      const std::function<std::optional<std::string>(const std::string&)>& get) {
  bool allOld = true, allNew = true;
  for (const BatchFile& f : files) {
    std::optional<std::string> now = get(f.name);
    allOld = allOld && now == f.old;
    allNew = allNew && now == f.fresh;
  }
  return allNew ? Seen::New : allOld ? Seen::Old : Seen::Mixed;
}

// A batch stopped at each of its calls in turn, by a dead process or a power
// cut (one that loses everything since the last folder flush, and one that
// keeps any part of it), then the next start's recovery: the batch is wholly
// there or wholly absent, and nothing of it is left lying about.
TEST(FileStoreBatch, ACrashAtAnyStepLeavesTheWholeBatchOrNoneOfIt) {
  const std::string folder = "/data";
  for (int files : {2, 3}) {
    for (auto crash : {MemoryDisk::Crash::Process, MemoryDisk::Crash::Power, MemoryDisk::Crash::Scattered}) {
      int finishedAtStart = 0;
      bool completed = false;
      for (int step = 1; !completed; ++step) {
        std::vector<BatchFile> batch = BatchOf(files);
        // The batch on a disk of the old files, stopped at `step`.
        auto run = [&](MemoryDisk& disk) {
          for (const BatchFile& f : batch)
            if (f.old) disk.Put(folder + "/" + f.name, *f.old);
          disk.Put(folder + "/UDataItem.bin.bak", "older");
          return FinishesBefore(disk, step, [&] {
            std::string error, warning;
            EXPECT_TRUE(FileStore(disk).ReplaceAll(ChangesOf(batch, folder), error, warning)) << error;
          });
        };
        for (std::uint64_t mask : MasksFor(crash, run)) {
          SCOPED_TRACE(std::to_string(files) + " files, " + CrashName(crash) + " at call " + std::to_string(step) +
                       (crash == MemoryDisk::Crash::Scattered ? ", survivors " + std::to_string(mask) : ""));
          MemoryDisk disk;
          completed = run(disk);
          disk.AfterCrash(crash, mask);

          std::optional<std::string> line = FileStore(disk).Recover(folder);
          Seen seen = WhatTheBatchLeft(batch, [&](const std::string& name) { return disk.Get(folder + "/" + name); });
          ASSERT_NE(seen, Seen::Mixed) << "a batch split across a crash" << (line ? "; recovery: " + *line : "");
          if (completed) {
            EXPECT_EQ(seen, Seen::New) << "a finished batch is on the disk";
          }
          if (line) {
            // A journal cut off before its flush is undone: nothing had been replaced.
            const bool finished = line->rfind("finished", 0) == 0;
            EXPECT_EQ(seen, finished ? Seen::New : Seen::Old) << *line;
            finishedAtStart += finished;
          }
          EXPECT_FALSE(disk.Get(FileStore::JournalPath(folder))) << "the start clears the journal";
        }
        ASSERT_LT(step, 60);
      }
      EXPECT_GT(finishedAtStart, 0) << "some crashes leave a batch for the start to finish";
    }
  }
}

// The real disk through calls that can kill the process: after call `killAfter`
// has been done, the process dies at once.
class KillingDisk : public PosixFileSystem {
 public:
  explicit KillingDisk(int killAfter) : killAfter_(killAfter) {}
  ReadResult Read(const std::string& p, std::size_t limit) override { return Done(PosixFileSystem::Read(p, limit)); }
  bool Exists(const std::string& p) override { return Done(PosixFileSystem::Exists(p)); }
  bool Write(const std::string& p, std::string_view d, std::string& e) override {
    return Done(PosixFileSystem::Write(p, d, e));
  }
  bool Flush(const std::string& p, std::string& e) override { return Done(PosixFileSystem::Flush(p, e)); }
  bool Link(const std::string& f, const std::string& t, std::string& e) override {
    return Done(PosixFileSystem::Link(f, t, e));
  }
  bool Rename(const std::string& f, const std::string& t, std::string& e) override {
    return Done(PosixFileSystem::Rename(f, t, e));
  }
  bool FlushFolder(const std::string& f, std::string& e) override { return Done(PosixFileSystem::FlushFolder(f, e)); }
  bool Remove(const std::string& p, std::string& e) override { return Done(PosixFileSystem::Remove(p, e)); }

 private:
  template <class T>
  T Done(T result) {
    if (++calls_ == killAfter_) ::kill(::getpid(), SIGKILL);
    return result;
  }
  int killAfter_;
  int calls_ = 0;
};

std::optional<std::string> ReadReal(const std::filesystem::path& path) {
  if (!std::filesystem::exists(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The same table against the real disk: a process killed after each step of
// a two-file and a three-file batch, and a fresh start's recovery.
TEST(FileStoreBatch, KillingTheProcessAfterAnyStepOnTheRealDiskLeavesTheWholeBatchOrNone) {
  PURRVALE_NATIVE_ONLY("it kills a child process");
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("purrvale-batch-" + std::to_string(::getpid()));
  for (int files : {2, 3}) {
    bool completed = false;
    int finished = 0;
    for (int step = 1; !completed; ++step) {
      SCOPED_TRACE(std::to_string(files) + " files, killed after call " + std::to_string(step));
      std::vector<BatchFile> batch = BatchOf(files);
      fs::remove_all(dir);
      fs::create_directories(dir);
      for (const BatchFile& f : batch)
        if (f.old) std::ofstream(dir / f.name, std::ios::binary) << *f.old;
      pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        KillingDisk disk(step);
        std::string error, warning;
        bool ok = FileStore(disk).ReplaceAll(ChangesOf(batch, dir.string()), error, warning);
        ::_exit(ok ? 0 : 1);
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      completed = WIFEXITED(status);
      if (completed) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the batch fails on a working disk";
      }

      std::optional<std::string> line = FileStore().Recover(dir.string());
      Seen seen = WhatTheBatchLeft(batch, [&](const std::string& name) { return ReadReal(dir / name); });
      ASSERT_NE(seen, Seen::Mixed) << "a batch split across a kill" << (line ? "; recovery: " + *line : "");
      if (completed) {
        EXPECT_EQ(seen, Seen::New);
      }
      if (line) {
        EXPECT_EQ(seen, Seen::New) << *line;
        ++finished;
      }
      EXPECT_FALSE(fs::exists(dir / FileStore::kJournalName)) << "the start clears the journal";
      ASSERT_LT(step, 60);
    }
    EXPECT_GT(finished, 0) << "some kills leave a batch for the start to finish";
  }
  fs::remove_all(dir);
}

// A journal whose batch lost a file's new content (say, the temporary file
// was deleted by hand) cannot be finished: the files already replaced get
// their old content back from their backups. A journal cut off in the middle
// means nothing was replaced yet. Either way the line says what was done.
TEST(FileStoreBatch, ABatchThatCannotBeFinishedIsUndone) {
  const std::string folder = "/data", journal = FileStore::JournalPath(folder);
  const std::vector<BatchFile> batch = BatchOf(3);
  // Runs the batch on a disk of the old files, stopped at the first call where
  // `reached` holds.
  auto run = [&](MemoryDisk& d, int step) {
    for (const BatchFile& f : batch)
      if (f.old) d.Put(folder + "/" + f.name, *f.old);
    d.StopAt(step);
    std::string error, warning;
    try {
      FileStore(d).ReplaceAll(ChangesOf(batch, folder), error, warning);
    } catch (const MemoryDisk::Stopped&) {}
    d.AfterCrash(MemoryDisk::Crash::Process);
  };
  // Runs the batch on a disk of the old files, stopped at the first call where
  // `reached` holds.
  auto stopWhere = [&](MemoryDisk& disk, const std::function<bool(MemoryDisk&)>& reached) {
    for (int step = 1; step < 60; ++step) {
      MemoryDisk probe;
      run(probe, step);
      if (reached(probe)) return run(disk, step);
    }
  };
  struct Case {
    const char* name;
    std::function<bool(MemoryDisk&)> reached;
    std::function<void(MemoryDisk&)> harm;
    const char* says;
  };
  const Case cases[] = {
      {"a temporary file deleted by hand",
       [&](MemoryDisk& d) { return d.Get(folder + "/UDataItem.bin") == batch[0].fresh; },
       [&](MemoryDisk& d) {
         std::string e;
         d.Remove(folder + "/UDataCat.bin.tmp", e);
       },
       "the new content of UDataCat.bin was lost; put back the old UDataItem.bin"},
      {"the journal cut off", [&](MemoryDisk& d) { return d.Get(journal).has_value(); },
       [&](MemoryDisk& d) { d.Put(journal, d.Get(journal)->substr(0, 40)); }, "cut off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryDisk disk;
    stopWhere(disk, c.reached);
    ASSERT_TRUE(c.reached(disk));
    c.harm(disk);
    std::optional<std::string> line = FileStore(disk).Recover(folder);
    ASSERT_TRUE(line);
    EXPECT_NE(line->find(c.says), std::string::npos) << *line;
    EXPECT_EQ(WhatTheBatchLeft(batch, [&](const std::string& name) { return disk.Get(folder + "/" + name); }),
              Seen::Old);
    EXPECT_FALSE(disk.Get(journal));
  }
}

// Without hard links the backup is copied; that is no failure to report.
TEST(FileStore, ABackupCopiedForWantOfHardLinksIsNoWarning) {
  for (bool batch : {false, true}) {
    SCOPED_TRACE(batch ? "batch" : "one file");
    MemoryDisk disk;
    disk.linksWork = false;
    disk.Put(kFile, "old");
    disk.Put("/data/UDataCat.bin", "old cats");
    FileStore store(disk);
    std::string error, warning;
    if (batch) {
      ASSERT_TRUE(store.ReplaceAll({{kFile, "new"}, {"/data/UDataCat.bin", "new cats"}}, error, warning)) << error;
    } else {
      ASSERT_TRUE(store.Replace(kFile, "new", warning));
    }
    EXPECT_EQ(warning, "");
    EXPECT_EQ(disk.Get(kBackup), "old");
  }
}

}  // namespace
