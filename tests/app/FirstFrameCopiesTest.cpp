// The real game keeps its first frame's copies in the data folder and takes
// them at the next start; a damaged file is passed over and written again,
// and the first frame looks the same every way.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "app/GameProcess.h"

namespace fs = std::filesystem;

namespace {

TEST(FirstFrameCopies, AreKeptTakenAndADamagedFileIsWrittenAgainWithTheSameFrame) {
  const fs::path dir = TempDir("first-copies");
  const fs::path data = dir / "data", kept = data / "first-frame.copies";
  fs::create_directories(dir);
  // A window size of its own, so that the copies the build made do not serve.
  auto start = [&](int run) {
    fs::path script = dir / ("run" + std::to_string(run) + ".txt");
    const size_t logged = ReadText(data / "purrvale.log").size();  // the log goes on from run to run
    std::ofstream(script) << "screenshot " << (dir / ("first" + std::to_string(run) + ".png")).string() << "\n";
    int status = RunGame("--headless --size 300x650 --seed 1 --clock \"2026-12-23 10:00:00\" --data-dir " +
                         data.string() + " --script " + script.string());
    EXPECT_EQ(status, 0) << "run " << run;
    return ReadText(data / "purrvale.log").substr(logged);
  };
  const std::string takenLine = " outlines kept in " + kept.string() + "\n";

  std::string log = start(1);
  EXPECT_EQ(log.find(takenLine), std::string::npos) << log;
  ASSERT_TRUE(fs::exists(kept)) << log;
  const std::string first = ReadText(dir / "first1.png");
  ASSERT_FALSE(first.empty());

  log = start(2);
  EXPECT_NE(log.find(takenLine), std::string::npos) << log;
  EXPECT_EQ(ReadText(dir / "first2.png"), first);

  {
    std::fstream f(kept, std::ios::in | std::ios::out | std::ios::binary);
    const auto middle = std::streamoff(fs::file_size(kept) / 2);
    f.seekg(middle);
    char c = char(f.get());
    f.seekp(middle);
    f.put(char(c ^ 0x5a));
  }
  log = start(3);
  EXPECT_NE(log.find("are not taken: damaged"), std::string::npos) << log;
  EXPECT_EQ(log.find(takenLine), std::string::npos) << log;
  EXPECT_EQ(ReadText(dir / "first3.png"), first);

  log = start(4);
  EXPECT_NE(log.find(takenLine), std::string::npos) << log;
  EXPECT_EQ(ReadText(dir / "first4.png"), first);
  fs::remove_all(dir);
}

}  // namespace
