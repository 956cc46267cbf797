/*
 * Turns requests to sign in, open, read and commit into work on one file per saved game. Opening
 * records a new id in openGames, and the metadata carrying that id is the handle that reading and
 * committing must show to CheckHandle. The order is therefore sign in, open, read as often as
 * needed, commit once, then open again. Load and Decode bring a file in, Encode and the store put
 * it back, and each request passes its result to the callback through Answer.
 */
#include "platform/io/FolderCloudSaves.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/io/PageStorage.h"

namespace fs = std::filesystem;

namespace {

// Decode compares the whole first line with this, so changing it makes every file written before
// count as damaged.
constexpr std::string_view kMagic = "purrvale-saved-game 1";

// Description text on one header line: '%', CR and LF are written as %XX.
std::string Escape(const std::string& text) {
  // The percent sign is escaped as well, so that Unescape can tell an escape from plain text:
  // "50%" and a line feed become "50%25%0A". Without this a line break in a description would end
  // its header line early.
  std::string out;
  for (char c : text) {
    if (c == '%' || c == '\n' || c == '\r') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", unsigned(static_cast<unsigned char>(c)));
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

// Takes capital hex digits only, as Escape writes them; a lowercase or cut-off escape makes the
// whole file count as damaged. In "%25" the digits give 2 * 16 + 5 = 37, the percent sign.
bool Unescape(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must be there: in "ab%2" the sign is at 2 and the size is 4, so 2 + 2 >= 4
    // refuses it.
    if (i + 2 >= text.size()) return false;
    unsigned value = 0;
    for (size_t k = 1; k <= 2; ++k) {
      char h = text[i + k];
      value <<= 4;
      if (h >= '0' && h <= '9')
        value |= unsigned(h - '0');
      else if (h >= 'A' && h <= 'F')
        value |= unsigned(h - 'A' + 10);
      else
        return false;
    }
    out += char(value);
    i += 2;
  }
  return true;
}

std::string Number(double value) {
  char text[40];
  // 17 significant digits are enough for a double to be read back as exactly the same value.
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

bool ParseNumber(std::string_view text, double& out) {
  // strtod needs a terminating null, which a string_view does not promise, hence the copy. The
  // whole text must be used up, so "12x" fails, and so do infinities and NaN.
  std::string s(text);
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

// Takes the next header line "key value" out of bytes from pos.
bool HeaderLine(const std::vector<std::uint8_t>& bytes, size_t& pos, std::string_view key, std::string& value) {
  // A line counts only if its line feed is there. With the key "played", the line "played 12.5"
  // gives "12.5"; an empty key takes the line as it is, which Decode uses for the first line and
  // the blank one. pos moves on even when the key does not match, so a caller cannot try another
  // key on the same line.
  size_t end = pos;
  while (end < bytes.size() && bytes[end] != '\n') ++end;
  if (end == bytes.size()) return false;
  std::string line(bytes.begin() + std::ptrdiff_t(pos), bytes.begin() + std::ptrdiff_t(end));
  pos = end + 1;
  if (key.empty()) {
    value = line;
    return true;
  }
  if (line.size() < key.size() + 1 || line.compare(0, key.size(), key) != 0 || line[key.size()] != ' ') return false;
  value = line.substr(key.size() + 1);
  return true;
}

}  // namespace

FolderCloudSaves::FolderCloudSaves(std::string _folder, FileSystem& disk) : folder(std::move(_folder)), store(disk) {}

bool FolderCloudSaves::IsValidName(const std::string& filename) {
  // Slashes are refused below and a leading dot here, so a name such as ".." or "a/b" cannot lead
  // out of the folder.
  if (filename.empty() || filename.size() > 100 || filename[0] == '.') return false;
  for (char c : filename) {
    bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::string FolderCloudSaves::PathOf(const std::string& filename) const {
  // Does not check the name. Opening does that first, and reading and committing accept only a
  // name that matches an open handle.
  return (fs::path(folder) / (filename + ".savedgame")).string();
}

std::vector<std::uint8_t> FolderCloudSaves::Encode(const Stored& game) {
  // The lines must keep the order in which Decode asks for them. The game's bytes follow the blank
  // line unescaped and may hold line feeds themselves, which is why their length is stated.
  std::string header;
  header += kMagic;
  header += "\ndescription " + Escape(game.description);
  header += "\nplayed " + Number(game.totalTimePlayedSeconds);
  header += "\nmodified " + Number(game.lastModified);
  header += "\nlength " + std::to_string(game.data.size());
  header += "\n\n";
  std::vector<std::uint8_t> bytes(header.begin(), header.end());
  bytes.insert(bytes.end(), game.data.begin(), game.data.end());
  return bytes;
}

bool FolderCloudSaves::Decode(const std::vector<std::uint8_t>& bytes, Stored& out) {
  size_t pos = 0;
  std::string magic, description, played, modified, length, blank;
  if (!HeaderLine(bytes, pos, "", magic) || magic != kMagic) return false;
  if (!HeaderLine(bytes, pos, "description", description) || !HeaderLine(bytes, pos, "played", played) ||
      !HeaderLine(bytes, pos, "modified", modified) || !HeaderLine(bytes, pos, "length", length) ||
      !HeaderLine(bytes, pos, "", blank) || !blank.empty())
    return false;
  // Filled in apart from out, so a file that turns out damaged halfway leaves the caller's value
  // untouched.
  Stored game;
  double size = 0;
  if (!Unescape(description, game.description) || !ParseNumber(played, game.totalTimePlayedSeconds) ||
      !ParseNumber(modified, game.lastModified) || !ParseNumber(length, size))
    return false;
  // The stated length must be exactly what follows the header.
  if (size < 0 || size != std::floor(size) || size != double(bytes.size() - pos)) return false;
  // pos is now just past the blank line. A file cut short never gets here: a stated length of 100
  // with 60 bytes left is damaged.
  game.data.assign(bytes.begin() + std::ptrdiff_t(pos), bytes.end());
  out = std::move(game);
  return true;
}

// Unreadable and Damaged are kept apart because CommitUpdate overwrites a damaged file but refuses
// to replace one it could not read, which may still hold a good game. out changes only on Ok.
FolderCloudSaves::Loaded FolderCloudSaves::Load(const std::string& filename, Stored& out) {
  FileSystem::ReadResult file = store.Read(PathOf(filename));
  if (file.status == FileSystem::ReadStatus::Missing) return Loaded::Missing;
  if (file.status != FileSystem::ReadStatus::Ok) return Loaded::Unreadable;
  std::vector<std::uint8_t> bytes(file.data.begin(), file.data.end());
  return Decode(bytes, out) ? Loaded::Ok : Loaded::Damaged;
}

SavedGameMetadata FolderCloudSaves::Describe(const std::string& filename, const Stored& stored, bool open,
                                             std::uint64_t openId) const {
  SavedGameMetadata m;
  m.filename = filename;
  m.description = stored.description;
  m.totalTimePlayedSeconds = stored.totalTimePlayedSeconds;
  m.lastModified = stored.lastModified;
  m.isOpen = open;
  m.openId = openId;
  return m;
}

void FolderCloudSaves::Authenticate(SignInDone done) {
  // A player already signed in stays so; otherwise the player may decline.
  bool ok = signedIn || !refuseSignIn;
  // Only ever sets the flag: a refusal is possible only when the player was not signed in, so
  // there is nothing to clear.
  if (ok) signedIn = true;
  Answer([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void FolderCloudSaves::SignOut() {
  signedIn = false;
  // Handles do not survive signing out. nextOpenId is not reset, so an old handle cannot match a
  // game opened after the next sign-in.
  openGames.clear();
}

void FolderCloudSaves::OpenWithAutomaticConflictResolution(const std::string& filename, SavedGameDataSource,
                                                           SavedGameConflictStrategy, OpenDone done) {
  SavedGameRequestStatus status = SavedGameRequestStatus::Success;
  SavedGameMetadata meta;
  // Set before the checks, so that a refused request still names its game in the answer.
  meta.filename = filename;
  Stored stored;
  if (!signedIn) {
    status = SavedGameRequestStatus::AuthenticationError;
  } else if (!IsValidName(filename)) {
    Log::Warning("cloud: not a saved-game name: " + filename);
    status = SavedGameRequestStatus::BadInputError;
  } else {
    std::error_code ec;
    // A folder that already exists is no error, and the error_code form reports failure without
    // throwing.
    fs::create_directories(folder, ec);
    Loaded loaded = Load(filename, stored);
    if (ec || loaded == Loaded::Unreadable) {
      Log::Warning("cloud: cannot reach saved game " + PathOf(filename));
      status = SavedGameRequestStatus::InternalError;
    } else {
      // A damaged file still opens; reading it reports the damage.
      if (loaded == Loaded::Damaged) stored = Stored{};
      // Opening a game that was never written succeeds too, with blank metadata; no file is made
      // until a commit. Opening the same name twice gives two handles with their own ids.
      std::uint64_t id = nextOpenId++;
      openGames[id] = filename;
      meta = Describe(filename, stored, true, id);
      // There is one copy: its tag only tells a written game from none.
      if (loaded == Loaded::Damaged)
        meta.version = "damaged";
      else if (loaded == Loaded::Ok)
        meta.version = "written " + Number(stored.lastModified);
    }
  }
  Answer([done = std::move(done), status, meta] {
    if (done) done(status, meta);
  });
}

SavedGameRequestStatus FolderCloudSaves::CheckHandle(const SavedGameMetadata& game) const {
  if (!signedIn) return SavedGameRequestStatus::AuthenticationError;
  // The metadata is the caller's copy and may be out of date, so openGames decides. The name is
  // compared as well because the path is built from it: if id 1 was opened for "slot1", a handle
  // with id 1 and "slot2" is refused.
  auto open = openGames.find(game.openId);
  if (!game.isOpen || open == openGames.end() || open->second != game.filename)
    return SavedGameRequestStatus::BadInputError;
  return SavedGameRequestStatus::Success;
}

void FolderCloudSaves::ReadBinaryData(const SavedGameMetadata& game, ReadDone done) {
  SavedGameRequestStatus status = CheckHandle(game);
  std::vector<std::uint8_t> data;
  if (status == SavedGameRequestStatus::Success) {
    // The file is read again here, so the data is what it holds now, not what it held at opening.
    // The handle stays open.
    Stored stored;
    switch (Load(game.filename, stored)) {
      case Loaded::Missing: break;  // never written: no bytes
      case Loaded::Ok: data = std::move(stored.data); break;
      case Loaded::Damaged:
        Log::Warning("cloud: saved game file is damaged: " + PathOf(game.filename));
        status = SavedGameRequestStatus::InternalError;
        break;
      case Loaded::Unreadable:
        Log::Warning("cloud: cannot read saved game " + PathOf(game.filename));
        status = SavedGameRequestStatus::InternalError;
        break;
    }
  }
  Answer([done = std::move(done), status, data = std::move(data)] {
    if (done) done(status, data);
  });
}

void FolderCloudSaves::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                    std::vector<std::uint8_t> data, CommitDone done) {
  SavedGameRequestStatus status = CheckHandle(game);
  SavedGameMetadata meta = game;
  if (status == SavedGameRequestStatus::Success) {
    // The handle is used up by the commit, whatever its outcome.
    openGames.erase(game.openId);
    meta.isOpen = false;
    Stored stored;
    // The old game is loaded first because an update may leave fields out, and those keep their
    // values. With "Level 3" and 120 seconds stored, an update of only the time to 180 gives
    // "Level 3" and 180.
    Loaded before = Load(game.filename, stored);
    if (before == Loaded::Unreadable) {
      Log::Warning("cloud: cannot read saved game " + PathOf(game.filename) + " before replacing it");
      Answer([done = std::move(done), meta] {
        if (done) done(SavedGameRequestStatus::InternalError, meta);
      });
      // done has been moved into the answer above, so the code below must not run with it.
      return;
    }
    // A damaged file is replaced whole, metadata included.
    if (before != Loaded::Ok) stored = Stored{};
    if (update.description) stored.description = *update.description;
    if (update.totalTimePlayedSeconds) stored.totalTimePlayedSeconds = *update.totalTimePlayedSeconds;
    // Whole seconds only: 1000.7 is stored as 1000.
    stored.lastModified = std::floor(WallClock::NowSeconds());
    stored.data = std::move(data);
    std::string error;
    std::vector<std::uint8_t> bytes = Encode(stored);
    // A view into bytes, not a copy, so bytes must live until Replace returns.
    std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!store.Replace(PathOf(game.filename), content, error)) {
      Log::Warning("cloud: cannot write saved game " + PathOf(game.filename) + ": " + error);
      status = SavedGameRequestStatus::InternalError;
    } else {
      // Id 0 never belongs to an open handle, since nextOpenId starts at 1. When the write fails,
      // meta keeps the caller's old values, marked as closed.
      meta = Describe(game.filename, stored, false, 0);
      // In the web page the cloud folder is kept in IndexedDB too.
      PageStorage::FilesChanged();
    }
  }
  Answer([done = std::move(done), status, meta] {
    if (done) done(status, meta);
  });
}
