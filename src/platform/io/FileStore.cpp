#include "platform/io/FileStore.h"

#include <cstdio>

#include "platform/core/WallClock.h"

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
  if (!fs_->Write(temp, content, error) || !fs_->Flush(temp, error)) {
    fs_->Remove(temp, ignored);
    return false;
  }
  // Without a backup the save still goes ahead: the new content matters more.
  std::string backupError;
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
  if (!fs_->Remove(staged, error)) return false;
  if (!fs_->Link(path, staged, error)) {
    // A file system without hard links: copy the current content instead.
    FileSystem::ReadResult current = fs_->Read(path);
    if (current.status != FileSystem::ReadStatus::Ok) {
      error = current.error;
      return false;
    }
    if (!fs_->Write(staged, current.data, error) || !fs_->Flush(staged, error)) return false;
  }
  return fs_->Rename(staged, backup, error);
}

std::optional<std::string> FileStore::KeepAside(const std::string& path, std::string& error) {
  LocalDateTime now = WallClock::Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year % 10000, now.month % 100, now.day % 100,
                now.hour % 100, now.minute % 100, now.second % 100);
  std::string aside = path + ".damaged-" + stamp;
  for (int n = 2; fs_->Exists(aside); ++n) aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
  if (!fs_->Rename(path, aside, error)) return std::nullopt;
  std::string ignored;
  fs_->FlushFolder(FolderOf(path), ignored);
  return aside;
}

bool FileStore::RemoveWithBackup(const std::string& path, std::string& error) {
  bool ok = true;
  for (const std::string& p : {path, BackupPath(path), TempPath(path), BackupPath(path) + ".tmp"}) {
    std::string e;
    if (!fs_->Remove(p, e)) {
      ok = false;
      error = e;
    }
  }
  std::string e;
  if (!fs_->FlushFolder(FolderOf(path), e) && ok) {
    error = e;
    ok = false;
  }
  return ok;
}
