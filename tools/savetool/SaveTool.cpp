// purrvale-save: prints a save file as JSON, writes one from JSON, and checks
// the save files of a data folder.
//
//   purrvale-save dump [--raw] FILE        the file's content as JSON
//   purrvale-save encode [--raw] JSON OUT  a save file from such a document
//   purrvale-save check DIR                lists the damaged save files and backups in
//                                          DIR, a batch of saves that was cut off, and
//                                          save journals the game kept aside
//
// --raw means the bare stream of the cloud saved game instead of the Base64
// save file text. Exit status: 0 fine, 1 bad or damaged input, 2 bad usage.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "economy/SaveCodec.h"
#include "economy/SaveFiles.h"
#include "economy/SaveJson.h"
#include "platform/io/FileStore.h"

namespace {

constexpr int kBadInput = 1;
constexpr int kUsage = 2;

int Usage() {
  std::cerr << "usage: purrvale-save dump [--raw] FILE\n"
               "       purrvale-save encode [--raw] JSON OUT\n"
               "       purrvale-save check DIR\n";
  return kUsage;
}

int Fail(const std::string& what) {
  std::cerr << "purrvale-save: " << what << "\n";
  return kBadInput;
}

// Only regular files are read: a pipe or a device is refused, not waited on.
std::optional<std::string> ReadFile(const std::string& path, std::string* error,
                                    std::size_t limit = FileSystem::kNoLimit) {
  FileSystem::ReadResult read = FileSystem::Named().Read(path, limit);
  if (read.status == FileSystem::ReadStatus::Ok) return std::move(read.data);
  *error = read.status == FileSystem::ReadStatus::Missing ? path + ": cannot open" : read.error;
  return std::nullopt;
}

DecodeResult Decode(const std::string& content, bool raw) {
  if (!raw) return DecodeSaveFile(content);
  return DecodeRawStream(std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
}

int Dump(const std::string& path, bool raw) {
  std::string error;
  auto content = ReadFile(path, &error);
  if (!content) return Fail(error);
  DecodeResult read = Decode(*content, raw);
  if (!read) return Fail(path + ": " + read.error);
  std::cout << SaveRootToJson(*read.root).Write();
  return std::cout.good() ? 0 : Fail("cannot write the output");
}

int Encode(const std::string& jsonPath, const std::string& outPath, bool raw) {
  std::string error;
  auto text = ReadFile(jsonPath, &error);
  if (!text) return Fail(error);
  auto json = Json::Parse(*text, &error);
  if (!json) return Fail(jsonPath + ": " + error);
  auto root = SaveRootFromJson(*json, &error);
  if (!root) return Fail(jsonPath + ": " + error);
  std::string bytes;
  if (raw) {
    auto stream = EncodeRawStream(*root);
    bytes.assign(stream.begin(), stream.end());
  } else {
    bytes = EncodeSaveFile(*root);
  }
  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) return Fail(outPath + ": cannot write");
  return 0;
}

int Check(const std::string& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return Fail(dir + ": not a folder");
  int damaged = 0;
  for (const auto& file : kSaveFiles) {
    const std::string path = (std::filesystem::path(dir) / file.name).string();
    for (const std::string& p : {path, FileStore::BackupPath(path)}) {
      const std::string name = std::filesystem::path(p).filename().string();
      const bool backup = p != path;
      if (!std::filesystem::exists(std::filesystem::symlink_status(p, ec))) {
        if (!backup) std::cout << name << ": missing\n";
        continue;
      }
      // As the game reads the data folder: no links followed.
      if (std::string error = SaveFileProblem(FileSystem::Disk(), p, file.root); !error.empty()) {
        ++damaged;
        std::cout << name << ": DAMAGED: " << error << "\n";
      } else {
        std::cout << name << ": ok (" << file.root << ")\n";
      }
    }
  }
  int problems = damaged;
  FileStore store(FileSystem::Disk(), SaveFileNames());
  FileStore::Interrupted batch = store.Inspect(dir);
  using Kind = FileStore::Interrupted::Kind;
  if (batch.kind == Kind::Unreadable || batch.kind == Kind::Foreign) {
    ++problems;
    std::cout << FileStore::kJournalName << ": DAMAGED: " << batch.Describe()
              << "; the next start keeps it aside and touches nothing it names\n";
  } else if (batch.kind != Kind::None) {
    ++problems;
    std::cout << FileStore::kJournalName << ": INTERRUPTED: " << batch.Describe() << "; the next start sets it right\n";
  }
  // Journals the game could not trust, kept for a person to look at.
  std::vector<std::string> aside;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(std::string(FileStore::kJournalName) + ".damaged-", 0) == 0) aside.push_back(name);
  }
  std::sort(aside.begin(), aside.end());
  for (const std::string& name : aside)
    std::cout << name << ": SET ASIDE: a save journal that could not be read or named other files\n";
  problems += int(aside.size());
  if (damaged > 0) std::cout << damaged << (damaged == 1 ? " damaged file\n" : " damaged files\n");
  return problems > 0 ? kBadInput : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  std::string command = args[0];
  args.erase(args.begin());
  bool raw = false;
  std::vector<std::string> operands;
  for (const auto& a : args) {
    if (a == "--raw")
      raw = true;
    else if (a.size() > 1 && a[0] == '-')
      return Usage();
    else
      operands.push_back(a);
  }
  if (command == "dump" && operands.size() == 1) return Dump(operands[0], raw);
  if (command == "encode" && operands.size() == 2) return Encode(operands[0], operands[1], raw);
  if (command == "check" && operands.size() == 1 && !raw) return Check(operands[0]);
  return Usage();
}
