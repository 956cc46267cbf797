#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/FileSystem.h"

// Files that are replaced whole and never left torn. Replacing writes a
// temporary file beside the target, flushes it to the disk, keeps the current
// file as NAME.bak, renames the temporary file over the target and flushes the
// folder: after a crash at any point the target holds either its old or its
// new content, complete.
//
// Several files of one folder can be replaced as one batch: a journal naming
// them and their new contents' checksums is flushed before the first of them
// is renamed into place and removed after the last, so that after a crash
// Recover makes all of them new or leaves all of them old. Once in place the
// journal stays as the record of the folder's last batch (saves.lastbatch),
// which says what each of its files held before and after it.
//
// A journal names files of its own folder only, and of those only the names
// the store was given (any plain name if none): one naming anything else, or
// that cannot be read, is kept aside like a damaged file and nothing it
// names is touched.
class FileStore {
 public:
  explicit FileStore(FileSystem& fs = FileSystem::Disk(), std::vector<std::string> names = {})
      : fs_(&fs), names_(std::move(names)) {}

  static std::string BackupPath(const std::string& path) { return path + ".bak"; }
  static std::string TempPath(const std::string& path) { return path + ".tmp"; }
  static std::string FolderOf(const std::string& path);
  static constexpr const char* kJournalName = "saves.journal";
  static std::string JournalPath(const std::string& folder) { return folder + "/" + kJournalName; }
  static constexpr const char* kLastBatchName = "saves.lastbatch";
  static std::string LastBatchPath(const std::string& folder) { return folder + "/" + kLastBatchName; }
  // A file name that a journal may name: one of the store's names (or, without
  // any, a plain name: no folder, not "." or "..").
  bool Accepts(const std::string& name) const;

  // False (with the reason in error) if the target could not be replaced; it
  // then keeps its old content. True with an error text: replaced, but the
  // backup could not be kept.
  bool Replace(const std::string& path, std::string_view content, std::string& error);

  // One file's new content in a batch.
  struct Change {
    std::string path;
    std::string content;
  };
  // Replaces every file of the batch (all in one folder, each named once), or
  // none: false with the reason in error. True with a warning: replaced, but
  // a backup could not be kept. A batch of one file is a plain Replace.
  bool ReplaceAll(const std::vector<Change>& batch, std::string& error, std::string& warning);

  // What a folder's journal says of a batch that was cut off.
  struct Interrupted {
    enum class Kind {
      None,        // no journal: nothing to do
      Unreadable,  // the journal is there but cannot be read
      Foreign,     // it names something that is none of the folder's files
      Incomplete,  // the journal itself was cut off: no file had been replaced
      Finish,      // every file is new or its new content waits beside it
      Undo,        // some file's new content is lost: the others go back
    } kind = Kind::None;
    std::vector<std::string> files;     // the batch's file names
    std::vector<std::string> replaced;  // already hold their new content
    std::vector<std::string> waiting;   // new content ready in the temporary file
    std::vector<std::string> lost;      // neither
    std::string error;
    // One line saying what was found.
    std::string Describe() const;
  };
  Interrupted Inspect(const std::string& folder);
  // Finishes or undoes the folder's interrupted batch. Returns one line saying
  // what was done, or nothing if no batch was interrupted.
  std::optional<std::string> Recover(const std::string& folder);

  // One file of a batch: its checksum after the batch, and before it ("-":
  // there was no file; "?": it could not be read).
  struct BatchEntry {
    std::string name;
    std::string newSum;
    std::string oldSum;
  };
  // The record of the folder's last batch that went into place: nothing if
  // there is none or it cannot be trusted.
  std::vector<BatchEntry> LastBatch(const std::string& folder);
  // The checksum a journal gives a file's content now, as in BatchEntry.
  std::string SumOf(const std::string& path);
  // Removes the journal and the record of the last batch.
  bool ForgetBatches(const std::string& folder, std::string& error);

  FileSystem::ReadResult Read(const std::string& path, std::size_t limit = FileSystem::kNoLimit) {
    return fs_->Read(path, limit);
  }
  bool Exists(const std::string& path) { return fs_->Exists(path); }

  // Moves a file out of the way under a new name, NAME.damaged-YYYYMMDD-HHMMSS
  // (local time; a number is added if that name is taken). Returns the new
  // name, or nothing with the reason in error.
  std::optional<std::string> KeepAside(const std::string& path, std::string& error);

  // Keeps aside whatever is at `path` unless it is a regular file (or
  // nothing): a folder, a pipe, a link. Returns the new name if it moved it.
  std::optional<std::string> KeepAsideUnlessRegular(const std::string& path, std::string& error);

  // Removes the file with its backup and any temporary file left behind.
  bool RemoveWithBackup(const std::string& path, std::string& error);

  FileSystem& fileSystem() { return *fs_; }

 private:
  using JournalEntry = BatchEntry;
  bool KeepBackup(const std::string& path, std::string& error);
  // Reads a journal's entries; the Kind it makes of the text (Incomplete,
  // Foreign, or Finish for whole entries), with the reason in error.
  Interrupted::Kind ParseJournal(const std::string& text, std::vector<JournalEntry>& entries, std::string& error) const;
  Interrupted Inspect(const std::string& folder, std::vector<JournalEntry>& entries);
  // Puts the journal of a batch now in place where the last batch's record is.
  void KeepRecord(const std::string& folder);
  // Puts each new content in place: backup, rename; then flushes the folder.
  bool Install(const std::vector<std::string>& paths, std::string& error, std::string& warning);

  FileSystem* fs_;
  std::vector<std::string> names_;
  // A batch of this store stopped half-way and its journal is still there.
  bool journalLeft_ = false;
};
