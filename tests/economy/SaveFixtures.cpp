/*
 * Turns text dumps of saves into save roots, rebuilds their lists through chosen list operations,
 * and compares two roots down to the bits of their numbers. ParseDump runs a DumpParser over the
 * lines; it picks a record or list parser by the type name, and all of them advance one shared
 * line cursor. Replay and SameRoot visit the root and treat a total, a single list and a lone
 * record apart. Parsing problems come out as exceptions, while a comparison gives the text of the
 * first difference, empty when both sides match.
 */
#include "SaveFixtures.h"

#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "economy/RecordFields.h"

namespace savefixtures {

std::string FixtureDir() { return std::string(PURRVALE_FIXTURE_DIR) + "/nrbf/"; }

std::string ReadText(const std::string& path) {
  // Binary mode prevents newline translation; ReadBytes builds on this text and the tests compare
  // whole files.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::string text = ReadText(path);
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

namespace {

template <class M>
M ParseNumber(std::string_view text) {
  // std::from_chars does not parse bool, so the two words are matched by hand; 1 and 0 are
  // refused.
  if constexpr (std::is_same_v<M, bool>) {
    if (text == "true") return true;
    if (text == "false") return false;
    throw std::runtime_error("bad bool " + std::string(text));
  } else {
    M value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so 12x
    // would pass as 12 without the check on end.
    if (ec != std::errc() || end != text.data() + text.size())
      throw std::runtime_error("bad number " + std::string(text));
    return value;
  }
}

std::vector<std::string> Split(std::string_view text, char by) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(by, start);
    // For the last piece end is npos, and substr cuts the oversized length to the rest of the
    // text. Splitting 1,,2 at commas gives 1, an empty string and 2; empty text gives one empty
    // string.
    out.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

// "name=value" tokens after the type name.
std::vector<std::pair<std::string, std::string>> Fields(const std::vector<std::string>& tokens) {
  std::vector<std::pair<std::string, std::string>> out;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    auto eq = tokens[i].find('=');
    out.emplace_back(tokens[i].substr(0, eq), tokens[i].substr(eq + 1));
  }
  return out;
}

template <class T>
std::shared_ptr<T> ParseRecord(const std::vector<std::string>& tokens) {
  if (tokens[0] != RecordFields<T>::name) throw std::runtime_error("expected " + std::string(RecordFields<T>::name));
  auto fields = Fields(tokens);
  auto record = std::make_shared<T>();
  std::size_t k = 0;
  // The dump must hold the fields in the order ForEachField visits them. k is the next dumped
  // field, whose name must match before its text is parsed as the member's own type.
  ForEachField<T>([&](const auto& field) {
    using M = typename std::decay_t<decltype(field)>::Member;
    if (k >= fields.size() || fields[k].first != field.name) throw std::runtime_error("field order");
    record.get()->*(field.member) = ParseNumber<M>(fields[k++].second);
  });
  return record;
}

template <class E, std::size_t N>
std::array<E, N> ParseArray(std::string text) {
  auto parts = Split(std::string_view(text).substr(1, text.size() - 2), ',');
  if (parts.size() != N) throw std::runtime_error("array length");
  std::array<E, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = ParseNumber<E>(parts[i]);
  return out;
}

UserDailyQuest ParseQuest(const std::vector<std::string>& tokens) {
  auto fields = Fields(tokens);
  UserDailyQuest q;
  // Taken by position, without comparing the names; at() throws if a field is absent.
  q.timeStamp = ParseNumber<double>(fields.at(0).second);
  q.counts = ParseArray<int, 6>(fields.at(1).second);
  q.reward = ParseArray<bool, 6>(fields.at(2).second);
  return q;
}

// Reads the dump in one pass from top to bottom, so a parser yields one root. Running out of lines
// throws through at().
class DumpParser {
 public:
  explicit DumpParser(const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
  }

  SaveRoot Root() {
    std::string first = lines_.at(next_++);
    // The total is recognised here and not in Value, so it can be a root but never a member.
    if (first == "UserTotalData") return Total();
    return Value(first);
  }

 private:
  // A root or member value that starts on `line` (indentation stripped).
  SaveRoot Value(std::string line) {
    line = line.substr(line.find_first_not_of(' '));
    auto tokens = Split(line, ' ');
    if (tokens[0] == "UserDailyQuest") return ParseQuest(tokens);
    if (tokens[0] == "UserTutorialData") return *ParseRecord<UserTutorialData>(tokens);
    std::optional<SaveRoot> out;
    // The type name is known only at run time, but List needs a template argument, so the list
    // types are tried in turn. The match also consumes its element lines; without one, out stays
    // empty and the line is refused.
    ForEachListType([&](auto tag) {
      using T = typename decltype(tag)::type;
      if (tokens[0] == "List<" + std::string(RecordFields<T>::name) + ">") out = List<T>(tokens);
    });
    if (!out) throw std::runtime_error("unknown dump line " + line);
    return std::move(*out);
  }

  template <class T>
  DotNetList<T> List(const std::vector<std::string>& header) {
    auto fields = Fields(header);
    int capacity = ParseNumber<int>(fields.at(0).second);
    int count = ParseNumber<int>(fields.at(1).second);
    int version = ParseNumber<int>(fields.at(2).second);
    std::vector<std::shared_ptr<T>> items;
    for (int i = 0; i < count; ++i) {
      std::string line = lines_.at(next_++);
      line = line.substr(line.find_first_not_of(' '));
      auto tokens = Split(line, ' ');
      // The index must agree with the loop, which catches a lost or repeated line. It is then
      // erased because ParseRecord expects the type name first.
      if (tokens[0] != "[" + std::to_string(i) + "]") throw std::runtime_error("element index");
      tokens.erase(tokens.begin());
      items.push_back(ParseRecord<T>(tokens));
    }
    // Restore takes capacity and version as dumped; adding the items one by one would give the
    // bookkeeping of plain adds, which can differ.
    return DotNetList<T>::Restore(std::move(items), capacity, version);
  }

  SaveRoot Total() {
    UserTotalData total;
    // Checks that the next line starts with the indented name and parses the rest. For a list,
    // Value reads on through its elements, so the following call finds the following member. That
    // makes the order of calls below the required order of the dump.
    auto member = [&](std::string_view name) {
      std::string line = lines_.at(next_++);
      std::string prefix = "  " + std::string(name) + " = ";
      if (line.rfind(prefix, 0) != 0) throw std::runtime_error("expected member " + std::string(name));
      return Value(line.substr(prefix.size()));
    };
    total.dailyQuest = std::make_shared<UserDailyQuest>(std::get<UserDailyQuest>(member("dailyQuest")));
    ForEachTotalList(
        total, [&](std::string_view name, auto& list) { list = std::get<std::decay_t<decltype(list)>>(member(name)); });
    total.tutorial = std::make_shared<UserTutorialData>(std::get<UserTutorialData>(member("tutorial")));
    return total;
  }

  std::vector<std::string> lines_;
  // Index of the first line not read yet.
  std::size_t next_ = 0;
};

template <class T>
DotNetList<T> ReplayList(const DotNetList<T>& list, History history) {
  DotNetList<T> out;
  switch (history) {
    case History::Adds:
      for (const auto& item : list) out.Add(item);
      break;
    case History::Presized:
      out = DotNetList<T>(list.capacity());
      for (const auto& item : list) out.Add(item);
      break;
    case History::InsertGap: {
      // Insert 0, 1 and 3 at the end, 2 at index 2, then remove the first.
      auto first = std::make_shared<T>(*list[0]);
      // Needs three source elements. With a, b, c and the copy x, the list grows as x, then x a,
      // then x a c, then x a b c, and the removal leaves a b c: five operations where plain adds
      // take three.
      out.Insert(0, first);
      out.Insert(1, list[0]);
      out.Insert(2, list[2]);
      out.Insert(2, list[1]);
      out.RemoveAt(0);
      break;
    }
  }
  return out;
}

template <class M>
bool SameBits(M a, M b) {
  // By bits, -0.0 differs from 0.0 and a NaN equals an identical NaN; == would say the opposite
  // both times.
  return std::memcmp(&a, &b, sizeof(M)) == 0;
}

template <class T>
std::string CompareRecord(const T& a, const T& b) {
  std::string diff;
  ForEachField<T>([&](const auto& field) {
    // The walk goes on after a mismatch, so the empty check keeps the first difference from being
    // overwritten.
    if (!SameBits(a.*(field.member), b.*(field.member)) && diff.empty())
      diff = std::string(field.name) + ": " + std::to_string(a.*(field.member)) + " vs " +
             std::to_string(b.*(field.member));
  });
  return diff;
}

// As a non-template, this overload is chosen over the one above for UserDailyQuest, whose arrays
// std::to_string cannot print.
std::string CompareRecord(const UserDailyQuest& a, const UserDailyQuest& b) {
  if (!SameBits(a.timeStamp, b.timeStamp)) return "timeStamp";
  if (a.counts != b.counts) return "counts";
  if (a.reward != b.reward) return "reward";
  return "";
}

template <class T>
std::string CompareList(const DotNetList<T>& a, const DotNetList<T>& b) {
  if (a.capacity() != b.capacity())
    return "capacity " + std::to_string(a.capacity()) + " vs " + std::to_string(b.capacity());
  if (a.version() != b.version())
    return "version " + std::to_string(a.version()) + " vs " + std::to_string(b.version());
  if (a.size() != b.size()) return "count " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
  for (int i = 0; i < a.size(); ++i) {
    // A null counts as a difference even when both sides have one.
    if (!a[i] || !b[i]) return "null element [" + std::to_string(i) + "]";
    std::string diff = CompareRecord(*a[i], *b[i]);
    if (!diff.empty()) return "[" + std::to_string(i) + "] " + diff;
  }
  return "";
}

std::string Compare(const UserTotalData& a, const UserTotalData& b) {
  if (!a.dailyQuest || !b.dailyQuest || !a.tutorial || !b.tutorial) return "null member";
  std::string diff = CompareRecord(*a.dailyQuest, *b.dailyQuest);
  if (!diff.empty()) return "dailyQuest " + diff;
  if (a.tutorial->Count != b.tutorial->Count) return "tutorial";
  // The lists differ in element type, so each list of a is looked up by a full walk over b. The
  // type check lets CompareList compile, and the name tells lists of one type apart.
  ForEachTotalList(a, [&](std::string_view name, const auto& list) {
    if (!diff.empty()) return;
    ForEachTotalList(b, [&](std::string_view other, const auto& list2) {
      if constexpr (std::is_same_v<decltype(list), decltype(list2)>) {
        if (name == other) {
          std::string d = CompareList(list, list2);
          if (!d.empty()) diff = std::string(name) + " " + d;
        }
      }
    });
  });
  return diff;
}

}  // namespace

SaveRoot ParseDump(const std::string& text) { return DumpParser(text).Root(); }

SaveRoot Replay(const SaveRoot& root, History history) {
  return std::visit(
      [&](const auto& value) -> SaveRoot {
        using R = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<R, UserTotalData>) {
          UserTotalData total = value;
          ForEachTotalList(total, [&](std::string_view, auto& list) { list = ReplayList(list, history); });
          return total;
        } else if constexpr (requires { typename R::element_type; }) {
          return ReplayList(value, history);
        } else {
          return value;
        }
      },
      root);
}

testing::AssertionResult SameRoot(const SaveRoot& expected, const SaveRoot& actual) {
  // Must come first: std::get<R>(actual) below throws when the roots hold different types.
  if (expected.index() != actual.index())
    return testing::AssertionFailure() << "root " << SaveRootTypeName(actual) << ", expected "
                                       << SaveRootTypeName(expected);
  std::string diff = std::visit(
      [&](const auto& a) -> std::string {
        using R = std::decay_t<decltype(a)>;
        const auto& b = std::get<R>(actual);
        if constexpr (std::is_same_v<R, UserTotalData>)
          return Compare(a, b);
        else if constexpr (requires { typename R::element_type; })
          return CompareList(a, b);
        else
          return CompareRecord(a, b);
      },
      expected);
  if (!diff.empty()) return testing::AssertionFailure() << SaveRootTypeName(expected) << ": " << diff;
  return testing::AssertionSuccess();
}

}  // namespace savefixtures
