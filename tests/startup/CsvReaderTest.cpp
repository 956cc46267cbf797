/*
 * Checks the CSV reader from the bottom up: splitting one line into cells, turning cells into
 * typed records, and loading a table by its resource path. The records declare their columns
 * through Fields(), and the local ones cover field types and repeated headers that the game's own
 * tables need not have. Faults are compared by message text, which ErrorOf fetches from the thrown
 * StartupError. The folder tests replace the shared resource search path and capture the log, then
 * undo both when they finish.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "startup/CsvReader.h"
#include "startup/StartupError.h"
#include "startup/TableRecords.h"

namespace fs = std::filesystem;

namespace {

enum class eMood { Sleepy, Playful, Grumpy };

}  // namespace

// A specialization has to be declared in a namespace that encloses the primary template, so the
// unnamed namespace is closed around it.
template <>
struct CsvEnum<eMood> {
  // Pairs the cell text with its value. The error for an unknown name lists the members in this
  // order.
  static constexpr std::array<std::pair<std::string_view, eMood>, 3> members{
      {{"Sleepy", eMood::Sleepy}, {"Playful", eMood::Playful}, {"Grumpy", eMood::Grumpy}}};
};

namespace {

// A record with one field of every kind the reader converts.
class Sample {
 public:
  int ID = 0;
  float Speed = 0;
  double Weight = 0;
  bool Fluffy = false;
  eMood Mood = eMood::Sleepy;
  std::string Note;
  std::vector<int> Counts;
  std::vector<std::string> Words;
  std::vector<std::vector<double>> Grid;

  // Ties each column name to a member; the member's type decides how the cell is converted.
  static constexpr auto Fields() {
    return std::tuple{
        CsvField{"ID", &Sample::ID},         CsvField{"Speed", &Sample::Speed}, CsvField{"Weight", &Sample::Weight},
        CsvField{"Fluffy", &Sample::Fluffy}, CsvField{"Mood", &Sample::Mood},   CsvField{"Note", &Sample::Note},
        CsvField{"Counts", &Sample::Counts}, CsvField{"Words", &Sample::Words}, CsvField{"Grid", &Sample::Grid}};
  }
};

// Two fields whose names the header may repeat.
class Pair {
 public:
  std::string A;
  std::string B;
  // B is the second field here, which matters when a header repeats its name.
  static constexpr auto Fields() { return std::tuple{CsvField{"A", &Pair::A}, CsvField{"B", &Pair::B}}; }
};

// Returns the message of a StartupError. Another kind of exception passes through and fails the
// test, and the fallback text makes a later search for a fragment fail visibly.
std::string ErrorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const StartupError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(GenerateLineSplit, SplitsPlainAndDelimitedCells) {
  struct Case {
    std::string line;
    std::vector<std::string> cells;
  };
  // A cell that opens with a bracket, brace or quote loses its outer marks and keeps its commas.
  // An inner quote closes the cell only before a comma or the line's end, so "a"b", yields a"b. A
  // trailing comma adds an empty cell, and an empty line is one empty cell.
  const Case cases[] = {
      {"a,,b", {"a", "", "b"}},
      {"x,[1,2],y", {"x", "1,2", "y"}},
      {"x,{3,4},y", {"x", "3,4", "y"}},
      {"\"Hello, world\",NONE", {"Hello, world", "NONE"}},
      {"a,\"say \"hi\" now\"", {"a", "say \"hi\" now"}},
      {"\"a\"b\",c", {"a\"b", "c"}},
      {"[1,2],", {"1,2", ""}},
      {"a,b,", {"a", "b", ""}},
      {",[5],,tail", {"", "5", "", "tail"}},
      {"", {""}},
      {"one", {"one"}},
  };
  for (const Case& c : cases) EXPECT_EQ(GenerateLineSplit(c.line), c.cells) << c.line;
}

TEST(GenerateLineSplit, RejectsUnclosedCellsAndTextAfterTheClose) {
  // In the last line the quote after a is followed by b, so it does not close the cell, and the
  // line ends with the cell still open.
  for (const char* line : {"a,[1,2", "{1,2", "\"open, text", "[1,2]x,3", "\"a\"b"}) {
    EXPECT_THROW(GenerateLineSplit(line), CsvSyntaxError) << line;
  }
}

TEST(ReadCSV, QuotedTextWithACommaAndNone) {
  auto rows = ReadCSV<LanguageData>("ID,Name,Description\n7,\"Mochi, the round\",NONE", "t");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].ID, 7);
  EXPECT_EQ(rows[0].Name, "Mochi, the round");
  EXPECT_EQ(rows[0].Description, "");
}

TEST(ReadCSV, BracketedAndQuotedBracketedArraysGiveTheSameDoubles) {
  const std::vector<double> expected{1, 2.5, 3, 4, 50};
  // The splitter strips the brackets of the first form but just the quotes of the second, so the
  // array conversion must accept text with and without brackets.
  for (const char* cell : {"[1,2.5,3,4,50]", "\"[1,2.5,3,4,50]\""}) {
    auto rows = ReadCSV<Table_Cat>(std::string("ID,Level,Piece,HeartPerMinute\n1,1,3,") + cell, "t");
    ASSERT_EQ(rows.size(), 1u) << cell;
    EXPECT_EQ(rows[0].Piece, 3) << cell;
    EXPECT_EQ(rows[0].HeartPerMinute, expected) << cell;
  }
}

TEST(ReadCSV, LineBreakEscapesAndSpreadsheetQuotes) {
  auto rows = ReadCSV<LanguageData>(
      "ID,Name,Description\n"
      "1,Two\\nlines,\"He said \"\"meow\"\" twice\"\n"
      "2,\\n,plain \"quote\" inside",
      "t");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Name, "Two\nlines");
  // Doubled quotes inside a quoted cell become one. In the next row the cell does not start with a
  // quote, so its quotes stay as typed.
  EXPECT_EQ(rows[0].Description, "He said \"meow\" twice");
  EXPECT_EQ(rows[1].Name, "\n");
  EXPECT_EQ(rows[1].Description, "plain \"quote\" inside");
}

TEST(ReadCSV, EveryFieldTypeConverts) {
  auto rows = ReadCSV<Sample>(
      "ID,Speed,Weight,Fluffy,Mood,Note,Counts,Words,Grid\n"
      "-3,2.5,+1e3,TRUE,Grumpy,NONE,[1,-2,3],\"[NONE,a\\nb]\",[{1,2},{3.5}]\n"
      "4,.5,0.125,false,1,\\n,[7],[x],[{0}]",
      "t");
  ASSERT_EQ(rows.size(), 2u);
  const Sample& a = rows[0];
  EXPECT_EQ(a.ID, -3);
  EXPECT_FLOAT_EQ(a.Speed, 2.5f);
  EXPECT_DOUBLE_EQ(a.Weight, 1000);
  EXPECT_TRUE(a.Fluffy);
  EXPECT_EQ(a.Mood, eMood::Grumpy);
  EXPECT_EQ(a.Note, "");
  EXPECT_EQ(a.Counts, (std::vector<int>{1, -2, 3}));
  // NONE means empty text for a whole text cell, as in Note, but is an ordinary word inside an
  // array.
  EXPECT_EQ(a.Words, (std::vector<std::string>{"NONE", "a\nb"})) << "array texts keep NONE";
  EXPECT_EQ(a.Grid, (std::vector<std::vector<double>>{{1, 2}, {3.5}}));
  const Sample& b = rows[1];
  EXPECT_FLOAT_EQ(b.Speed, 0.5f);
  EXPECT_FALSE(b.Fluffy);
  EXPECT_EQ(b.Mood, eMood::Playful) << "an enumeration cell may hold the member's number";
  EXPECT_EQ(b.Note, "\n");
}

TEST(ReadCSV, FieldsFindTheirColumnsByName) {
  // Another order, an extra column, and Fields without a column keep their defaults.
  auto rows = ReadCSV<Table_Fishing>(
      "SpeedValue,Art,ID,FishGet\n"
      "4.5,lake,3,12",
      "t");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].ID, 3);
  EXPECT_EQ(rows[0].FishGet, 12);
  EXPECT_FLOAT_EQ(rows[0].SpeedValue, 4.5f);
  EXPECT_EQ(rows[0].BobberMax, 0);
  EXPECT_EQ(rows[0].BobberCost, 0);

  // A repeated column name: a field takes the one at its own position, else the first.
  auto pairs = ReadCSV<Pair>("B,B,A\nfirst,second,third", "t");
  ASSERT_EQ(pairs.size(), 1u);
  // A is the first field, but the header's first column is B, so A falls back to the first column
  // named A. B is second and finds a B there, so it takes "second", not "first".
  EXPECT_EQ(pairs[0].A, "third");
  EXPECT_EQ(pairs[0].B, "second");
}

TEST(ReadCSV, LineEndsAndRowCounts) {
  const std::string lf = "ID,Name,Description\n1,a,b\n2,c,d";
  // The same table with LF, CRLF and lone CR line ends, and with a UTF-8 byte order mark that must
  // not become part of the name ID.
  for (const std::string& text : {lf, std::string("ID,Name,Description\r\n1,a,b\r\n2,c,d"),
                                  std::string("ID,Name,Description\r1,a,b\r2,c,d"), std::string("\xEF\xBB\xBF") + lf}) {
    auto rows = ReadCSV<LanguageData>(text, "t");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].ID, 2);
    EXPECT_EQ(rows[1].Description, "d") << "no CR left in the last cell";
  }
  EXPECT_TRUE(ReadCSV<LanguageData>("ID,Name,Description", "t").empty());
  EXPECT_TRUE(ReadCSV<LanguageData>("", "t").empty());
  // A final line break is one more, empty row: a fault of the table.
  std::string error = ErrorOf([] { ReadCSV<LanguageData>("ID,Name,Description\n1,a,b\n", "t"); });
  EXPECT_NE(error.find("row 2 (line 3)"), std::string::npos) << error;
  EXPECT_NE(error.find("must not end with a line break"), std::string::npos) << error;
}

TEST(ReadCSV, BadDataNamesTableRowColumnAndCell) {
  struct Case {
    std::string text;
    std::vector<std::string> fragments;
  };
  const std::string header = "ID,Level,Piece,HeartPerMinute\n";
  // Messages count rows, columns and array elements from 1 and quote the cell without its outer
  // brackets. 99999999999 is too large for an int, and nan is refused although common number
  // parsers accept it.
  const Case cases[] = {
      {header + "1,1,2,[1,2,3,4,5]\n2,two,2,[1]",
       {"table CsvFiles/T", "row 2 (line 3)", "column Level (column 2)", "cell \"two\"", "whole number"}},
      {header + "1,1,2,[1,2,x,4,5]", {"row 1", "column HeartPerMinute", "cell \"1,2,x,4,5\"", "element 3 \"x\""}},
      {header + "1,1,2.5,[1]", {"column Piece", "cell \"2.5\""}},
      {header + "1,1,99999999999,[1]", {"column Piece", "cell \"99999999999\""}},
      {header + "1,1,,[1]", {"column Piece", "cell \"\""}},
      {header + "1,1,2", {"row 1 (line 2)", "no cell for column HeartPerMinute (column 4)", "only 3 cells"}},
      {header + "1,1,2,[1,2", {"row 1", "never closed"}},
      {"ID,TouchCoin\n1,fast", {"column TouchCoin", "cell \"fast\"", "not a number"}},
      {"ID,Cost\n1,nan", {"column Cost", "cell \"nan\""}},
  };
  for (const Case& c : cases) {
    std::string error = ErrorOf([&] {
      // The start of the header picks the record type: cat levels for these cases, buildings for
      // the rest.
      if (c.text.rfind("ID,Level", 0) == 0) {
        ReadCSV<Table_Cat>(c.text, "CsvFiles/T");
      } else {
        ReadCSV<Table_Building>(c.text, "CsvFiles/T");
      }
    });
    for (const std::string& fragment : c.fragments) {
      EXPECT_NE(error.find(fragment), std::string::npos) << "missing \"" << fragment << "\" in: " << error;
    }
  }
  std::string error = ErrorOf([] { ReadCSV<Sample>("ID,Fluffy,Mood\n1,yes,Sleepy\n2,true,Hungry", "t"); });
  EXPECT_NE(error.find("cell \"yes\" is not True or False"), std::string::npos) << error;
  // The read above stops at "yes" in row 1 and does not report Hungry in row 2, so the bad member
  // gets a read of its own.
  error = ErrorOf([] { ReadCSV<Sample>("ID,Mood\n2,Hungry", "t"); });
  EXPECT_NE(error.find("cell \"Hungry\" is not one of Sleepy, Playful, Grumpy"), std::string::npos) << error;
}

class LoadCSVFromFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Resources::SearchPath();
    // The process id keeps test runs that go on at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("purrvale-csv-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "CsvFiles");
    Resources::SetSearchPath({dir_.string()});
    Log::StartCapture();
  }
  void TearDown() override {
    Log::StopCapture();
    Resources::SetSearchPath(saved_);
    fs::remove_all(dir_);
  }
  fs::path dir_;
  std::vector<std::string> saved_;
};

TEST_F(LoadCSVFromFolder, ReadsTheAssetOrLogsAWrongPath) {
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(dir_ / "CsvFiles" / "Skills.csv", std::ios::binary) << "ID,CostType\r\n4000000,1\r\n4000001,2";
  // Starts with one row, so a size of 2 afterwards shows that loading replaces the list instead of
  // adding to it. A wrong path empties it as well.
  std::vector<SkillData> skills{SkillData(1, 1)};
  EXPECT_TRUE(LoadCSV(skills, "CsvFiles/Skills"));
  ASSERT_EQ(skills.size(), 2u);
  EXPECT_EQ(skills[1].ID, 4000001);
  EXPECT_EQ(skills[1].CostType, 2);

  EXPECT_FALSE(LoadCSV(skills, "CsvFiles/Missing"));
  EXPECT_TRUE(skills.empty());
  EXPECT_TRUE(Log::Contains("wrong path CsvFiles/Missing"));
}

}  // namespace
