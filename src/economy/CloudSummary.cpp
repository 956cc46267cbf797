/*
 * Describes a saved garden in a few values and converts them to JSON and back. Of takes them from
 * the loaded records, ToJson writes them, and FromJson accepts a text only if its four numbers are
 * present and its counts are within range; otherwise known stays false. Numbers go through
 * to_chars and from_chars, which ignore the locale, so a regional decimal comma cannot change the
 * text.
 */
#include "economy/CloudSummary.h"

#include <charconv>
#include <cmath>

#include "economy/GameTypes.h"
#include "platform/core/WallClock.h"
#include "platform/io/Json.h"

#ifndef PURRVALE_VERSION
#define PURRVALE_VERSION "unknown"
#endif

namespace {

// Writes the shortest text that reads back as the same double; 32 characters are enough for any
// double.
std::string NumberText(double value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : "0";
}

bool ReadNumber(const Json& doc, const char* key, double& out) {
  const Json* v = doc.Find(key);
  if (!v || v->type() != Json::Type::Number) return false;
  const std::string& t = v->Text();
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  // The whole text must be consumed and the value finite, so a number too large for a double is
  // refused.
  return ec == std::errc() && end == t.data() + t.size() && std::isfinite(out);
}

}  // namespace

CloudSummary CloudSummary::Of(const UserTotalData& data, double savedAt) {
  CloudSummary s;
  s.known = true;
  s.savedAt = savedAt;
  s.cats = (long long)data.cat.size();
  for (const auto& b : data.building)
    if (b && b->level > 0) ++s.buildings;
  for (const auto& item : data.item)
    if (item && item->id == int(eItem::fish)) s.fish = item->value;
  s.version = PURRVALE_VERSION;
  return s;
}

std::string CloudSummary::ToJson() const {
  Json doc = Json::Object();
  doc.Set("savedAt", Json::Number(NumberText(savedAt)));
  // For people reading the document; FromJson takes the time from savedAt alone.
  doc.Set("savedAtText", Json::String(WallClock::Format(savedAt)));
  doc.Set("cats", Json::Number(std::to_string(cats)));
  doc.Set("buildings", Json::Number(std::to_string(buildings)));
  doc.Set("fish", Json::Number(NumberText(fish)));
  doc.Set("version", Json::String(version));
  return doc.Write();
}

CloudSummary CloudSummary::FromJson(const std::string& text) {
  CloudSummary s;
  auto doc = Json::Parse(text);
  if (!doc || doc->type() != Json::Type::Object) return s;
  double cats = 0, buildings = 0;
  if (!ReadNumber(*doc, "savedAt", s.savedAt) || !ReadNumber(*doc, "cats", cats) ||
      !ReadNumber(*doc, "buildings", buildings) || !ReadNumber(*doc, "fish", s.fish))
    return CloudSummary{};
  // Checked before the casts, since converting a double outside the range of long long is
  // undefined. A fraction is cut off: 3.7 cats become 3.
  if (cats < 0 || buildings < 0 || cats > 1e9 || buildings > 1e9) return CloudSummary{};
  s.cats = (long long)cats;
  s.buildings = (long long)buildings;
  // The version is optional: without it the summary is still known, with an empty version.
  if (const Json* v = doc->Find("version"); v && v->type() == Json::Type::String) s.version = v->Text().substr(0, 40);
  s.known = true;
  return s;
}
