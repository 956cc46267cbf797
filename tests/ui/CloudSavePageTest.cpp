// The options page's cloud save, pressed as a player does: the outcome of
// each request in one line, and a load only after its confirmation.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>

#include "UiFixture.h"
#include "platform/core/Scene.h"
#include "platform/input/TextField.h"
#include "platform/io/FolderCloudSaves.h"
#include "platform/render/Fonts.h"
#include "platform/render/ui/Text.h"
#include "ui/CloudSaveView.h"

namespace fs = std::filesystem;

namespace {

// These tests work the options popup through taps alone: Open shows it, Press taps a child of its
// cloud row and runs a few frames, and ExpectMessage reads the outcome line. The cloud behind them
// is a folder on disk, so a test can look for the uploaded file there or plant a broken one.
// SaveFiles takes a snapshot of the local saves, to prove that a failed load touched nothing.
class CloudSavePageTest : public UiFixture {
 protected:
  // Looked up afresh on each call, so no pointer to the page is kept across a game.Restart().
  GameObject* Options() { return Scene::Current().Find("Options"); }
  GameObject* Row() { return Options()->Find("Body/CloudSave"); }
  CloudSaveView* View() { return Row()->GetComponent<CloudSaveView>(); }
  void Open() {
    ui->OpenPopup(Options());
    game.Frame();
  }
  void Press(const std::string& path) {
    Tap(Row()->Find(path));
    game.Frames(6);  // the cloud's answers
  }
  // Inside this class the name Text means this function, which is why the component type is
  // written ::Text.
  static std::string Text(int id) { return DataManager::TextOf(id)->Name; }
  // The outcome line: its text, drawn on one line of its box.
  void ExpectMessage(int id) {
    ::Text* line = View()->txtMessage;
    EXPECT_EQ(line->text, Text(id));
    Rect box = line->rectTransform()->rect();
    // The text is measured at the size it is really drawn at, wrapped to the box's width. A second
    // line would add a whole line height, far more than the 0.5 allowed.
    int size = line->DrawnSize(box.width, box.height, 1.0f);
    Fonts::Size drawn = Fonts::Measure(line->fontName(), size, line->text, box.width);
    EXPECT_LE(drawn.height, Fonts::LineHeight(line->fontName(), size) + 0.5f) << line->text;
  }
  // Keyed by file name with the whole content as value, so comparing two snapshots catches a file
  // added, removed or changed.
  std::map<std::string, std::string> SaveFiles() {
    // Flushed before the folder is read, so that a save still waiting cannot turn up later as a
    // difference.
    data->FlushSaves();
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(game.DataFolder())) {
      if (entry.path().extension() != ".bin") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      files[entry.path().filename().string()] = bytes.str();
    }
    return files;
  }
};

TEST_F(CloudSavePageTest, ARefusedSignInIsSaidInOneLineInEitherLanguage) {
  game.Cloud().refuseSignIn = true;
  game.Cloud().SignOut();
  // The language is switched at the end of each pass, and Text(id) is looked up during the pass,
  // so the expected words change along with the page.
  for (int language = 0; language < 2; ++language) {
    Open();
    EXPECT_EQ(View()->txtStatus->text, Text(CloudSaveView::kSignedOut));
    Press("btnSignIn");
    ExpectMessage(CloudSaveView::kSignInFailed);
    Press("btnCloudSave");
    ExpectMessage(CloudSaveView::kSignInFailed);
    // A refused save must not leave a file behind in the cloud folder.
    EXPECT_FALSE(fs::exists(game.Cloud().PathOf("Purrvale")));
    ui->ClosePopup();
    ui->BtnLanguageChange();
  }
  game.Cloud().refuseSignIn = false;
  Open();
  Press("btnSignIn");
  EXPECT_EQ(View()->txtStatus->text, Text(CloudSaveView::kSignedIn));
  EXPECT_EQ(View()->txtMessage->text, "");
}

TEST_F(CloudSavePageTest, ALoadAsksFirstThenRestartsWithTheCloudsCopy) {
  OwnCat(1000005, 4);
  // Level 4 has to be saved before the upload, as it is the value the last line expects back.
  data->SaveCatData();
  Open();
  Press("btnCloudSave");
  ExpectMessage(CloudSaveView::kSaved);
  ASSERT_TRUE(fs::exists(game.Cloud().PathOf("Purrvale")));

  // The game goes on and changes; then the player loads.
  DataManager::duCatData.At(1000005)->level = 9;
  // Level 9 is saved locally too, so the 4 after the restart can only have come from the cloud.
  data->SaveCatData();
  Press("btnCloudLoad");
  ASSERT_TRUE(View()->confirmLoad->activeSelf());
  EXPECT_EQ(View()->confirmLoad->Find("Body/Message")->GetComponent<::Text>()->text, Text(9003025));
  Tap(View()->confirmLoad->Find("Body/BtnCancel"));
  game.Frames(6);
  EXPECT_FALSE(View()->confirmLoad->activeSelf());
  EXPECT_FALSE(game.QuitRequested());
  EXPECT_EQ(DataManager::duCatData.At(1000005)->level, 9);

  // Confirming only asks the game to quit; the test then restarts it to see the loaded data.
  Press("btnCloudLoad");
  Tap(View()->confirmLoad->Find("Body/BtnConfirmLoad"));
  game.Frames(6);
  EXPECT_TRUE(game.QuitRequested());
  game.Restart();
  EXPECT_EQ(DataManager::duCatData.At(1000005)->level, 4);
}

TEST_F(CloudSavePageTest, AFailedLoadSaysSoAndLeavesEveryLocalFileAsItWas) {
  struct Case {
    const char* what;
    const char* bytes;  // null: never written
    int message;
  };
  const Case cases[] = {
      {"never written", nullptr, CloudSaveView::kNothingSaved},
      {"scrambled", "scrambled", CloudSaveView::kLoadFailed},
  };
  for (const Case& c : cases) {
    // Clears what earlier passes left, so the first case finds no file and the second starts from
    // an empty place.
    fs::remove_all(game.CloudFolder());
    if (c.bytes) {
      fs::create_directories(game.CloudFolder());
      std::ofstream(game.Cloud().PathOf("Purrvale"), std::ios::binary) << c.bytes;
    }
    const auto before = SaveFiles();
    // Two empty snapshots would be equal and prove nothing.
    ASSERT_FALSE(before.empty());
    Open();
    Press("btnCloudLoad");
    // Nothing to load: no question, only the line.
    ASSERT_EQ(View()->confirmLoad->activeSelf(), c.bytes != nullptr) << c.what;
    // Only the scrambled file gets as far as the question; its failure shows after the
    // confirmation.
    if (c.bytes) {
      Tap(View()->confirmLoad->Find("Body/BtnConfirmLoad"));
      game.Frames(6);
    }
    ExpectMessage(c.message);
    EXPECT_FALSE(game.QuitRequested()) << c.what;
    EXPECT_EQ(SaveFiles(), before) << c.what;
    ui->ClosePopup();
  }
}

TEST_F(CloudSavePageTest, SigningInAsksForTheServerAccountAndTypesOnlyIntoTheTappedField) {
  // No cloud chosen: signing in needs a server account.
  auto standIn = std::make_unique<FolderCloudSaves>(game.CloudFolder());
  // Set before the move below, which leaves this pointer empty.
  standIn->standIn = true;
  CloudSaves::SetActive(std::move(standIn));
  Open();
  Press("btnSignIn");
  CloudSaveView* view = View();
  ASSERT_TRUE(view->signInPanel->activeSelf());
  ASSERT_TRUE(view->inputServer->focused()) << "the address is asked first";
  auto type = [&](const std::string& text) {
    Input::TypeText(text);
    game.Frame();
    Input::EndFrame();
  };
  type("http://127.0.0.1/dav/");
  Tap(view->inputUser->gameObject());
  // "tabbx" less its last letter is "tabb", and the "y" makes it "tabby".
  type("tabbx");
  Input::EraseText();
  type("y");
  Tap(view->inputPassword->gameObject());
  type("s3cret");
  EXPECT_EQ(view->inputServer->value, "http://127.0.0.1/dav/");
  EXPECT_EQ(view->inputUser->value, "tabby");
  EXPECT_EQ(view->inputPassword->value, "s3cret");
  // Six letters give six stars; the bar belongs to the shown text only, as the value holds just
  // the letters.
  EXPECT_EQ(view->inputPassword->txtValue->text, "******|") << "the password is never shown";
  EXPECT_TRUE(Input::typing) << "the camera keys type while a field has the keyboard";

  // Cancelled, the form forgets the password and lets go of the keyboard.
  Tap(view->signInPanel->Find("Body/BtnCancelSignIn"));
  EXPECT_FALSE(view->signInPanel->activeSelf());
  EXPECT_EQ(view->inputPassword->value, "");
  EXPECT_FALSE(Input::typing);
  EXPECT_EQ(TextField::Focused(), nullptr);
}

}  // namespace
