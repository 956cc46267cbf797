// The cloud save through a booted game and the folder service: a round
// trip across a restart, a refused sign-in, and saved games that must not
// replace the local state.
#include <filesystem>
#include <fstream>

#include "EconomyFixture.h"
#include "economy/GoogleManager.h"
#include "economy/SaveCodec.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace fs = std::filesystem;

namespace {

using CloudSave = EconomyTest;

// Looks the component up in the current scene on every call, so a test can go on using it after a
// restart. The scene must hold the object by then.
GoogleManager& Google() {
  GameObject* holder = Scene::Current().Find("GoogleManager");
  return *holder->GetComponent<GoogleManager>();
}

// Lets the service's answers arrive, one request per frame.
void Answer(Harness& game) { game.Frames(6); }

// Encodes the whole player state to bytes, so that one comparison covers every list and record in
// it.
std::vector<std::uint8_t> StateBytes() { return EncodeRawStream(SaveRoot(GoogleManager::CurrentTotalData())); }

TEST_F(CloudSave, SaveChangeLoadRestartBringsBackTheSavedState) {
  // Each of these steps changes a different part of the state: fish from 900 to 800, one cat, the
  // tutorial step and the count of quest 2.
  Data().CheckEnoughItem(0, 100);
  Data().CatADNormalGacha(1);
  Data().uTutorialData->Count = 4;
  Data().SaveTutorialData();
  Data().AddDailyCount(2, 7);
  const std::vector<std::uint8_t> saved = StateBytes();

  Google().SaveCloud();
  // The service answers over the following frames, so the result can be checked only after these
  // have run.
  Answer(*game);
  ASSERT_TRUE(Log::Contains("Save!!"));
  ASSERT_TRUE(fs::exists(game->Cloud().PathOf("Purrvale")));

  // Play on: spend, draw, move the tutorial on, start a new board.
  Data().SetItemValue(0, 5);
  Data().CatADNormalGacha(10);
  Data().uTutorialData->Count = 9;
  Data().SaveTutorialData();
  // The clock must move on a day along with the new board, so the saved board loaded below is
  // yesterday's and still has to come back with its counts.
  game->AdvanceClock(86400);
  Data().CreateDailyQuestData();

  Google().LoadCloud();
  Answer(*game);
  EXPECT_TRUE(Log::Contains("Load!!"));
  EXPECT_TRUE(game->QuitRequested()) << "a load ends the run";

  // The load asks the game to quit, and the loaded state is looked at in the next run, as a player
  // would meet it.
  game->Restart();
  EXPECT_EQ(Item(0), 800);
  EXPECT_EQ(Data().uCatData.size(), 1);
  EXPECT_EQ(Data().uTutorialData->Count, 4);
  EXPECT_EQ(Quest(2), 7);
  // The one cat drawn before the save; the ten drawn after it are gone with the rest of the later
  // state.
  EXPECT_EQ(Quest(4), 1);
  EXPECT_EQ(StateBytes(), saved) << "every list and record as it was saved";
}

TEST_F(CloudSave, ARefusedSignInSavesAndLoadsNothingAndTheNextSaveSignsInItself) {
  // Set before the restart, because the game tries to sign in when it starts.
  game->Cloud().refuseSignIn = true;
  game->Restart();
  Answer(*game);
  EXPECT_FALSE(Google().CheckLogin()) << "the sign-in at start was refused";
  Google().SaveCloud();
  Answer(*game);
  EXPECT_FALSE(fs::exists(game->Cloud().PathOf("Purrvale")));
  EXPECT_FALSE(Log::Contains("Save!!"));
  EXPECT_FALSE(Log::Contains("Save Fail!!")) << "a refusal is silent";
  Google().LoadCloud();
  Answer(*game);
  EXPECT_FALSE(game->QuitRequested());

  game->Cloud().refuseSignIn = false;
  // Nothing signs in between lifting the refusal and this call, so the sign-in checked below comes
  // from the save itself.
  Google().SaveCloud();
  Answer(*game);
  EXPECT_TRUE(Google().CheckLogin());
  EXPECT_TRUE(Log::Contains("Save!!"));
}

// Puts bytes into the saved game through the service, as another device would.
void Commit(CloudSaves& cloud, std::vector<std::uint8_t> bytes) {
  // Each step runs in the answer to the one before it, frames after Commit has returned. The
  // callbacks therefore hold their own copy of the bytes, while the service is held by reference
  // and must outlive them.
  cloud.Authenticate([&cloud, bytes](bool) {
    cloud.OpenWithAutomaticConflictResolution("Purrvale", SavedGameDataSource::ReadCacheOrNetwork,
                                              SavedGameConflictStrategy::UseLastKnownGood,
                                              [&cloud, bytes](SavedGameRequestStatus, const SavedGameMetadata& game) {
                                                cloud.CommitUpdate(game, {}, bytes, nullptr);
                                              });
  });
}

TEST_F(CloudSave, ASavedGameThatIsNotAWholeStateLeavesTheLocalOneAlone) {
  Data().AddDailyCount(1, 2);
  Data().SaveAllData();
  Data().FlushSaves();
  const std::vector<std::uint8_t> local = StateBytes();
  const std::vector<std::uint8_t> whole = EncodeRawStream(SaveRoot(GoogleManager::CurrentTotalData()));
  // Half of a real state: the stream begins correctly but ends too early.
  std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2));

  struct Case {
    const char* what;
    std::optional<std::vector<std::uint8_t>> bytes;  // none: never written
    const char* logged;
  };
  // The last case is a well-formed stream whose root is the item list instead of the total state,
  // so decoding alone is not enough to accept it.
  const Case cases[] = {
      {"never written", std::nullopt, "holds no data"},
      {"not a stream", std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'}, "not a whole player state"},
      {"cut in half", cut, "not a whole player state"},
      {"another root", EncodeRawStream(SaveRoot(Data().uItemData)), "not a whole player state"},
  };
  for (const Case& c : cases) {
    // Clears what the previous case committed; the case without bytes then finds no saved game at
    // all.
    fs::remove_all(game->CloudFolder());
    if (c.bytes) {
      Commit(game->Cloud(), *c.bytes);
      Answer(*game);
      ASSERT_TRUE(fs::exists(game->Cloud().PathOf("Purrvale"))) << c.what;
    }
    Log::StartCapture();
    Google().LoadCloud();
    Answer(*game);
    EXPECT_TRUE(Log::Contains(c.logged)) << c.what;
    EXPECT_TRUE(Log::Contains("the local state is kept")) << c.what;
    EXPECT_FALSE(game->QuitRequested()) << c.what;
    EXPECT_EQ(StateBytes(), local) << c.what;
  }

  // A saved-game file that is itself damaged fails to read.
  fs::create_directories(game->CloudFolder());
  // Written past the service, so the file itself is unreadable. In the cases above the service's
  // file is whole and only the bytes it carries are wrong, which is why the message differs here.
  std::ofstream(game->Cloud().PathOf("Purrvale"), std::ios::binary) << "scrambled";
  Log::StartCapture();
  Google().LoadCloud();
  Answer(*game);
  EXPECT_TRUE(Log::Contains("Load Fail!!"));
  EXPECT_FALSE(game->QuitRequested());

  // The comparisons above look at the state in memory; the restart shows that the save files were
  // left alone too.
  game->Restart();
  EXPECT_EQ(StateBytes(), local) << "and nothing was written over the save files";
}

}  // namespace
