// Checks every #include of the tree against the include table that
// CMakeLists.txt declares: a file may include its own folder's headers and
// those of the folders its folder uses, directly or through them. Also
// fails on a circle in the table, on includes that climb out of their
// folder ("../"), on includes spelled from the tree's root ("src/..."), and
// on build files that put the whole of src/ on a target's include path
// (only the libraries' own function does).
//
//   include_table TABLE ROOT
//
// TABLE has one line per folder: "field: draw input", "tests: content".
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Table = std::map<std::string, std::vector<std::string>>;

int gFaults = 0;

void Fault(const std::string& where, const std::string& what) {
  std::cout << where << ": " << what << "\n";
  ++gFaults;
}

Table ReadTable(const fs::path& file) {
  Table table;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::size_t colon = line.find(':');
    if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
    std::istringstream uses(line.substr(colon + 1));
    std::vector<std::string>& row = table[line.substr(0, colon)];
    for (std::string use; uses >> use;) row.push_back(use);
  }
  return table;
}

// The first circle found, as a path that ends where it starts; empty if none.
std::vector<std::string> FindCircle(const Table& table) {
  std::map<std::string, int> state;  // 1 on the current path, 2 done
  std::vector<std::string> path;
  std::vector<std::string> circle;
  auto visit = [&](auto& self, const std::string& folder) -> bool {
    state[folder] = 1;
    path.push_back(folder);
    if (auto it = table.find(folder); it != table.end())
      for (const std::string& use : it->second) {
        if (state[use] == 1) {
          circle.assign(std::find(path.begin(), path.end(), use), path.end());
          circle.push_back(use);
          return true;
        }
        if (state[use] == 0 && self(self, use)) return true;
      }
    path.pop_back();
    state[folder] = 2;
    return false;
  };
  for (const auto& [folder, uses] : table)
    if (state[folder] == 0 && visit(visit, folder)) return circle;
  return {};
}

std::set<std::string> Reach(const Table& table, const std::string& folder) {
  std::set<std::string> seen{folder};
  std::vector<std::string> todo{folder};
  while (!todo.empty()) {
    std::string next = todo.back();
    todo.pop_back();
    if (auto it = table.find(next); it != table.end())
      for (const std::string& use : it->second)
        if (seen.insert(use).second) todo.push_back(use);
  }
  return seen;
}

// The table's folder that holds path (relative to the root): the longest one
// that is a prefix of it, or "" when none is.
std::string Owner(const Table& table, const std::string& path) {
  std::string best;
  for (const auto& [folder, uses] : table) {
    std::string prefix = folder.rfind("tests", 0) == 0 || folder.rfind("tools", 0) == 0 ||
                                 folder.rfind("fuzz", 0) == 0 || folder.rfind("bench", 0) == 0
                             ? folder
                             : "src/" + folder;
    if ((path == prefix || path.rfind(prefix + "/", 0) == 0) && prefix.size() > best.size()) best = prefix;
  }
  return best;
}

std::string FolderOf(const std::string& prefix) { return prefix.rfind("src/", 0) == 0 ? prefix.substr(4) : prefix; }

bool IsSource(const fs::path& p) {
  static const std::set<std::string> kExtensions{".h", ".hpp", ".cpp", ".cc", ".inc"};
  return kExtensions.count(p.extension().string()) > 0;
}

void CheckIncludes(const Table& table, const fs::path& root) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::map<std::string, std::set<std::string>> reach;
  for (const char* tree : {"src", "tests", "tools", "fuzz", "bench"}) {
    if (!fs::is_directory(root / tree)) continue;
    for (auto it = fs::recursive_directory_iterator(root / tree); it != fs::recursive_directory_iterator(); ++it) {
      const fs::path& file = it->path();
      std::string rel = fs::relative(file, root).generic_string();
      // Test data and the web build's stand-ins for standard headers.
      if (it->is_directory() && (rel == "tests/fixtures" || rel == "src/platform/web/shim")) {
        it.disable_recursion_pending();
        continue;
      }
      if (!it->is_regular_file() || !IsSource(file)) continue;
      std::string owner = Owner(table, rel);
      if (owner.empty()) {
        Fault(rel, "its folder is not in the include table");
        continue;
      }
      std::string folder = FolderOf(owner);
      if (!reach.count(folder)) reach[folder] = Reach(table, folder);
      std::ifstream in(file);
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, kInclude)) continue;
        std::string include = m[1];
        std::string where = rel + ":" + std::to_string(number);
        if (include.find("../") != std::string::npos || include.rfind("./", 0) == 0) {
          Fault(where, "\"" + include + "\" climbs out of its folder: include it by its path from src/");
          continue;
        }
        if (include.rfind("src/", 0) == 0) {
          Fault(where, "\"" + include + "\" is spelled from the tree's root: drop the src/");
          continue;
        }
        if (!fs::is_regular_file(root / "src" / include)) continue;  // a header of the file's own tree
        std::string target = Owner(table, "src/" + include);
        if (target.empty()) {
          Fault(where, "\"" + include + "\" is in a folder the include table does not declare");
          continue;
        }
        std::string used = FolderOf(target);
        if (!reach[folder].count(used))
          Fault(where, folder + " does not use " + used + " (\"" + include + "\"): declare it in CMakeLists.txt, or " +
                           "turn the call around with a hook");
      }
    }
  }
}

// Build files other than the root's CMakeLists.txt may not put src/ itself
// on an include path: they link the libraries (or purrvale_src) instead.
void CheckBuildFiles(const fs::path& root) {
  static const std::regex kCall(R"(include_directories\s*\(([^)]*)\))");
  static const std::regex kWholeSrc(R"((SOURCE_DIR\}|\.\.)/src("|\s|$))");
  for (const char* tree : {"src", "tests", "tools", "fuzz", "bench", "cmake"}) {
    if (!fs::is_directory(root / tree)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / tree)) {
      const fs::path& file = entry.path();
      if (!entry.is_regular_file() || (file.filename() != "CMakeLists.txt" && file.extension() != ".cmake")) continue;
      std::ifstream in(file);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (std::sregex_iterator m(text.begin(), text.end(), kCall), end; m != end; ++m)
        if (std::regex_search((*m)[1].str(), kWholeSrc))
          Fault(fs::relative(file, root).generic_string(),
                "puts the whole of src/ on an include path: link the libraries it uses instead");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: include_table TABLE ROOT\n";
    return 2;
  }
  Table table = ReadTable(argv[1]);
  if (table.empty()) {
    std::cerr << "include_table: no table in " << argv[1] << "\n";
    return 2;
  }
  for (const auto& [folder, uses] : table)
    for (const std::string& use : uses)
      if (!table.count(use)) Fault(folder, "uses " + use + ", which the table does not declare");
  if (std::vector<std::string> circle = FindCircle(table); !circle.empty()) {
    std::string text;
    for (const std::string& f : circle) text += (text.empty() ? "" : " -> ") + f;
    Fault("include table", "circle: " + text);
  }
  CheckIncludes(table, argv[2]);
  CheckBuildFiles(argv[2]);
  if (gFaults) std::cout << gFaults << " fault(s) against the include table\n";
  return gFaults ? 1 : 0;
}
