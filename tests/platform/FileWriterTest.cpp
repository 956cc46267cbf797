#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "platform/MemoryDisk.h"
#include "platform/io/FileWriter.h"
#include "support/NativeOnly.h"

namespace {

int VersionOf(const std::string& content) { return std::stoi(content.substr(content.find('#') + 1)); }

// Two files saved many times while the disk is slow: each file's versions
// arrive in the order they were saved, the newest of each always arrives, and
// waiting contents are replaced rather than piled up.
TEST(FileWriter, NeverLosesOrReordersASave) {
  PURRVALE_NATIVE_ONLY("the page has no writer thread");
  MemoryDisk disk;
  disk.flushMicroseconds = 200;
  const std::string a = "/data/UDataItem.bin", b = "/data/UDataAchivement.bin";
  long superseded = 0;
  {
    FileWriter writer{FileStore(disk)};
    for (int n = 1; n <= 2000; ++n) {
      writer.Write(a, "items #" + std::to_string(n));
      if (n % 3 == 0) writer.Write(b, "achievements #" + std::to_string(n));
      writer.Commit();
      if (n == 1000) {
        writer.Flush();
        EXPECT_EQ(disk.Get(a), "items #1000") << "Flush waits for everything queued before it";
        EXPECT_EQ(disk.Get(b), "achievements #999");
      }
    }
    superseded = writer.counts().superseded;
    // Destroying the writer writes what still waits.
  }
  EXPECT_EQ(disk.Get(a), "items #2000");
  EXPECT_EQ(disk.Get(b), "achievements #1998");
  EXPECT_GT(superseded, 0) << "a slow disk lets saves pile up, and only the newest is written";
  for (const std::string& path : {a, b}) {
    std::vector<std::string> arrivals = disk.Arrivals(path);
    ASSERT_FALSE(arrivals.empty());
    for (std::size_t i = 1; i < arrivals.size(); ++i)
      EXPECT_LT(VersionOf(arrivals[i - 1]), VersionOf(arrivals[i])) << path << " arrival " << i;
  }
}

TEST(FileWriter, HeldWritesWaitAndLandOnceWithTheNewestContent) {
  MemoryDisk disk;
  FileWriter writer{FileStore(disk)};
  writer.Hold();
  for (int n = 1; n <= 3; ++n) writer.Write("/data/UDataItem.bin", "items #" + std::to_string(n));
  writer.Write("/data/UDataCat.bin", "cats #1");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(disk.Names().empty()) << "nothing is written while held";
  writer.Release();
  writer.Flush();
  EXPECT_EQ(disk.Arrivals("/data/UDataItem.bin"), std::vector<std::string>{"items #3"});
  EXPECT_EQ(disk.Arrivals("/data/UDataCat.bin"), std::vector<std::string>{"cats #1"});
  EXPECT_FALSE(disk.Get("/data/UDataItem.bin.bak")) << "one write, so no backup of a half-made file";
}

// A flush makes one try, with or without a thread of the writer's own.
TEST(FileWriter, AFailedWriteIsCountedAndTheNextSaveStillLands) {
  for (auto threading : {FileWriter::Threading::Own, FileWriter::Threading::None}) {
    SCOPED_TRACE(threading == FileWriter::Threading::Own ? "own thread" : "no thread");
    MemoryDisk disk;
    FileWriter writer{FileStore(disk), threading};
    disk.FailAt(1);
    writer.Write("/data/UDataItem.bin", "first #1");
    writer.Flush();
    EXPECT_EQ(writer.counts().failed, 1);
    EXPECT_TRUE(writer.counts().lastFailed);
    EXPECT_FALSE(disk.Get("/data/UDataItem.bin"));
    writer.Write("/data/UDataItem.bin", "second #2");
    writer.Flush();
    EXPECT_EQ(disk.Get("/data/UDataItem.bin"), "second #2");
  }
}

// What is written between two commits lands together, in one batch; batches
// that wait behind a slow disk join into one. Without a thread of its own the
// writer replaces a batch as it is committed.
TEST(FileWriter, FilesWrittenBeforeACommitLandTogether) {
  const std::string a = "/data/UDataItem.bin", b = "/data/UDataCat.bin";
  for (auto threading : {FileWriter::Threading::Own, FileWriter::Threading::None}) {
    SCOPED_TRACE(threading == FileWriter::Threading::Own ? "own thread" : "no thread");
    MemoryDisk disk;
    FileWriter writer{FileStore(disk), threading};
    writer.Write(a, "items #1");
    writer.Write(b, "cats #1");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(disk.Names().empty()) << "nothing is written before the commit";
    writer.Commit();
    if (threading == FileWriter::Threading::None) {
      EXPECT_EQ(disk.Get(a), "items #1");
      EXPECT_EQ(disk.Get(b), "cats #1");
    }
    writer.Flush();
    EXPECT_EQ(disk.Arrivals(FileStore::JournalPath("/data")).size(), 0u) << "the journal is written, never renamed";
    EXPECT_FALSE(disk.Get(FileStore::JournalPath("/data"))) << "and gone once the batch is in place";
    EXPECT_EQ(writer.counts().batches, 1);
    EXPECT_EQ(writer.counts().written, 2);
  }
}

// Each call of a batch in turn fails: a batch reported failed replaced none
// of its files, one reported done replaced all, and a failure is reported
// until a batch lands again.
TEST(FileWriter, AFailedBatchReplacesNoneOfItsFilesAndIsReported) {
  const std::string a = "/data/UDataItem.bin", b = "/data/UDataCat.bin";
  int failures = 0;
  for (int step = 1; step < 40; ++step) {
    SCOPED_TRACE("call " + std::to_string(step) + " fails");
    MemoryDisk disk;
    disk.Put(a, "items #0");
    disk.Put(b, "cats #0");
    FileWriter writer{FileStore(disk)};
    disk.FailAt(step);
    writer.Write(a, "items #1");
    writer.Write(b, "cats #1");
    writer.Flush();
    FileWriter::Counts counts = writer.counts();
    if (counts.lastFailed) {
      ++failures;
      EXPECT_EQ(disk.Get(a), "items #0");
      EXPECT_EQ(disk.Get(b), "cats #0");
      EXPECT_NE(counts.lastError.find("no space left"), std::string::npos) << counts.lastError;
      writer.Write(a, "items #2");
      writer.Flush();
      EXPECT_FALSE(writer.counts().lastFailed);
    } else {
      EXPECT_EQ(disk.Get(a), "items #1");
      EXPECT_EQ(disk.Get(b), "cats #1");
    }
  }
  EXPECT_GT(failures, 0);
}

}  // namespace
