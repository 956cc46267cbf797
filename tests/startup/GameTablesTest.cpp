/*
 * Checks the shipped game tables against what the game and the art generator need from them, then
 * checks how start-up handles damaged ones. The first group loads the shipped files once and reads
 * them through the loader's row lists and the static dictionaries of CSVLoader. The second group
 * points the resource search path at a temporary folder, writes or copies tables there, and either
 * loads them directly or boots a scene to see it stop. Both groups fill the same static
 * dictionaries, so the tables a test sees are those of the latest load. The last test covers the
 * choice of language table, which needs no loaded rows.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "economy/EconomyHarness.h"
#include "platform/SceneFixture.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "startup/CSVLoader.h"
#include "startup/CsvReader.h"
#include "startup/StartupError.h"

namespace fs = std::filesystem;

namespace {

// The columns of the shipped tables that only the art generator reads.
class CatArt {
 public:
  int ID = 0;
  int Grade = 0;
  std::string Anims;
  std::string Look;
  // Columns are found by name, so this record can read the full cat table and ignore the columns
  // it does not list.
  static constexpr auto Fields() {
    return std::tuple{CsvField{"ID", &CatArt::ID}, CsvField{"Grade", &CatArt::Grade}, CsvField{"Anims", &CatArt::Anims},
                      CsvField{"Look", &CatArt::Look}};
  }
};

class PieceArt {
 public:
  int ID = 0;
  std::string Art;
  // Stays empty when the cell is NONE or the table has no such column.
  std::string Tint;
  static constexpr auto Fields() {
    return std::tuple{CsvField{"ID", &PieceArt::ID}, CsvField{"Art", &PieceArt::Art},
                      CsvField{"Tint", &PieceArt::Tint}};
  }
};

// Reads the shipped file itself, whatever the resource search path is at the time. Binary mode
// keeps its line ends as stored. A file that cannot be opened gives empty text, which reads as a
// table without rows.
std::string AssetText(const std::string& table) {
  std::ifstream in(fs::path(PURRVALE_ASSET_DIR) / "CsvFiles" / (table + ".csv"), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Splits at white space; a run of spaces gives no empty words, and blank text gives an empty list.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Accepts # and exactly six hex digits in either case: #a0B1c2 passes, #abc fails on its length.
bool IsColour(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return false;
  return text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
}

bool HasHangul(const std::string& text) {
  // Hangul syllables U+AC00..U+D7A3 are three UTF-8 bytes starting 0xEA..0xED.
  for (unsigned char c : text) {
    // U+AC00, for example, is EA B0 80. The bytes after a lead byte lie in 0x80..0xBF, so they
    // cannot match by accident. One match is enough, so mixed text counts as Hangul.
    if (c >= 0xEA && c <= 0xED) return true;
  }
  return false;
}

// The chance of each grade in the fish draw (0) and the diamond draw (1).
constexpr double kGradeChance[2][5] = {{0.434, 0.3, 0.22, 0.044, 0.002}, {0, 0.2, 0.38, 0.378, 0.042}};

// Every decoration kind the starting garden places, and the starting hearts.
const int kStartingObjects[] = {3101001, 3101002, 3101003, 3101004, 3201001, 3201004, 3201006, 3201007,
                                3201008, 3202001, 3202003, 3202005, 3203001, 3203002, 3204001, 3204002,
                                3205001, 3205004, 3206001, 3206002, 3206003, 3303001, 3307002};
constexpr double kStartingHearts = 4500;

// The tests share one load, so a test that changed a row would change it for the tests after it.
class ShippedTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The loading fills both the row lists of this object and the static dictionaries. A table
    // fault throws StartupError here, before the suite's tests run.
    loader = new CSVLoader();
    loader->LoadAllGameData();
  }
  static void TearDownTestSuite() {
    delete loader;
    loader = nullptr;
  }
  static inline CSVLoader* loader = nullptr;
};

TEST_F(ShippedTables, HoldEveryIdAndLevelTheGameLooksUp) {
  for (int id = 2000000; id <= 2000010; ++id) EXPECT_TRUE(CSVLoader::dBuildingData.ContainsKey(id)) << id;
  for (int id : kStartingObjects) EXPECT_TRUE(CSVLoader::dObjectData.ContainsKey(id)) << id;
  for (int id = 4000000; id <= 4000002; ++id) EXPECT_TRUE(CSVLoader::dSkillData.ContainsKey(id)) << id;
  EXPECT_TRUE(CSVLoader::dCatData.ContainsKey(1000000)) << "the draw's fallback cat";
  EXPECT_GE(CSVLoader::dCatData.size(), 30u);
  EXPECT_GE(CSVLoader::dObjectData.size(), 40u);

  for (int level = 1; level <= 10; ++level) {
    const Table_Cat* row = CSVLoader::dTableCat.Find(level);
    // Find gives null for an absent level; the assertion stops the test before the row is used
    // below.
    ASSERT_NE(row, nullptr) << "cat level " << level;
    // One value for each grade from 0 to 4. The growth test indexes these five without checking
    // the size again.
    EXPECT_EQ(row->HeartPerMinute.size(), 5u) << "cat level " << level;
    EXPECT_GT(row->Piece, 0) << "cat level " << level;
  }
  // Building levels start at 0, because the price of the first build is read from that row; cat
  // and fishing levels start at 1.
  for (int level = 0; level <= 15; ++level) EXPECT_TRUE(CSVLoader::dTableBuilding.ContainsKey(level)) << level;
  for (int level = 1; level <= 20; ++level) EXPECT_TRUE(CSVLoader::dTableFishing.ContainsKey(level)) << level;
}

TEST_F(ShippedTables, NameAndDescribeEveryEntryInBothLanguages) {
  std::vector<int> ids;
  for (const auto& row : loader->catDatas) ids.push_back(row.ID);
  for (const auto& row : loader->buildingDatas) ids.push_back(row.ID);
  for (const auto& row : loader->objectDatas) ids.push_back(row.ID);
  // Four skill ids need texts, one more than the three that the id test requires in the skill
  // table.
  for (int id = 4000000; id <= 4000003; ++id) ids.push_back(id);
  for (int id : ids) {
    for (const auto* table : {&CSVLoader::dLanguageKrData, &CSVLoader::dLanguageEnData}) {
      const LanguageData* text = table->Find(id);
      // Stops at the first id without a text, since both the lines below and the At calls after
      // the loop need the row.
      ASSERT_NE(text, nullptr) << id;
      EXPECT_FALSE(text->Name.empty()) << id;
      EXPECT_FALSE(text->Description.empty()) << id;
    }
    EXPECT_TRUE(HasHangul(CSVLoader::dLanguageKrData.At(id).Name)) << id;
    EXPECT_TRUE(HasHangul(CSVLoader::dLanguageKrData.At(id).Description)) << id;
    EXPECT_FALSE(HasHangul(CSVLoader::dLanguageEnData.At(id).Description)) << id;
  }
  EXPECT_FALSE(CSVLoader::dLanguageKrData.At(9000007).Name.empty());
  EXPECT_FALSE(CSVLoader::dLanguageEnData.At(9000007).Name.empty());

  // Both tables list the same ids in the same order, so switching swaps every text.
  ASSERT_EQ(loader->languageKrDatas.size(), loader->languageEnDatas.size());
  for (std::size_t i = 0; i < loader->languageKrDatas.size(); ++i) {
    EXPECT_EQ(loader->languageKrDatas[i].ID, loader->languageEnDatas[i].ID) << "row " << i + 1;
  }
  EXPECT_TRUE(CSVLoader::dLanguageJpData.empty());
}

TEST_F(ShippedTables, GiveEveryGradeWithAChanceACatInEachPool) {
  for (int type = 0; type < 2; ++type) {
    for (int grade = 0; grade < 5; ++grade) {
      int pool = 0;
      for (const CatData& cat : loader->catDatas) {
        // The fish draw takes its members from group A and the diamond draw from group B; a cat
        // may be in both.
        int member = type == 0 ? cat.GachaGroupA : cat.GachaGroupB;
        if (cat.Grade == grade && member == 1) ++pool;
      }
      // A grade with a chance but no cat would leave the draw nothing to pick. Grade 0 of the
      // diamond draw has chance 0, so its pool may be empty, while the fish draw needs a cat in
      // all five grades.
      if (kGradeChance[type][grade] > 0) {
        EXPECT_GT(pool, 0) << "draw " << type << " grade " << grade;
      }
    }
  }
  int hearts = 0;
  for (const CatData& cat : loader->catDatas) {
    EXPECT_TRUE(cat.Grade >= 0 && cat.Grade <= 4) << cat.ID;
    EXPECT_TRUE(cat.ProductType >= 0 && cat.ProductType <= 2) << cat.ID;
    EXPECT_TRUE(cat.GachaGroupA == 1 || cat.GachaGroupB == 1) << cat.ID << " can never be drawn";
    // Adds 1 for a cat that produces hearts and 0 for another.
    hearts += cat.ProductType == 2;
  }
  // More than two thirds, compared in whole numbers to avoid a division. With 30 cats, 20 would
  // fail because 60 is not above 60, and 21 would pass with 63.
  EXPECT_GT(hearts * 3, static_cast<int>(loader->catDatas.size()) * 2) << "cats produce mostly hearts";
}

TEST_F(ShippedTables, FitTheGardenAndTheFirstBuildIsAffordable) {
  for (const BuildingData& b : loader->buildingDatas) {
    // A building covers 1 to 3 cells each way. The objects further down may also have a size of 0.
    EXPECT_TRUE(b.SizeX >= 1 && b.SizeX <= 3 && b.SizeY >= 1 && b.SizeY <= 3) << b.ID;
    EXPECT_TRUE(b.ProductType >= 0 && b.ProductType <= 2) << b.ID;
    EXPECT_EQ(b.CostType, 2) << b.ID << " is paid in hearts";
    // The cost is stored twice, in the building's row and in level 0 of the level table, and the
    // two must be changed together.
    EXPECT_EQ(b.Cost, CSVLoader::dTableBuilding.At(0).Cost) << b.ID << ": one price however it is bought";
  }
  // The info popup reads the gain of 2000000 as hearts and of 2000007 as fish.
  EXPECT_EQ(CSVLoader::dBuildingData.At(2000000).ProductType, 2);
  EXPECT_EQ(CSVLoader::dBuildingData.At(2000007).ProductType, 0);
  // The loop above ties each building's cost to this price, so this one comparison covers
  // whichever building is bought first.
  EXPECT_LE(CSVLoader::dTableBuilding.At(0).Cost, kStartingHearts);
  for (const ObjectData& o : loader->objectDatas) {
    EXPECT_TRUE(o.SizeX >= 0 && o.SizeX <= 3 && o.SizeY >= 0 && o.SizeY <= 3) << o.ID;
    EXPECT_GT(o.Cost, 0) << o.ID;
    EXPECT_EQ(o.CostType, 2) << o.ID;
    EXPECT_TRUE(o.ID >= 3000000 && o.ID < 4000000) << o.ID;
  }
}

TEST_F(ShippedTables, LevelTablesOnlyEverGrow) {
  // Each pass looks one level ahead, so it ends at 9, whose next row is 10. The loops for
  // buildings and fishing end one short for the same reason.
  for (int level = 1; level < 10; ++level) {
    const Table_Cat& now = CSVLoader::dTableCat.At(level);
    const Table_Cat& next = CSVLoader::dTableCat.At(level + 1);
    for (int g = 0; g < 5; ++g) {
      EXPECT_LT(now.HeartPerMinute[g], next.HeartPerMinute[g]) << "level " << level << " grade " << g;
      if (g > 0) {
        // Hearts must rise from grade to grade within a level as well as from level to level.
        EXPECT_LT(now.HeartPerMinute[g - 1], now.HeartPerMinute[g]) << "level " << level;
      }
    }
    if (level > 1) {
      // The number of pieces may stay the same from one level to the next but must not fall,
      // unlike the hearts, which must rise strictly.
      EXPECT_GE(now.Piece, CSVLoader::dTableCat.At(level - 1).Piece) << level;
    }
  }
  for (int level = 0; level < 15; ++level) {
    const Table_Building& now = CSVLoader::dTableBuilding.At(level);
    const Table_Building& next = CSVLoader::dTableBuilding.At(level + 1);
    // The info popup shows a fixed "+15" for most buildings: every level adds exactly 15.
    EXPECT_EQ(next.CoinPerMinute - now.CoinPerMinute, 15) << level;
    EXPECT_EQ(next.FishPerMinute - now.FishPerMinute, 15) << level;
    EXPECT_EQ(next.HeartPerMinute - now.HeartPerMinute, 15) << level;
    EXPECT_LT(now.MaxCoin, next.MaxCoin) << level;
    EXPECT_LT(now.MaxFish, next.MaxFish) << level;
    EXPECT_LT(now.MaxHeart, next.MaxHeart) << level;
    EXPECT_LT(now.TouchCoin, next.TouchCoin) << level;
    EXPECT_GT(now.Cost, 0) << level;
    if (level > 0) {
      EXPECT_LT(CSVLoader::dTableBuilding.At(level - 1).Cost, now.Cost) << level;
    }
  }
  for (int level = 1; level < 20; ++level) {
    const Table_Fishing& now = CSVLoader::dTableFishing.At(level);
    const Table_Fishing& next = CSVLoader::dTableFishing.At(level + 1);
    // The bobber limit may repeat between levels, while the catch must rise each time.
    EXPECT_LE(now.BobberMax, next.BobberMax) << level;
    EXPECT_LT(now.FishGet, next.FishGet) << level;
    // This column runs the other way: a higher level has a smaller value, which must still stay
    // above zero.
    EXPECT_GT(now.SpeedValue, next.SpeedValue) << level;
    EXPECT_GT(next.SpeedValue, 0) << level;
    for (double cost : {now.BobberCost, now.FishCost, now.SpeedCost}) EXPECT_GT(cost, 0) << level;
  }
}

TEST_F(ShippedTables, ArtColumnsSayWhatTheGeneratorDraws) {
  const std::set<std::string> extras{"stretch", "groom", "sleep", "pounce", "yawn", "roll", "tailchase", "wave"};
  const std::set<std::string> patterns{"solid", "tabby", "calico", "tuxedo", "pointed", "spotted", "bicolor", "tortie"};
  const std::set<std::string> accessories{"none", "bow", "bell", "scarf", "flower", "glasses", "crown", "halo", "star"};
  for (const CatArt& cat : ReadCSV<CatArt>(AssetText("CatData_Cat"), "CatData_Cat")) {
    std::vector<std::string> anims = Words(cat.Anims);
    // A leading "sit" is optional and is not counted towards the four extras: "sit groom sleep"
    // has two. An empty list keeps this at 0, so the unsigned subtraction below cannot wrap
    // around.
    std::size_t first = !anims.empty() && anims[0] == "sit" ? 1 : 0;
    EXPECT_LE(anims.size() - first, 4u) << cat.ID;
    for (std::size_t i = first; i < anims.size(); ++i) EXPECT_TRUE(extras.count(anims[i])) << cat.ID << " " << anims[i];
    std::set<std::string> keys;
    for (const std::string& pair : Words(cat.Look)) {
      // Splits at the first equals sign. A word without one becomes both key and value, because
      // npos + 1 wraps to 0; it then fails the checks below, as "pattern" is no pattern and "fur"
      // is no colour.
      std::string key = pair.substr(0, pair.find('=')), value = pair.substr(pair.find('=') + 1);
      keys.insert(key);
      if (key == "pattern") {
        EXPECT_TRUE(patterns.count(value)) << cat.ID << " " << pair;
      } else if (key == "extra") {
        EXPECT_TRUE(accessories.count(value)) << cat.ID << " " << pair;
      } else {
        EXPECT_TRUE(IsColour(value) && (key == "fur" || key == "fur2" || key == "fur3" || key == "eyes"))
            << cat.ID << " " << pair;
      }
    }
    // These four keys are required. The other two colours, fur2 and fur3, may be left out.
    for (const char* key : {"fur", "eyes", "pattern", "extra"}) EXPECT_TRUE(keys.count(key)) << cat.ID << " " << key;
  }
  const std::set<std::string> buildings{"fishery",    "bakery",   "windmill",  "goldmine", "greenhouse", "cafe",
                                        "lighthouse", "workshop", "bathhouse", "library",  "clocktower"};
  std::set<std::string> used;
  for (const PieceArt& b : ReadCSV<PieceArt>(AssetText("CatData_Building"), "CatData_Building")) {
    EXPECT_TRUE(buildings.count(b.Art)) << b.ID;
    // The insert reports false for a name already in the set, which means that two buildings share
    // one picture.
    EXPECT_TRUE(used.insert(b.Art).second) << b.ID << " looks like another building";
  }
  const std::set<std::string> floors{"stonepath", "woodpath", "brick",   "flowerbed",
                                     "sandpath",  "mosspath", "checker", "puddle"};
  const std::set<std::string> uprights{"tree",      "pinetree",    "blossomtree", "bush",     "flowers", "tulips",
                                       "sunflower", "lamp",        "bench",       "rock",     "fence",   "hedge",
                                       "sign",      "well",        "statue",      "mailbox",  "stump",   "mushroom",
                                       "fountain",  "scratchpost", "cattower",    "yarnball", "bowl",    "cushion",
                                       "pot",       "gate",        "birdhouse",   "lantern"};
  for (const PieceArt& o : ReadCSV<PieceArt>(AssetText("CatData_Object"), "CatData_Object")) {
    // The id decides which set applies: 3101001 must be a floor piece and 3201001 an upright one.
    EXPECT_TRUE(o.ID <= 3199999 ? floors.count(o.Art) : uprights.count(o.Art)) << o.ID << " " << o.Art;
    EXPECT_TRUE(o.Tint.empty() || IsColour(o.Tint)) << o.ID;
  }
}

TEST_F(ShippedTables, LoadAgainReplacesTheTables) {
  const std::size_t cats = CSVLoader::dCatData.size();
  // The second load must clear the row lists and dictionaries first; the sizes would differ if it
  // added to them.
  loader->LoadAllGameData();
  EXPECT_EQ(CSVLoader::dCatData.size(), cats);
  EXPECT_EQ(loader->catDatas.size(), cats);
}

// Tables written into a folder of their own.
class TablesInFolder : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    saved_ = Resources::SearchPath();
    dir_ = fs::temp_directory_path() / ("purrvale-tables-" + std::to_string(::getpid()));
    // A folder left behind by an earlier run with the same process id would bring old tables into
    // the test.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "CsvFiles");
    Resources::SetSearchPath({dir_.string()});
    Log::StartCapture();
  }
  void TearDown() override {
    Resources::SetSearchPath(saved_);
    fs::remove_all(dir_);
    // The exit code and quit flag are global, so a stopped start would otherwise still be visible
    // to the next test.
    Device::exitCode = 0;
    Device::quitRequested = false;
    SceneTest::TearDown();
  }
  // The stream is a temporary that closes within the statement, so the table is on disk when the
  // call returns. Binary mode keeps the line ends exactly as given.
  void Write(const std::string& table, const std::string& text) {
    std::ofstream(dir_ / "CsvFiles" / (table + ".csv"), std::ios::binary) << text;
  }
  // Copies over files of the same name, so a table changed by Write before this call is lost. Make
  // changes after copying.
  void CopyShipped() {
    for (const auto& entry : fs::directory_iterator(fs::path(PURRVALE_ASSET_DIR) / "CsvFiles")) {
      fs::copy_file(entry.path(), dir_ / "CsvFiles" / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
  }
  fs::path dir_;
  std::vector<std::string> saved_;
};

TEST_F(TablesInFolder, DictionariesFollowRowOrderAndMissingTablesStayEmpty) {
  Write("CatData_Cat", "ID,Grade,GachaGroupA\n1000005,2,1\n1000001,0,1\n1000003,1,0");
  Write("CatData_LanguageEn", "ID,Name,Description\n1000005,Five,NONE");
  CSVLoader loader;
  loader.LoadAllGameData();
  std::vector<int> order;
  for (const auto& [id, cat] : CSVLoader::dCatData) order.push_back(id);
  // The ids are out of numeric order in the file, so a dictionary that sorted its keys would fail
  // here.
  EXPECT_EQ(order, (std::vector<int>{1000005, 1000001, 1000003}));
  EXPECT_EQ(CSVLoader::dCatData.At(1000001).GachaGroupA, 1);
  EXPECT_EQ(CSVLoader::dCatData.At(1000003).Grade, 1);
  // An earlier test may have filled these static dictionaries, so a missing table has to empty its
  // dictionary as well as log its path.
  EXPECT_TRUE(CSVLoader::dBuildingData.empty());
  EXPECT_TRUE(CSVLoader::dLanguageKrData.empty());
  EXPECT_EQ(CSVLoader::dLanguageEnData.At(1000005).Name, "Five");
  EXPECT_TRUE(Log::Contains("wrong path CsvFiles/CatData_Building"));
  EXPECT_TRUE(Log::Contains("wrong path CsvFiles/CatData_LanguageKr"));
  EXPECT_FALSE(Log::Contains("wrong path CsvFiles/CatData_Cat"));
}

TEST_F(TablesInFolder, ARepeatedIdStopsLoading) {
  Write("CatData_Object", "ID,CostType,SizeX,SizeY,Cost\n3101001,2,1,1,100\n3101002,2,1,1,100\n3101001,2,1,1,5");
  CSVLoader loader;
  try {
    // Called directly, the loader throws. In a booted scene, as in the tests below, the same kind
    // of fault ends in an exit code and a log message.
    loader.LoadAllGameData();
    FAIL() << "no error";
  } catch (const StartupError& e) {
    EXPECT_STREQ(e.what(), "table CsvFiles/CatData_Object: ID 3101001 is repeated (rows 1 and 3)");
  }
}

TEST_F(TablesInFolder, ABrokenTableStopsTheStartWithOneMessage) {
  CopyShipped();
  std::string cats = AssetText("CatData_Cat");
  std::size_t row3 = 0;
  for (int i = 0; i < 3; ++i) row3 = cats.find('\n', row3) + 1;
  // Grade is the second column, so its cell starts after the row's first comma. One character is
  // replaced, which fits because grades are single digits.
  std::size_t grade = cats.find(',', row3) + 1;
  cats.replace(grade, 1, "x");
  Write("CatData_Cat", cats);
  // Keeps the player's files inside the temporary folder, which TearDown removes.
  Device::SetDataFolder((dir_ / "data").string());

  EconomyHarness::BuildScene();
  Frame();
  EXPECT_EQ(Device::exitCode, 1);
  EXPECT_TRUE(Device::quitRequested);
  EXPECT_EQ(Log::Count("start-up stopped: "), 1);
  EXPECT_TRUE(
      Log::Contains("start-up stopped: table CsvFiles/CatData_Cat, row 3 (line 4), column Grade "
                    "(column 2): cell \"x\" is not a whole number"));
}

// Tables that read but cannot be played: each stops the start with one
// message naming the table, the row and the column, and exit status 1.
TEST_F(TablesInFolder, ATableThatReadsButCannotBePlayedStopsTheStart) {
  struct Case {
    const char* table;
    std::string from, to;  // the first `from` in the shipped table becomes `to`
    const char* says;
  };
  const Case cases[] = {
      {"CatData_Cat", "ID,Grade,", "ID,Grde,", "table CsvFiles/CatData_Cat, header (line 1): no column Grade"},
      {"CatData_Skill", "", "", "table CsvFiles/CatData_Skill has no rows"},
      {"CatData_Skill", "", "\x01\x02 junk, not a table\n\x7f",
       "table CsvFiles/CatData_Skill, header (line 1): no column ID"},
      {"CatData_Table_Fishing", "", "", "table CsvFiles/CatData_Table_Fishing is missing"},
      {"CatData_Skill", "4000000,1", "4000000,1,9",
       "table CsvFiles/CatData_Skill, row 1 (line 2), column 3: an extra cell \"9\" beyond the header's 2 columns"},
      {"CatData_Cat", "1000001,0,", "1000001,7,",
       "table CsvFiles/CatData_Cat, row 2 (line 3), column Grade: 7 is outside 0 to 4"},
      {"CatData_Cat", "1000001,0,", "1000001,-1,", "column Grade: -1 is outside 0 to 4"},
      {"CatData_Table_Cat", "[3,4,7,11,19]", "[3,4,7,11]",
       "table CsvFiles/CatData_Table_Cat, row 2 (line 3), column HeartPerMinute: has 4 values, not one per grade (5)"},
      {"CatData_Object", "3101002,2,1,1,200", "3101002,2,1,1,-200",
       "table CsvFiles/CatData_Object, row 2 (line 3), column Cost: -200 is negative"},
      {"CatData_Table_Building", "1,1,15,1800", "1,1,15,-1800",
       "table CsvFiles/CatData_Table_Building, row 2 (line 3), column MaxCoin: -1800 is negative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + ": " + c.says);
    // Starts from a fresh copy for each case, so the damage of the case before cannot cause the
    // stop.
    fs::remove_all(dir_ / "CsvFiles");
    fs::create_directories(dir_ / "CsvFiles");
    CopyShipped();
    const fs::path file = dir_ / "CsvFiles" / (std::string(c.table) + ".csv");
    // The expected message also selects the damage, so rewording that ending changes what the case
    // does.
    if (std::string(c.says).ends_with("is missing")) {
      fs::remove(file);
    } else if (c.from.empty()) {
      Write(c.table, c.to);
    } else {
      std::string text = AssetText(c.table);
      std::size_t at = text.find(c.from);
      // Without this, a shipped table that no longer holds the text would go in undamaged, and the
      // case would fail for an unclear reason.
      ASSERT_NE(at, std::string::npos);
      Write(c.table, text.replace(at, c.from.size(), c.to));
    }
    Device::SetDataFolder((dir_ / "data").string());
    // The case before left the exit code at 1, which would let this one pass without stopping.
    Device::exitCode = 0;
    Device::quitRequested = false;
    // The count below must be 1 for this case alone, so capture starts afresh.
    Log::StartCapture();
    EconomyHarness::BuildScene();
    Frame();
    EXPECT_EQ(Device::exitCode, 1);
    EXPECT_EQ(Log::Count("start-up stopped: "), 1);
    EXPECT_TRUE(Log::Contains(c.says));
    // The stop has to come before the game writes its item file into the data folder.
    EXPECT_FALSE(fs::exists(dir_ / "data" / "UDataItem.bin")) << "the player's files are not touched";
    // The next case builds its scene anew, so the objects of this one are removed first.
    Scene::Current().Clear();
  }
}

TEST(SelectLanguage, FollowsItem100OrTheSystemLanguage) {
  struct Case {
    bool has;
    double value;
    const char* system;
    const OrderedMap<int, LanguageData>* table;
    bool create;
    double createValue;
  };
  // With item 100 present its value decides and the system language is ignored: 0 is Korean, while
  // 1 and 2 are both English. Without the item, Korean gives the Korean table and another language
  // the English one, and the caller is told to create the item with 0 or 1.
  const Case cases[] = {
      {true, 0, "English", &CSVLoader::dLanguageKrData, false, 0},
      {true, 1, "Korean", &CSVLoader::dLanguageEnData, false, 0},
      {true, 2, "Korean", &CSVLoader::dLanguageEnData, false, 0},
      {false, 0, "Korean", &CSVLoader::dLanguageKrData, true, 0},
      {false, 0, "English", &CSVLoader::dLanguageEnData, true, 1},
      {false, 0, "Japanese", &CSVLoader::dLanguageEnData, true, 1},
  };
  for (const Case& c : cases) {
    CSVLoader::LanguageSelection s = CSVLoader::SelectLanguage(c.has, c.value, c.system);
    // Compares the addresses of the static tables, so the result does not depend on what an
    // earlier test loaded.
    EXPECT_EQ(s.table, c.table) << c.has << " " << c.value << " " << c.system;
    EXPECT_EQ(s.createItem, c.create) << c.has << " " << c.value << " " << c.system;
    // The value has a meaning only when an item is to be created.
    if (c.create) {
      EXPECT_EQ(s.itemValue, c.createValue) << c.system;
    }
  }
  Device::SetSystemLanguage("Korean");
  // Called without a language, the choice falls back to the one set on the device.
  EXPECT_EQ(CSVLoader::SelectLanguage(false, 0).table, &CSVLoader::dLanguageKrData);
  // Keeps the Korean setting from reaching later tests.
  Device::SetSystemLanguage("");
}

}  // namespace
