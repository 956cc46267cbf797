#include "platform/io/FileWriter.h"

#include "platform/core/Log.h"
#include "platform/io/PageStorage.h"

FileWriter::FileWriter(FileStore store, Threading threading) : store_(store) {
#ifdef __EMSCRIPTEN__
  threading = Threading::None;  // the page has no threads
#endif
  if (threading == Threading::Own) thread_ = std::thread([this] { Run(); });
}

FileWriter::~FileWriter() {
  if (!thread_.joinable()) {
    Flush();
    return;
  }
  Commit();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    held_ = false;
  }
  wake_.notify_one();
  thread_.join();
}

void FileWriter::Write(const std::string& path, std::string content) {
  std::lock_guard lock(mutex_);
  ++counts_.queued;
  auto [slot, added] = open_.try_emplace(path, std::move(content));
  if (!added) {
    slot->second = std::move(content);
    ++counts_.superseded;
  }
}

void FileWriter::Commit() {
  std::unique_lock lock(mutex_);
  if (open_.empty()) return;
  for (auto& [path, content] : open_) {
    auto [slot, added] = pending_.try_emplace(path, std::move(content));
    if (!added) {
      slot->second = std::move(content);
      ++counts_.superseded;
    }
  }
  open_.clear();
  if (!thread_.joinable()) {
    if (!held_) Replace(std::move(pending_), lock);
    return;
  }
  lock.unlock();
  wake_.notify_one();
}

void FileWriter::Hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

void FileWriter::Release() {
  std::unique_lock lock(mutex_);
  held_ = false;
  if (!thread_.joinable()) {
    if (!pending_.empty()) Replace(std::move(pending_), lock);
    return;
  }
  lock.unlock();
  wake_.notify_one();
}

void FileWriter::Flush() {
  Commit();
  Release();
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return pending_.empty() && !busy_; });
}

FileWriter::Counts FileWriter::counts() {
  std::lock_guard lock(mutex_);
  return counts_;
}

void FileWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || (!held_ && !pending_.empty()); });
    if (pending_.empty()) break;  // stopping, and everything is written
    Replace(std::move(pending_), lock);
  }
  idle_.notify_all();
}

void FileWriter::Replace(Batch batch, std::unique_lock<std::mutex>& lock) {
  pending_.clear();
  busy_ = true;
  lock.unlock();

  std::vector<FileStore::Change> changes;
  changes.reserve(batch.size());
  for (auto& [path, content] : batch) changes.push_back({path, std::move(content)});
  std::string error, warning;
  bool ok = store_.ReplaceAll(changes, error, warning);
  // "A, B in FOLDER": the batch's files share a folder.
  std::string names;
  for (const FileStore::Change& change : changes)
    names += (names.empty() ? "" : ", ") + change.path.substr(change.path.find_last_of('/') + 1);
  if (!changes.empty()) names += " in " + FileStore::FolderOf(changes[0].path);
  if (!ok)
    Log::Error("could not save " + names + ": " + error);
  else if (!warning.empty())
    Log::Warning("saved " + names + ", " + warning);

  lock.lock();
  busy_ = false;
  counts_.lastFailed = !ok;
  if (ok) {
    counts_.written += long(changes.size());
    ++counts_.batches;
    PageStorage::FilesChanged();
  } else {
    counts_.failed += long(changes.size());
    counts_.lastError = error;
  }
  if (pending_.empty()) idle_.notify_all();
}
