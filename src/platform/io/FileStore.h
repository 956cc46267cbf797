#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/io/FileSystem.h"

// Files that are replaced whole and never left torn. Replacing writes a
// temporary file beside the target, flushes it to the disk, keeps the current
// file as NAME.bak, renames the temporary file over the target and flushes the
// folder: after a crash at any point the target holds either its old or its
// new content, complete.
class FileStore {
 public:
  explicit FileStore(FileSystem& fs = FileSystem::Disk()) : fs_(&fs) {}

  static std::string BackupPath(const std::string& path) { return path + ".bak"; }
  static std::string TempPath(const std::string& path) { return path + ".tmp"; }
  static std::string FolderOf(const std::string& path);

  // False (with the reason in error) if the target could not be replaced; it
  // then keeps its old content. True with an error text: replaced, but the
  // backup could not be kept.
  bool Replace(const std::string& path, std::string_view content, std::string& error);

  FileSystem::ReadResult Read(const std::string& path) { return fs_->Read(path); }
  bool Exists(const std::string& path) { return fs_->Exists(path); }

  // Moves a file out of the way under a new name, NAME.damaged-YYYYMMDD-HHMMSS
  // (local time; a number is added if that name is taken). Returns the new
  // name, or nothing with the reason in error.
  std::optional<std::string> KeepAside(const std::string& path, std::string& error);

  // Removes the file with its backup and any temporary file left behind.
  bool RemoveWithBackup(const std::string& path, std::string& error);

  FileSystem& fileSystem() { return *fs_; }

 private:
  bool KeepBackup(const std::string& path, std::string& error);

  FileSystem* fs_;
};
