#include "platform/io/FileStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/MemoryDisk.h"
#include "platform/core/WallClock.h"

namespace {

const std::string kFile = "/data/UDataItem.bin";
const std::string kBackup = kFile + ".bak";

const char* CrashName(MemoryDisk::Crash crash) {
  return crash == MemoryDisk::Crash::Power ? "power cut" : "process killed";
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
    for (auto crash : {MemoryDisk::Crash::Process, MemoryDisk::Crash::Power}) {
      for (bool links : {true, false}) {
        bool finished = false;
        for (int step = 1; !finished; ++step) {
          SCOPED_TRACE(std::string(start.name) + ", " + CrashName(crash) + " at call " + std::to_string(step) +
                       (links ? "" : ", no hard links"));
          MemoryDisk disk;
          disk.linksWork = links;
          if (start.hasFile) disk.Put(kFile, old);
          if (start.hasBackup) disk.Put(kBackup, older);
          FileStore store(disk);
          disk.StopAt(step);
          std::string error;
          try {
            EXPECT_TRUE(store.Replace(kFile, fresh, error)) << error;
            finished = true;
          } catch (const MemoryDisk::Stopped&) {
          }
          disk.AfterCrash(crash);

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
  EXPECT_EQ(disk.Names(), (std::vector<std::string>{kFile + ".damaged-20260304-050607",
                                                    kFile + ".damaged-20260304-050607-2"}));
  WallClock::UseSystem();
}

// The real disk: a process saving as fast as it can is killed at a random
// moment, again and again; the file always holds one whole version.
TEST(FileStore, KillingTheWriterOnTheRealDiskNeverLeavesATornFile) {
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
      } catch (...) {
      }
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

}  // namespace
