/*
 * Decides whether an absence is worth a panel, fills the panel and carries out its buttons.
 * ForEachReady is the shared test for a ready bubble: ReadyPiles uses it for the amounts shown,
 * and BtnCollectAll uses it again at the press, so collecting goes by the bubbles up at that
 * moment and not by the stored piles. Texts come from the language table by id, with placeholders
 * filled in by Replace.
 */
#include "ui/WelcomeBack.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "audio/SoundManager.h"
#include "economy/DataManager.h"
#include "economy/NumberFormat.h"
#include "field/Building.h"
#include "field/PlayManager.h"
#include "field/drops/RegenItem.h"
#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ui/Text.h"
#include "ui/UIManager.h"

namespace {

std::string Name(int id) {
  // An unknown id gives an empty text, and Replace leaves that as it is.
  const LanguageData* row = DataManager::TextOf(id);
  return row ? row->Name : "";
}

std::string Replace(std::string text, const std::string& key, const std::string& value) {
  // Only the first occurrence is replaced.
  if (std::size_t at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
  return text;
}

// Every building whose ready bubble is up, in the garden's order.
void ForEachReady(const std::function<void(Building&, RegenItem&)>& f) {
  for (const auto& [id, object] : PlayManager::instance->dObjBuilding) {
    Building* building = object ? object->GetComponent<Building>() : nullptr;
    RegenItem* regen = building ? building->regenItem : nullptr;
    if (regen && regen->readyItem && regen->readyItem->activeInHierarchy()) f(*building, *regen);
  }
}

}  // namespace

// Pointers into the panel's own objects are listed here, so a new one needs its line too.
void WelcomeBack::RemapReferences(const CopyMap& map) {
  map.Remap(txtAway);
  map.Remap(txtPiled);
  map.Remap(txtNews);
  for (GameObject*& row : rows) map.Remap(row);
  for (Text*& amount : txtAmounts) map.Remap(amount);
}

std::string WelcomeBack::Duration(double seconds) {
  // Negative times count as zero and part minutes are dropped: 12059 seconds are 200 minutes,
  // shown as 3 and 20.
  long minutes = long(std::floor(std::max(0.0, seconds) / 60));
  std::string form = Name(kDuration);
  form = Replace(form, "%h", std::to_string(minutes / 60));
  return Replace(form, "%m", std::to_string(minutes % 60));
}

std::array<double, 4> WelcomeBack::ReadyPiles() {
  std::array<double, 4> sum{};
  DataManager* data = DataManager::instance;
  ForEachReady([&](Building& building, RegenItem& regen) {
    auto* record = DataManager::duBuildingData.Find(building.id);
    // The product id is the array index, so anything outside 0 to 3 has to be skipped.
    if (!record || regen.productItemID < 0 || regen.productItemID > 3) return;
    sum[std::size_t(regen.productItemID)] +=
        std::min((*record)->accumulateProduct, double(data->CalBuildingProductMaxValue(building.id)));
  });
  return sum;
}

bool WelcomeBack::OpenIfAway(double awaySeconds, const std::vector<int>& endedBoosts, bool newDailyBoard) {
  UIManager* ui = UIManager::instance;
  if (awaySeconds < kMinimumAway || !ui->tutorialEnded) return false;
  if (txtAway) txtAway->text = Replace(Name(kAway), "%1", Duration(awaySeconds));
  piled = ReadyPiles();
  bool any = false;
  int shown = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i]) continue;
    rows[i]->SetActive(piled[i] > 0);
    if (piled[i] > 0)
      if (auto* rect = rows[i]->GetComponent<RectTransform>())
        rect->anchoredPosition.y = firstRowY - float(shown++) * rowStep;
    if (txtAmounts[i]) txtAmounts[i]->text = "+" + NumberFormat::General(piled[i]);
    any = any || piled[i] > 0;
  }
  if (txtPiled) txtPiled->text = Name(any ? kPiled : kNothing);
  std::string news;
  auto line = [&](int id) { news += (news.empty() ? "" : "\n") + Name(id); };
  // Boost 0 is the auto one; any other number gets the double text.
  for (int boost : endedBoosts) line(boost == 0 ? kAutoEnded : kDoubleEnded);
  if (newDailyBoard) line(kNewBoard);
  if (txtNews) txtNews->text = news;
  ui->OpenPopup(gameObject());
  return true;
}

void WelcomeBack::BtnCollectAll() {
  // As pressing each bubble in turn: the same pay-outs, saves and counts.
  std::vector<RegenItem*> ready;
  // The bubbles are gathered first, so no press runs while the buildings are being walked.
  ForEachReady([&](Building&, RegenItem& regen) { ready.push_back(&regen); });
  for (RegenItem* regen : ready) regen->Onclick();
  BtnClose();
}

void WelcomeBack::BtnClose() {
  SoundManager::instance->PlaySE_BtnTouch(0);
  UIManager* ui = UIManager::instance;
  // ClosePopup takes no argument, so it is called only when this panel is the last one opened.
  if (!ui->Popups.empty() && ui->Popups.back() == gameObject())
    ui->ClosePopup();
  else
    gameObject()->SetActive(false);
}
