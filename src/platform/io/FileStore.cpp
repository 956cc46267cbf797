#include "platform/io/FileStore.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "platform/core/WallClock.h"

// "saves/a.dat" gives "saves", "a.dat" gives "." and "/a.dat" gives "/".
std::string FileStore::FolderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool FileStore::Replace(const std::string& path, std::string_view content, std::string& error) {
  error.clear();
  const std::string temp = TempPath(path);
  std::string ignored;
  // The content must be on the disk before the rename, or a crash could leave the target's name on
  // a file with missing data.
  if (!fs_->Write(temp, content, error) || !fs_->Flush(temp, error)) {
    fs_->Remove(temp, ignored);
    return false;
  }
  // Without a backup the save still goes ahead: the new content matters more.
  std::string backupError;
  // This has to come before the rename, while path still names the old content.
  if (fs_->Exists(path)) KeepBackup(path, backupError);
  if (!fs_->Rename(temp, path, error)) {
    fs_->Remove(temp, ignored);
    return false;
  }
  if (!fs_->FlushFolder(FolderOf(path), error)) return false;
  if (!backupError.empty()) error = "no backup kept: " + backupError;
  return true;
}

bool FileStore::KeepBackup(const std::string& path, std::string& error) {
  // The backup is the current file under a second name, swapped in whole.
  const std::string backup = BackupPath(path);
  const std::string staged = backup + ".tmp";
  // Link fails if its new name exists, so a leftover from an earlier attempt goes first. Remove
  // counts a missing file as success.
  if (!fs_->Remove(staged, error)) return false;
  // The link costs no copying: the later rename over path only moves that name, and the old data
  // lives on under the backup's name.
  if (!fs_->Link(path, staged, error)) {
    // A file system without hard links: copy the current content instead.
    FileSystem::ReadResult current = fs_->Read(path, FileSystem::kNoLimit);
    if (current.status != FileSystem::ReadStatus::Ok) {
      error = current.error;
      return false;
    }
    if (!fs_->Write(staged, current.data, error) || !fs_->Flush(staged, error)) return false;
    error.clear();  // the copy serves as well as a link
  }
  return fs_->Rename(staged, backup, error);
}

std::optional<std::string> FileStore::KeepAside(const std::string& path, std::string& error) {
  LocalDateTime now = WallClock::Now();
  char stamp[32];
  // The remainders bound the width of each field, so the stamp fits its buffer: 5 March 2024,
  // 07:08:09 gives "20240305-070809".
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year % 10000, now.month % 100, now.day % 100,
                now.hour % 100, now.minute % 100, now.second % 100);
  std::string aside = path + ".damaged-" + stamp;
  // A second file set aside within the same second ends in "-2", the next in "-3".
  for (int n = 2; fs_->Exists(aside); ++n) aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
  if (!fs_->Rename(path, aside, error)) return std::nullopt;
  std::string ignored;
  // The file has already moved, so a failed flush does not turn the result into a failure.
  fs_->FlushFolder(FolderOf(path), ignored);
  return aside;
}

std::optional<std::string> FileStore::KeepAsideUnlessRegular(const std::string& path, std::string& error) {
  if (!fs_->Exists(path)) return std::nullopt;
  FileSystem::ReadResult probe = fs_->Read(path, 0);
  // Read refuses what is no regular file before it looks at the size.
  if (probe.error.rfind("not a regular file", 0) != 0) return std::nullopt;
  return KeepAside(path, error);
}

bool FileStore::RemoveWithBackup(const std::string& path, std::string& error) {
  bool ok = true;
  // One failure does not stop the loop, so as much as possible is removed; error ends up with the
  // last failure's reason.
  for (const std::string& p : {path, BackupPath(path), TempPath(path), BackupPath(path) + ".tmp"}) {
    std::string e;
    if (!fs_->Remove(p, e)) {
      ok = false;
      error = e;
    }
  }
  std::string e;
  // The flush runs even after a failed removal, but its own error is reported only if no removal
  // failed.
  if (!fs_->FlushFolder(FolderOf(path), e) && ok) {
    error = e;
    ok = false;
  }
  return ok;
}

// ---- Batches --------------------------------------------------------------

namespace {

constexpr std::string_view kJournalHead = "purrvale save batch\n";
// A journal names a few files; anything longer is not one.
constexpr std::size_t kJournalLimit = 64 * 1024;

// A content's size and FNV-1a hash, as the journal names it.
std::string Checksum(std::string_view data) {
  std::uint64_t hash = 1469598103934665603ULL;
  for (unsigned char c : data) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  char text[48];
  // At most 20 digits, a dash, 16 hex digits and the closing zero: 38 of the 48 bytes.
  std::snprintf(text, sizeof text, "%zu-%016llx", data.size(), static_cast<unsigned long long>(hash));
  return text;
}

// Without a slash, npos + 1 wraps to 0 and the whole path is returned.
std::string NameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace

bool FileStore::Accepts(const std::string& name) const {
  if (!names_.empty()) return std::find(names_.begin(), names_.end(), name) != names_.end();
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

bool FileStore::ForgetBatches(const std::string& folder, std::string& error) {
  bool ok = fs_->Remove(JournalPath(folder), error);
  std::string e;
  if (!fs_->Remove(LastBatchPath(folder), e) && ok) {
    error = e;
    ok = false;
  }
  return ok;
}

void FileStore::KeepRecord(const std::string& folder) {
  // Not flushed: a record lost to a power cut only means the journal is
  // found again and its batch, already in place, is finished once more.
  std::string ignored;
  if (!fs_->Rename(JournalPath(folder), LastBatchPath(folder), ignored)) fs_->Remove(JournalPath(folder), ignored);
}

// A checksum starts with a digit, so "-" (no file) and "?" (unreadable) cannot be mistaken for
// one.
std::string FileStore::SumOf(const std::string& path) {
  FileSystem::ReadResult read = fs_->Read(path, FileSystem::kNoLimit);
  if (read.status == FileSystem::ReadStatus::Missing) return "-";
  if (read.status != FileSystem::ReadStatus::Ok) return "?";
  return Checksum(read.data);
}

bool FileStore::ReplaceAll(const std::vector<Change>& batch, std::string& error, std::string& warning) {
  error.clear();
  warning.clear();
  if (batch.empty()) return true;
  const std::string folder = FolderOf(batch[0].path);
  const std::string journal = JournalPath(folder);
  if (journalLeft_ || (batch.size() > 1 && fs_->Exists(journal))) {
    // A batch that could not be made whole earlier comes first; whatever
    // else lies at the journal's name is kept aside.
    if (std::optional<std::string> line = Recover(folder)) warning = *line;
    if (fs_->Exists(journal)) {
      error = "an earlier save batch is still unfinished";
      return false;
    }
    journalLeft_ = false;
  }
  if (batch.size() == 1) {
    bool ok = Replace(batch[0].path, batch[0].content, error);
    if (ok && !error.empty()) warning += (warning.empty() ? "" : "; ") + error;
    if (ok) error.clear();
    return ok;
  }
  std::string text(kJournalHead);
  std::vector<std::string> paths;
  for (const Change& change : batch) {
    text += NameOf(change.path) + " " + Checksum(change.content) + " " + SumOf(change.path) + "\n";
    paths.push_back(change.path);
  }
  text += "end " + Checksum(text) + "\n";

  // Every new content and the journal are on the disk before anything is
  // replaced; until then a failure leaves every file as it was.
  std::string ignored;
  auto giveUp = [&] {
    fs_->Remove(journal, ignored);
    for (const std::string& path : paths) fs_->Remove(TempPath(path), ignored);
    return false;
  };
  for (const Change& change : batch) {
    const std::string temp = TempPath(change.path);
    if (!fs_->Write(temp, change.content, error) || !fs_->Flush(temp, error)) return giveUp();
  }
  if (!fs_->Write(journal, text, error) || !fs_->Flush(journal, error) || !fs_->FlushFolder(folder, error))
    return giveUp();

  if (!Install(paths, error, warning)) {
    // Part of the batch may be in place: finish it now if the disk lets us,
    // else the journal stays for the next batch or the next start.
    std::optional<std::string> line = Recover(folder);
    if (!fs_->Exists(journal)) {
      warning = line.value_or("");
      error.clear();
      return true;
    }
    journalLeft_ = true;
    return false;
  }
  KeepRecord(folder);
  return true;
}

bool FileStore::Install(const std::vector<std::string>& paths, std::string& error, std::string& warning) {
  for (const std::string& path : paths) {
    std::string backupError;
    // A missing backup only adds to the warning; the new content still goes in.
    if (fs_->Exists(path) && !KeepBackup(path, backupError))
      warning += (warning.empty() ? "no backup kept: " : "; ") + backupError;
    // Stops at the first failure with earlier files already replaced; the journal still lists them
    // all, so Recover can work out the rest.
    if (!fs_->Rename(TempPath(path), path, error)) return false;
  }
  // One flush is enough because a batch stays in one folder. An empty list succeeds without one.
  return paths.empty() || fs_->FlushFolder(FolderOf(paths[0]), error);
}

FileStore::Interrupted::Kind FileStore::ParseJournal(const std::string& text, std::vector<JournalEntry>& entries,
                                                     std::string& error) const {
  using Kind = Interrupted::Kind;
  if (text.rfind(kJournalHead, 0) != 0) {
    // Cut off inside its first line, or no journal of this game at all.
    if (kJournalHead.rfind(text, 0) == 0) return Kind::Incomplete;
    error = "nothing a save journal holds";
    return Kind::Foreign;
  }
  // The journal is whole only if it ends in the checksum of all before it;
  // one cut off is read as far as its whole lines go.
  std::size_t endLine = text.rfind("\nend ");
  const bool whole =
      endLine != std::string::npos &&
      text.substr(endLine + 1) == "end " + Checksum(std::string_view(text).substr(0, endLine + 1)) + "\n";
  std::size_t at = kJournalHead.size();
  const std::size_t stop = whole ? endLine + 1 : text.size();
  for (std::size_t next; at < stop && (next = text.find('\n', at)) != std::string::npos && next < stop; at = next + 1) {
    const std::string line = text.substr(at, next - at);
    std::istringstream fields(line);
    JournalEntry entry;
    std::string extra;
    if (!(fields >> entry.name >> entry.newSum >> entry.oldSum) || (fields >> extra)) {
      if (!whole && line.rfind("end ", 0) == 0) break;  // an end line whose checksum was cut
      error = "a line that names no file: " + line.substr(0, 80);
      return Kind::Foreign;
    }
    // Only the folder's own files, each once: a journal is never a way to
    // reach a file anywhere else.
    const bool twice =
        std::any_of(entries.begin(), entries.end(), [&](const JournalEntry& e) { return e.name == entry.name; });
    if (!Accepts(entry.name) || twice) {
      error = entry.name.substr(0, 200) + (twice ? " twice" : ", which is none of the folder's save files");
      return Kind::Foreign;
    }
    entries.push_back(entry);
  }
  if (!whole || entries.empty()) return Kind::Incomplete;
  return Kind::Finish;
}

std::vector<FileStore::BatchEntry> FileStore::LastBatch(const std::string& folder) {
  std::vector<BatchEntry> entries;
  FileSystem::ReadResult read = fs_->Read(LastBatchPath(folder), kJournalLimit);
  std::string error;
  if (read.status != FileSystem::ReadStatus::Ok || ParseJournal(read.data, entries, error) != Interrupted::Kind::Finish)
    entries.clear();
  return entries;
}

FileStore::Interrupted FileStore::Inspect(const std::string& folder) {
  std::vector<JournalEntry> entries;
  return Inspect(folder, entries);
}

FileStore::Interrupted FileStore::Inspect(const std::string& folder, std::vector<JournalEntry>& entries) {
  Interrupted found;
  FileSystem::ReadResult read = fs_->Read(JournalPath(folder), kJournalLimit);
  if (read.status == FileSystem::ReadStatus::Missing) return found;
  if (read.status != FileSystem::ReadStatus::Ok) {
    found.kind = Interrupted::Kind::Unreadable;
    found.error = read.error;
    return found;
  }
  found.kind = ParseJournal(read.data, entries, found.error);
  if (found.kind != Interrupted::Kind::Finish) return found;

  for (const JournalEntry& e : entries) {
    const std::string path = folder + "/" + e.name;
    found.files.push_back(e.name);
    if (SumOf(path) == e.newSum)
      found.replaced.push_back(e.name);
    else if (SumOf(TempPath(path)) == e.newSum)
      found.waiting.push_back(e.name);
    else
      found.lost.push_back(e.name);
  }
  found.kind = found.lost.empty() ? Interrupted::Kind::Finish : Interrupted::Kind::Undo;
  return found;
}

std::string FileStore::Interrupted::Describe() const {
  const std::string batch = "an interrupted save batch of " + Join(files);
  switch (kind) {
    case Kind::None: return "no interrupted save batch";
    case Kind::Unreadable: return "the save journal cannot be read (" + error + ")";
    case Kind::Foreign: return "the save journal names " + error;
    case Kind::Incomplete:
      return "an interrupted save batch whose journal was cut off: none of its files had been replaced";
    case Kind::Finish:
      return batch + ": " + std::to_string(replaced.size()) + " of " + std::to_string(files.size()) +
             " files replaced, the rest ready to go in";
    case Kind::Undo: return batch + " that cannot be finished: the new content of " + Join(lost) + " is lost";
  }
  return {};
}

std::optional<std::string> FileStore::Recover(const std::string& folder) {
  std::vector<JournalEntry> entries;
  Interrupted found = Inspect(folder, entries);
  const std::string journal = JournalPath(folder);
  std::string error, warning, ignored;
  switch (found.kind) {
    case Interrupted::Kind::None: return std::nullopt;
    case Interrupted::Kind::Unreadable:
    case Interrupted::Kind::Foreign: {
      // Kept like a damaged file; nothing it names is touched.
      std::optional<std::string> aside = KeepAside(journal, error);
      if (!aside) return found.Describe() + "; it cannot be kept aside (" + error + "), so it is left alone";
      return found.Describe() + "; kept aside as " + *aside + ", and nothing it names was touched";
    }
    case Interrupted::Kind::Incomplete:
      if (!fs_->Remove(journal, error)) return found.Describe() + "; the journal cannot be removed (" + error + ")";
      return "undid " + found.Describe();  // nothing to put back
    case Interrupted::Kind::Finish: {
      std::vector<std::string> paths;
      for (const std::string& name : found.waiting) paths.push_back(folder + "/" + name);
      if (!Install(paths, error, warning)) return found.Describe() + "; could not finish it (" + error + ")";
      KeepRecord(folder);
      return "finished an interrupted save batch of " + Join(found.files) + " (" +
             std::to_string(found.replaced.size()) + " of " + std::to_string(found.files.size()) +
             " files had been replaced)" + (warning.empty() ? "" : "; " + warning);
    }
    case Interrupted::Kind::Undo: break;
  }
  // Undo: each replaced file gets back the old content its backup kept.
  std::vector<std::string> restored, stuck;
  for (const JournalEntry& e : entries) {
    const std::string path = folder + "/" + e.name;
    if (std::find(found.replaced.begin(), found.replaced.end(), e.name) != found.replaced.end()) {
      bool back = false;
      if (e.oldSum == "-")
        back = fs_->Remove(path, error);
      else if (e.oldSum != "?" && SumOf(BackupPath(path)) == e.oldSum)
        back = fs_->Rename(BackupPath(path), path, error);
      (back ? restored : stuck).push_back(e.name);
    }
    fs_->Remove(TempPath(path), ignored);
  }
  fs_->FlushFolder(folder, ignored);
  fs_->Remove(journal, ignored);
  return "undid an interrupted save batch of " + Join(found.files) + ": the new content of " + Join(found.lost) +
         " was lost" + (restored.empty() ? "" : "; put back the old " + Join(restored)) +
         (stuck.empty() ? "" : "; " + Join(stuck) + " could not be put back and keep their new content");
}
