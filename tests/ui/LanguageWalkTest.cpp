// After a language switch every label of the game, shown or waiting in a
// hidden panel, is in the new language, and switching back restores each.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/ui/Text.h"
#include "startup/CSVLoader.h"

namespace {

// Whether a UTF-8 text holds a Hangul syllable or letter.
bool HasHangul(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xF0) != 0xE0 || i + 2 >= s.size()) continue;
    unsigned cp = (b & 0x0Fu) << 12 | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6 |
                  (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
    if ((cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F)) return true;
  }
  return false;
}

void Collect(GameObject* o, const std::string& path, std::vector<std::pair<std::string, Text*>>& out) {
  if (o->destroyed()) return;
  std::string here = path.empty() ? o->name : path + "/" + o->name;
  if (auto* text = o->GetComponent<Text>()) out.emplace_back(here, text);
  for (GameObject* child : o->children()) Collect(child, here, out);
}

std::vector<std::pair<std::string, Text*>> AllLabels() {
  std::vector<std::pair<std::string, Text*>> labels;
  for (GameObject* root : Scene::Current().RootObjects()) Collect(root, "", labels);
  return labels;
}

class LanguageWalkTest : public UiFixture {};

TEST_F(LanguageWalkTest, EveryLabelFollowsASwitchToEnglishAndBack) {
  // A player with something on every page.
  OwnCat(1000004, 2, 1);
  data->CreateObjectData(CSVLoader::dObjectData.begin()->first);
  ui->RefreshAllUI();
  game.Frame();
  std::map<Text*, std::string> korean;
  int hangul = 0;
  for (auto& [path, label] : AllLabels()) {
    korean[label] = label->text;
    hangul += HasHangul(label->text);
  }
  ASSERT_GT(hangul, 100) << "the game starts in Korean";

  ui->BtnLanguageChange();
  game.Frame();
  int english = 0;
  for (auto& [path, label] : AllLabels()) {
    EXPECT_FALSE(HasHangul(label->text)) << path << ": " << label->text;
    english += !label->text.empty();
  }
  EXPECT_GT(english, 100);

  ui->BtnLanguageChange();
  game.Frame();
  for (auto& [path, label] : AllLabels()) {
    if (korean.count(label)) {
      EXPECT_EQ(label->text, korean[label]) << path;
    }
  }
}

}  // namespace
