// Amounts in the HUD's number labels: however long, on one line inside their box.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "harness/GameHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Fonts.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/Text.h"
#include "ui/PriceTag.h"
#include "ui/UIManager.h"

namespace {

// Gathers the interface's number labels from a running game, writes long amounts into them and
// checks that the text, at the size the label picks, fits its box on a single line. The text is
// measured with the font code, at two screen scales and in two languages. A second test compares
// the corners of a counter with those of its icon. The labels are reached through
// UIManager::instance, so a GameHarness has to exist before they are asked for.
struct NamedLabel {
  std::string name;
  Text* text;
};

// The top bar's counters, the summary's rates, every price and the amount pop-up.
std::vector<NamedLabel> NumberLabels() {
  UIManager& ui = *UIManager::instance;
  std::vector<NamedLabel> labels{{"fish", ui.txtFish},
                                 {"gold", ui.txtElixir},
                                 {"hearts", ui.txtHeart},
                                 {"diamonds", ui.txtDia},
                                 {"hearts a minute", ui.txtHeartPerMinute},
                                 {"gold a tap", ui.txtCoinPerTouch}};
  for (GameObject* root : Scene::Current().RootObjects())
    for (PriceTag* tag : root->GetComponentsInChildren<PriceTag>(true))
      labels.push_back({"price " + tag->gameObject()->name, tag->label});
  labels.push_back({"pop-up", ui.getItem->GetComponentsInChildren<Text>(true).front()});
  return labels;
}

class NumberLabelTest : public ::testing::TestWithParam<const char*> {};

TEST_P(NumberLabelTest, LongAmountsShrinkToFitTheirBoxOnOneLine) {
  GameHarness::Options options;
  options.language = GetParam();
  GameHarness game(options);
  const char* amounts[] = {"1234567",          "12345678", "123456789012", "999999999999999", "-1.23456789012346E+100",
                           "+123456789012345", "1.5E+15/t"};
  std::vector<NamedLabel> labels = NumberLabels();
  // Six counters and the pop-up make seven, so more than eight means that at least two price tags
  // were found; a search that found none would otherwise pass unnoticed.
  ASSERT_GT(labels.size(), 8u);
  // The interface is laid out for 1080 across: 540 x 1170 draws it at half size.
  for (float scale : {0.5f, 1.0f}) {
    for (const NamedLabel& label : labels) {
      ASSERT_NE(label.text, nullptr) << label.name;
      Rect box = label.text->rectTransform()->rect();
      const float w = box.width * scale, h = box.height * scale;
      for (const char* amount : amounts) {
        SCOPED_TRACE(testing::Message() << label.name << " at scale " << scale << ": " << amount);
        label.text->text = amount;
        int size = label.text->DrawnSize(w, h, scale);
        bool wraps = label.text->horizontalOverflow == Text::HorizontalWrapMode::Wrap;
        // A wrapping label is measured with its box width as the limit, so an amount that is too
        // long breaks into a second line and fails the height check; otherwise the width check has
        // to catch it.
        Fonts::Size drawn = Fonts::Measure(label.text->fontName(), size, amount, wraps ? w : 0.0f);
        EXPECT_LE(drawn.width, w + 0.5f);
        // The line height is taken at the size the label picked, so two lines cannot pass; the
        // half pixel leaves room for rounding.
        EXPECT_LE(drawn.height, Fonts::LineHeight(label.text->fontName(), size) + 0.5f) << "one line";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, NumberLabelTest, ::testing::Values("Korean", "English"));

// A counter's amount stands clear of its icon.
TEST(NumberLabels, ACounterKeepsClearOfItsIcon) {
  GameHarness game;
  UIManager& ui = *UIManager::instance;
  for (Text* counter : {ui.txtFish, ui.txtElixir, ui.txtHeart, ui.txtDia}) {
    GameObject* icon = counter->gameObject()->parent()->Find("Icon");
    ASSERT_NE(icon, nullptr);
    Vector3 iconCorners[4], valueCorners[4];
    icon->GetComponent<RectTransform>()->GetWorldCorners(iconCorners);
    counter->rectTransform()->GetWorldCorners(valueCorners);
    // Corners go round from the bottom left: [2] is the top right.
    EXPECT_LT(iconCorners[2].x, valueCorners[0].x) << counter->gameObject()->name;
  }
}

}  // namespace
