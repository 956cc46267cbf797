// The game binary on a data folder that a hostile or unlucky player has
// tampered with: journals naming other files, pipes, links, folders where
// files belong, a clock set back, a folder that cannot be written. No run
// hangs, none touches the file outside the data folder, and each ends with
// the status that says what happened.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

#include "app/GameProcess.h"
#include "platform/io/FileSystem.h"

namespace fs = std::filesystem;

namespace {

const char* kClock = "2026-12-23 10:00:00";
const double kClockStamp = 1798020000;  // kClock as a time stamp
const std::string kPrecious = "the player's own letter, not the game's";

// Never waits on a pipe left in a file's place.
std::string ReadAll(const fs::path& path) { return FileSystem::Disk().Read(path.string(), FileSystem::kNoLimit).data; }

// The checksum a journal gives a content: its size and FNV-1a hash.
std::string Sum(const std::string& data) {
  std::uint64_t hash = 1469598103934665603ULL;
  for (unsigned char c : data) hash = (hash ^ c) * 1099511628211ULL;
  char sum[48];
  std::snprintf(sum, sizeof sum, "%zu-%016llx", data.size(), static_cast<unsigned long long>(hash));
  return sum;
}

// A journal as the game writes one, whole and with a right checksum, naming
// whatever it is given as already holding its new content and new before the
// batch: a start that trusted it would undo the batch by deleting them.
std::string JournalNaming(const std::vector<std::string>& names) {
  std::string text = "purrvale save batch\n";
  for (const std::string& name : names) text += name + " " + Sum(kPrecious) + " -\n";
  text += "UDataCat.bin 3-0000000000000000 -\n";  // lost: the batch is undone
  return text + "end " + Sum(text) + "\n";
}

// Runs a command, killed if it takes over a minute; its exit status, or -1
// if it hung or died of a signal.
int RunBounded(const std::string& command, const fs::path& out) {
  int status = std::system(("timeout -s KILL 60 " + command + " >" + out.string() + " 2>&1").c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 137) return -1;
  return WEXITSTATUS(status);
}

struct Folder {
  fs::path root, data, outside, out;
  fs::path Data(const std::string& name) const { return data / name; }
  bool AnyNamed(const std::string& prefix) const {
    for (const auto& entry : fs::directory_iterator(data))
      if (entry.path().filename().string().rfind(prefix, 0) == 0) return true;
    return false;
  }
};

std::string SaveTool(const std::string& args, const Folder& f, int* status = nullptr) {
  const fs::path out = f.root / "tool.txt";
  int s = RunBounded(std::string(PURRVALE_SAVETOOL_BINARY) + " " + args, out);
  if (status) *status = s;
  return ReadAll(out);
}

bool IsRegularFile(const fs::path& path) { return fs::is_regular_file(fs::symlink_status(path)); }

// Root writes into any folder whatever its mode: the run is made inside a
// read-only bind mount of the folder where the system lets root make one,
// else as the user nobody; nothing if neither can run the game.
std::string AsRootCannotWrite(const std::string& command, const fs::path& data) {
  const fs::path probe = data.parent_path() / "probe.txt";
  if (RunBounded("unshare -m true", probe) == 0) {
    const std::string d = data.string();
    return "unshare -m sh -c 'mount --bind " + d + " " + d + " && mount -o remount,ro,bind " + d + " && exec " +
           command + "'";
  }
  const std::string nobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  if (RunBounded(nobody + PURRVALE_GAME_BINARY + " --version", probe) == 0) return nobody + command;
  return {};
}

struct Case {
  const char* name;
  std::function<void(const Folder&)> make;
  std::string script;  // the run's script; none: a run of 40 frames
  int status;
  std::function<void(const Folder&, const std::string& log)> check;
};

// The journal, kept aside, names no file the game touched; the save tool
// says it was kept aside.
void JournalKeptAside(const Folder& f, const std::string& log) {
  EXPECT_TRUE(f.AnyNamed("saves.journal.damaged-")) << log;
  EXPECT_NE(log.find("nothing it names was touched"), std::string::npos) << log;
  int status = 0;
  std::string said = SaveTool("check " + f.data.string(), f, &status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(said.find("SET ASIDE"), std::string::npos) << said;
}

// The first launch's files were saved (they go in one batch, with the journal).
void FirstFilesSaved(const Folder& f, const std::string& log) {
  for (const char* name : {"UDataItem.bin", "UDataAchivement.bin", "UDataInstall.bin", "UDataDailyQuest.bin"})
    EXPECT_TRUE(IsRegularFile(f.Data(name))) << name << "\n" << log;
  EXPECT_FALSE(fs::exists(fs::symlink_status(f.Data("saves.journal")))) << "the batch finished";
}

TEST(HostileFolder, NoRunHangsOrTouchesAFileOutsideTheDataFolder) {
  const bool root = ::geteuid() == 0;
  const Case cases[] = {
      {"a journal naming a file outside the folder",
       [](const Folder& f) { std::ofstream(f.Data("saves.journal")) << JournalNaming({"../outside/precious.txt"}); },
       "", 0,
       [](const Folder& f, const std::string& log) {
         JournalKeptAside(f, log);
         EXPECT_NE(log.find("which is none of the folder's save files"), std::string::npos) << log;
       }},
      {"a journal naming an absolute path",
       [](const Folder& f) {
         std::ofstream(f.Data("saves.journal")) << JournalNaming({(f.outside / "precious.txt").string()});
       },
       "", 0, JournalKeptAside},
      {"a journal naming a file that is no save file",
       [](const Folder& f) {
         std::ofstream(f.Data("notes.txt")) << kPrecious;
         std::ofstream(f.Data("saves.journal")) << JournalNaming({"notes.txt"});
       },
       "", 0,
       [](const Folder& f, const std::string& log) {
         JournalKeptAside(f, log);
         EXPECT_EQ(ReadAll(f.Data("notes.txt")), kPrecious);
       }},
      {"a pipe at the item file's temporary file",
       [](const Folder& f) { ASSERT_EQ(::mkfifo(f.Data("UDataItem.bin.tmp").c_str(), 0600), 0); }, "", 0,
       FirstFilesSaved},
      {"a pipe at the journal", [](const Folder& f) { ASSERT_EQ(::mkfifo(f.Data("saves.journal").c_str(), 0600), 0); },
       "", 0,
       [](const Folder& f, const std::string& log) {
         JournalKeptAside(f, log);
         FirstFilesSaved(f, log);
       }},
      {"a pipe at the log", [](const Folder& f) { ASSERT_EQ(::mkfifo(f.Data("purrvale.log").c_str(), 0600), 0); }, "",
       0,
       [](const Folder& f, const std::string& log) {
         EXPECT_TRUE(IsRegularFile(f.Data("purrvale.log"))) << "a new log";
         EXPECT_TRUE(f.AnyNamed("purrvale.log.damaged-"));
         FirstFilesSaved(f, log);
       }},
      {"a link at the item file's temporary file",
       [](const Folder& f) { fs::create_symlink(f.outside / "precious.txt", f.Data("UDataItem.bin.tmp")); }, "", 0,
       FirstFilesSaved},
      {"a linked log", [](const Folder& f) { fs::create_symlink(f.outside / "precious.txt", f.Data("purrvale.log")); },
       "", 0,
       [](const Folder& f, const std::string& log) {
         EXPECT_TRUE(IsRegularFile(f.Data("purrvale.log")));
         FirstFilesSaved(f, log);
       }},
      {"a linked save file",
       [](const Folder& f) { fs::create_symlink(f.outside / "precious.txt", f.Data("UDataItem.bin")); }, "", 0,
       [](const Folder& f, const std::string& log) {
         EXPECT_TRUE(f.AnyNamed("UDataItem.bin.damaged-")) << "kept aside, as a link";
         FirstFilesSaved(f, log);
       }},
      {"a folder at the journal", [](const Folder& f) { fs::create_directories(f.Data("saves.journal") / "inside"); },
       "", 0,
       [](const Folder& f, const std::string& log) {
         JournalKeptAside(f, log);
         FirstFilesSaved(f, log);
       }},
      {"/dev/zero at the journal", [](const Folder& f) { fs::create_symlink("/dev/zero", f.Data("saves.journal")); },
       "", 0,
       [](const Folder& f, const std::string& log) {
         JournalKeptAside(f, log);
         FirstFilesSaved(f, log);
       }},
      {"a folder at the lock file", [](const Folder& f) { fs::create_directories(f.Data("purrvale.lock")); }, "", 0,
       [](const Folder& f, const std::string& log) {
         EXPECT_TRUE(IsRegularFile(f.Data("purrvale.lock")));
         EXPECT_TRUE(f.AnyNamed("purrvale.lock.damaged-"));
         FirstFilesSaved(f, log);
       }},
      {"the clock set back 13 days while a boost runs",
       [](const Folder& f) {
         std::ofstream(f.root / "buff.json")
             << "{\"type\": \"List<UserBuffData>\", \"capacity\": 4, \"version\": 1, \"items\": [{\"id\": 2, "
                "\"starttimeStamp\": "
             << kClockStamp << ", \"endtimeStamp\": " << kClockStamp + 600 << "}]}";
         SaveTool("encode " + (f.root / "buff.json").string() + " " + f.Data("UDataBuff.bin").string(), f);
         ASSERT_TRUE(fs::exists(f.Data("UDataBuff.bin")));
       },
       "wait 2\nclock -1123200\nwait 2\n", 0,
       [](const Folder& f, const std::string& log) {
         std::string dump = SaveTool("dump " + f.Data("UDataBuff.bin").string(), f);
         std::size_t at = dump.find("\"endtimeStamp\": ");
         ASSERT_NE(at, std::string::npos) << dump;
         double end = std::stod(dump.substr(at + 16));
         // Now is the clock set back, plus the few seconds the run went on.
         EXPECT_LE(end, kClockStamp - 1123200 + 5 + 600) << "no longer than its ten minutes from the new now\n" << log;
         EXPECT_GE(end, kClockStamp - 1123200 + 600);
       }},
      {"a data folder that cannot be written",
       [](const Folder& f) {
         ASSERT_EQ(RunGame("--headless --frames 3 --data-dir " + f.data.string()), 0) << "a player's folder";
         fs::permissions(f.data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
         for (const auto& entry : fs::directory_iterator(f.data)) fs::permissions(entry.path(), fs::perms::all);
         fs::permissions(f.root, fs::perms::all);
       },
       "wait 1\ndump " + std::string("DUMP") + "\n", 5,
       [](const Folder& f, const std::string& log) {
         EXPECT_NE(log.find("cannot be written"), std::string::npos) << log;
         EXPECT_NE(ReadAll(f.root / "scene.json").find("\"objSaveFailed\""), std::string::npos)
             << "the line on screen says so";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder f;
    f.root = TempDir("hostile");
    f.data = f.root / "data";
    f.outside = f.root / "outside";
    fs::create_directories(f.data);
    fs::create_directories(f.outside);
    std::ofstream(f.outside / "precious.txt") << kPrecious;
    c.make(f);
    if (HasFatalFailure()) return;

    std::string command = std::string(PURRVALE_GAME_BINARY) + " --headless --seed 1 --clock \"" + kClock +
                          "\" --data-dir " + f.data.string();
    std::string script = c.script;
    if (std::size_t at = script.find("DUMP"); at != std::string::npos)
      script.replace(at, 4, (f.root / "scene.json").string());
    if (script.empty()) {
      command += " --frames 40";
    } else {
      std::ofstream(f.root / "script.txt") << script;
      command += " --script " + (f.root / "script.txt").string();
    }
    if (c.status == 5 && root) {
      command = AsRootCannotWrite(command, f.data);
      if (command.empty()) {
        std::printf("skipped %s: no read-only mount here, and nobody cannot run the game\n", c.name);
        fs::permissions(f.data, fs::perms::all);
        fs::remove_all(f.root);
        continue;
      }
    }
    const int status = RunBounded(command, f.root / "run.txt");
    std::string log = ReadAll(f.root / "run.txt") + ReadAll(f.Data("purrvale.log"));
    EXPECT_NE(status, -1) << "the run hung or was killed\n" << log;
    EXPECT_EQ(status, c.status) << log;
    EXPECT_EQ(ReadAll(f.outside / "precious.txt"), kPrecious) << "the file outside is untouched";
    EXPECT_EQ(std::distance(fs::directory_iterator(f.outside), fs::directory_iterator()), 1) << "nothing new outside";
    c.check(f, log);
    fs::permissions(f.data, fs::perms::all);
    fs::remove_all(f.root);
  }
}

}  // namespace
