/*
 * Converts a save root to a JSON tree and back, keeping each list's capacity and version and the
 * records it holds twice. Writing visits the variant and builds the tree from RecordJson, ListJson
 * and TotalJson, which share Number for their numeric values. Reading uses one Reader per
 * document: Root picks the type, and the nested readers lengthen a common path as they descend, so
 * that Fail can name the place. Failures travel as exceptions and turn into an error text only in
 * SaveRootFromJson.
 */
#include "economy/SaveJson.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>

#include "economy/RecordFields.h"

namespace {

// ---- writing

template <class M>
Json Number(M value) {
  if constexpr (std::is_same_v<M, bool>) {
    return Json::Bool(value);
  } else {
    // JSON has no literals for infinities and NaN, so these become strings, which Reader::Special
    // turns back into values.
    if constexpr (std::is_floating_point_v<M>) {
      if (std::isinf(value)) return Json::String(value > 0 ? "Infinity" : "-Infinity");
      if (std::isnan(value)) {
        using Bits = std::conditional_t<std::is_same_v<M, float>, std::uint32_t, std::uint64_t>;
        const Bits quiet = std::bit_cast<Bits>(std::numeric_limits<M>::quiet_NaN());
        auto bits = std::bit_cast<Bits>(value);
        // Any other NaN keeps its bits as hex: a float with the bits 7fc00001 becomes
        // "NaN(0x7fc00001)".
        if (bits == quiet) return Json::String("NaN");
        char hex[32];
        auto r = std::to_chars(hex, hex + sizeof hex, bits, 16);
        return Json::String("NaN(0x" + std::string(hex, r.ptr) + ")");
      }
    }
    // Shortest digits that read back to the same bits; plain notation where
    // it stays short (time stamps are easier to read as 1766000000).
    char buffer[64];
    std::to_chars_result r;
    if constexpr (std::is_floating_point_v<M>) {
      M magnitude = std::fabs(value);
      // Zero lies below the lower bound and so needs its own test. The bounds also keep fixed
      // notation within the buffer: 1e300 written out would take 301 digits.
      bool plain = magnitude == 0 || (magnitude >= M(1e-6) && magnitude < M(1e21));
      r = std::to_chars(buffer, buffer + sizeof buffer, value,
                        plain ? std::chars_format::fixed : std::chars_format::scientific);
    } else {
      r = std::to_chars(buffer, buffer + sizeof buffer, value);
    }
    return Json::Number(std::string(buffer, r.ptr));
  }
}

template <class T>
Json RecordJson(const T& record) {
  Json out = Json::Object();
  ForEachField<T>([&](const auto& field) { out.Set(std::string(field.name), Number(record.*(field.member))); });
  return out;
}

// Overload resolution prefers this non-template over the template above. The quest needs it
// because its two arrays cannot pass through Number as single values.
Json RecordJson(const UserDailyQuest& quest) {
  Json out = Json::Object();
  out.Set("timeStamp", Number(quest.timeStamp));
  Json counts = Json::Array();
  for (int c : quest.counts) counts.Push(Number(c));
  Json reward = Json::Array();
  for (bool r : quest.reward) reward.Push(Json::Bool(r));
  out.Set("counts", std::move(counts));
  out.Set("reward", std::move(reward));
  return out;
}

template <class T>
Json ListJson(const DotNetList<T>& list) {
  Json out = Json::Object();
  out.Set("type", Json::String(ListName<T>()));
  out.Set("capacity", Number(list.capacity()));
  out.Set("version", Number(list.version()));
  Json items = Json::Array();
  // Records are matched by pointer, not by content, so two separate records with equal fields are
  // both written in full.
  std::unordered_map<const T*, int> firstPlace;
  for (int i = 0; i < list.size(); ++i) {
    const auto& item = list[static_cast<std::size_t>(i)];
    if (!item) {
      // A null still takes up its index, so later "sameAs" numbers stay right. Reader::List
      // refuses nulls.
      items.Push(Json());
      continue;
    }
    // emplace leaves an existing entry alone, so every repeat refers to the first place: the items
    // A, B, A, A become A, B, {"sameAs": 0}, {"sameAs": 0}.
    auto [it, isNew] = firstPlace.emplace(item.get(), i);
    if (!isNew) {
      Json same = Json::Object();
      same.Set("sameAs", Number(it->second));
      items.Push(std::move(same));
    } else {
      items.Push(RecordJson(*item));
    }
  }
  out.Set("items", std::move(items));
  return out;
}

Json TotalJson(const UserTotalData& total) {
  Json out = Json::Object();
  out.Set("dailyQuest", total.dailyQuest ? RecordJson(*total.dailyQuest) : Json());
  ForEachTotalList(total, [&](std::string_view name, const auto& list) { out.Set(std::string(name), ListJson(list)); });
  out.Set("tutorial", total.tutorial ? RecordJson(*total.tutorial) : Json());
  return out;
}

// ---- reading

class Reader {
 public:
  SaveRoot Root(const Json& json) {
    Expect(json, Json::Type::Object, "an object");
    const Json& type = Member(json, "type");
    Expect(type, Json::Type::String, "a string");
    const std::string& name = type.Text();
    std::optional<SaveRoot> out;
    ForEachListType([&](auto tag) {
      using T = typename decltype(tag)::type;
      // The callback runs for each list type and cannot stop the loop, so `out` guards against
      // comparing further once a type has matched.
      if (!out && name == ListName<T>()) out = List<T>(json);
    });
    if (out) return std::move(*out);
    // Only single records get this far; List has its own set of allowed members.
    Keys(json, {"type", "value"});
    Scope scope(*this, ".value");
    const Json& value = Member(json, "value");
    if (name == "UserTutorialData") return *Record<UserTutorialData>(value);
    if (name == "UserDailyQuest") return Quest(value);
    if (name == "UserTotalData") return Total(value);
    // The path says ".value" here, but the bad text is in "type", so the path is replaced before
    // failing.
    path_ = "type";
    Fail("unknown root type \"" + name + "\"");
  }

 private:
  // Appends a segment to the reader's path and cuts it off again at the end of the block, also
  // when an exception unwinds. Scopes must end in reverse order of their creation, since each one
  // restores the length it found.
  class Scope {
   public:
    Scope(Reader& r, std::string_view segment) : r_(r), length_(r.path_.size()) { r.path_ += segment; }
    ~Scope() { r_.path_.resize(length_); }

   private:
    Reader& r_;
    std::size_t length_;
  };

  // Builds the message before unwinding begins, while the open scopes still hold the full path.
  // The path ".items[2].id" is shown as "items[2].id", and an empty one as "document".
  [[noreturn]] void Fail(const std::string& what) const {
    std::string_view where = path_;
    if (!where.empty() && where[0] == '.') where.remove_prefix(1);
    throw std::runtime_error((where.empty() ? std::string("document") : std::string(where)) + ": " + what);
  }

  void Expect(const Json& j, Json::Type type, const char* what) const {
    if (j.type() != type) Fail(std::string("expected ") + what);
  }

  // The caller must already have checked that `object` is a JSON object.
  const Json& Member(const Json& object, std::string_view key) {
    const Json* j = object.Find(key);
    if (!j) Fail("member \"" + std::string(key) + "\" is missing");
    return *j;
  }

  // Refuses members other than `keys`.
  void Keys(const Json& object, std::initializer_list<std::string_view> keys) const {
    for (const auto& [name, value] : object.Members()) {
      bool known = false;
      for (auto k : keys) known = known || k == name;
      if (!known) Fail("unknown member \"" + name + "\"");
    }
  }

  template <class M>
  M Read(const Json& j) {
    if constexpr (std::is_same_v<M, bool>) {
      Expect(j, Json::Type::Bool, "true or false");
      return j.AsBool();
    } else {
      if constexpr (std::is_floating_point_v<M>) {
        // Only floating-point fields take strings; an int field given "NaN" fails the type check
        // below.
        if (j.type() == Json::Type::String) return Special<M>(j.Text());
      }
      Expect(j, Json::Type::Number, std::is_same_v<M, int> ? "an integer" : "a number");
      const std::string& text = j.Text();
      M value{};
      auto r = std::from_chars(text.data(), text.data() + text.size(), value);
      if (r.ec == std::errc::result_out_of_range) Fail(text + " is out of range");
      // from_chars stops at the first character it cannot use, so the end must be checked too: for
      // an int, "1.5" stops after the 1 and is refused.
      if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        Fail(text + (std::is_same_v<M, int> ? " is not an integer" : " is not a number"));
      return value;
    }
  }

  template <class M>
  M Special(const std::string& text) {
    using Bits = std::conditional_t<std::is_same_v<M, float>, std::uint32_t, std::uint64_t>;
    if (text == "Infinity") return std::numeric_limits<M>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<M>::infinity();
    if (text == "NaN") return std::numeric_limits<M>::quiet_NaN();
    // The prefix and the closing bracket take 7 characters, so a longer text has at least one
    // character between them.
    if (text.size() > 7 && text.rfind("NaN(0x", 0) == 0 && text.back() == ')') {
      Bits bits{};
      auto r = std::from_chars(text.data() + 6, text.data() + text.size() - 1, bits, 16);
      M value = std::bit_cast<M>(bits);
      // The hex must be used up and must really encode a NaN. As a float, "NaN(0x3f800000)" would
      // be 1.0 and is refused. After a failed parse the bits are still zero, which is no NaN
      // either.
      if (r.ec == std::errc() && r.ptr == text.data() + text.size() - 1 && std::isnan(value)) return value;
    }
    Fail("\"" + text + "\" is not a number");
  }

  template <class T>
  std::shared_ptr<T> Record(const Json& j) {
    Expect(j, Json::Type::Object, "an object");
    auto record = std::make_shared<T>();
    std::size_t count = 0;
    ForEachField<T>([&](const auto& field) {
      using M = typename std::decay_t<decltype(field)>::Member;
      Scope scope(*this, "." + std::string(field.name));
      const Json* value = j.Find(field.name);
      if (!value) {
        // Takes the field's segment off again, so the error names the record that lacks the
        // member, as in "items[2]: member "id" is missing". This is the length the scope restores
        // anyway.
        path_.resize(path_.size() - field.name.size() - 1);
        Fail("member \"" + std::string(field.name) + "\" is missing");
      }
      record.get()->*(field.member) = Read<M>(*value);
      ++count;
    });
    // Every field was found above, so an equal count leaves no room for extra members. The search
    // by name runs only on a mismatch.
    if (j.Members().size() != count) {
      for (const auto& member : j.Members()) {
        const std::string& name = member.first;
        bool known = false;
        ForEachField<T>([&](const auto& field) { known = known || field.name == name; });
        if (!known) Fail("unknown member \"" + name + "\"");
      }
    }
    return record;
  }

  template <class E>
  std::array<E, 6> Six(const Json& j) {
    Expect(j, Json::Type::Array, "an array");
    // The text continues the path: "value.counts: has 5 elements, not 6".
    if (j.Items().size() != 6) Fail("has " + std::to_string(j.Items().size()) + " elements, not 6");
    std::array<E, 6> out{};
    for (std::size_t i = 0; i < 6; ++i) {
      Scope scope(*this, "[" + std::to_string(i) + "]");
      out[i] = Read<E>(j.Items()[i]);
    }
    return out;
  }

  UserDailyQuest Quest(const Json& j) {
    Expect(j, Json::Type::Object, "an object");
    Keys(j, {"timeStamp", "counts", "reward"});
    UserDailyQuest quest;
    {
      // The braces close each scope before the next opens; otherwise the path would grow to
      // ".timeStamp.counts".
      Scope scope(*this, ".timeStamp");
      quest.timeStamp = Read<double>(Member(j, "timeStamp"));
    }
    {
      Scope scope(*this, ".counts");
      quest.counts = Six<int>(Member(j, "counts"));
    }
    Scope scope(*this, ".reward");
    quest.reward = Six<bool>(Member(j, "reward"));
    return quest;
  }

  template <class T>
  DotNetList<T> List(const Json& j) {
    Expect(j, Json::Type::Object, "an object");
    Keys(j, {"type", "capacity", "version", "items"});
    // The type may be left out, which matters for lists inside UserTotalData; if present it must
    // match. For a root list, Root has already compared it.
    if (const Json* type = j.Find("type");
        type && !(type->type() == Json::Type::String && type->Text() == ListName<T>()))
      Fail("type should be \"" + ListName<T>() + "\"");
    int capacity, version;
    {
      Scope scope(*this, ".capacity");
      capacity = Read<int>(Member(j, "capacity"));
    }
    {
      Scope scope(*this, ".version");
      version = Read<int>(Member(j, "version"));
    }
    Scope scope(*this, ".items");
    const Json& items = Member(j, "items");
    Expect(items, Json::Type::Array, "an array");
    std::vector<std::shared_ptr<T>> records;
    for (std::size_t i = 0; i < items.Items().size(); ++i) {
      Scope at(*this, "[" + std::to_string(i) + "]");
      const Json& item = items.Items()[i];
      if (item.IsNull()) Fail("is null");
      if (const Json* same = item.type() == Json::Type::Object ? item.Find("sameAs") : nullptr) {
        Keys(item, {"sameAs"});
        int first = Read<int>(*same);
        // At item 2 only 0 and 1 are accepted. `records` holds exactly i entries here, so this
        // check also keeps the index below in bounds.
        if (first < 0 || static_cast<std::size_t>(first) >= i) Fail("sameAs must name an earlier item");
        // Copies the pointer, not the record, so both places share one object again and a later
        // write finds the repeat.
        records.push_back(records[static_cast<std::size_t>(first)]);
      } else {
        records.push_back(Record<T>(item));
      }
    }
    // A negative capacity fails here as well, since the count is at least 0.
    if (capacity < static_cast<int>(records.size()))
      Fail("capacity " + std::to_string(capacity) + " is below the count " + std::to_string(records.size()));
    return DotNetList<T>::Restore(std::move(records), capacity, version);
  }

  UserTotalData Total(const Json& j) {
    Expect(j, Json::Type::Object, "an object");
    // These names must agree with those ForEachTotalList passes below. A list known only there
    // would be refused as an unknown member.
    Keys(j, {"dailyQuest", "archivement", "bobber", "buff", "building", "cat", "fishing", "installObj", "item",
             "ownObj", "tutorial"});
    UserTotalData total;
    {
      Scope scope(*this, ".dailyQuest");
      total.dailyQuest = std::make_shared<UserDailyQuest>(Quest(Member(j, "dailyQuest")));
    }
    ForEachTotalList(total, [&](std::string_view name, auto& list) {
      using T = typename std::decay_t<decltype(list)>::element_type;
      Scope scope(*this, "." + std::string(name));
      list = List<T>(Member(j, name));
    });
    Scope scope(*this, ".tutorial");
    total.tutorial = Record<UserTutorialData>(Member(j, "tutorial"));
    return total;
  }

  // Where the reader stands in the document, as in ".value.cat.items[3].level"; empty at the root.
  std::string path_;
};

}  // namespace

Json SaveRootToJson(const SaveRoot& root) {
  return std::visit(
      [](const auto& value) -> Json {
        using R = std::decay_t<decltype(value)>;
        // Lists are told apart by their element_type, which no record class has. A record given a
        // member type of that name would be sent to ListJson.
        if constexpr (requires { typename R::element_type; }) {
          return ListJson(value);
        } else {
          Json out = Json::Object();
          out.Set("type", Json::String(std::string(ClassName<R>::value)));
          if constexpr (std::is_same_v<R, UserTotalData>)
            out.Set("value", TotalJson(value));
          else
            out.Set("value", RecordJson(value));
          return out;
        }
      },
      root);
}

std::optional<SaveRoot> SaveRootFromJson(const Json& json, std::string* error) {
  try {
    // A fresh Reader starts with an empty path, so nothing carries over from an earlier document.
    return Reader().Root(json);
  } catch (const std::runtime_error& e) {
    // `error` may be null and is left untouched on success. Exceptions other than runtime_error,
    // such as bad_alloc, pass through to the caller.
    if (error) *error = e.what();
    return std::nullopt;
  }
}
