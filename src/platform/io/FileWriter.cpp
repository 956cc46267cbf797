/*
 * Collects file contents in memory and hands them to the store in batches. Write fills open_,
 * TakeOpen moves that into pending_, and Replace takes pending_ to the disk, on the writer's own
 * thread through Run or, without one, on the caller's. mutex_ guards the shared state but is let
 * go during the disk work; wake_ rouses the thread, and idle_ tells Flush that a try has ended.
 */
#include "platform/io/FileWriter.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/io/PageStorage.h"

namespace {

// "A, B in FOLDER": the batch's files share a folder.
std::string NamesOf(const std::vector<FileStore::Change>& changes) {
  std::string names;
  for (const FileStore::Change& change : changes)
    names += (names.empty() ? "" : ", ") + change.path.substr(change.path.find_last_of('/') + 1);
  if (!changes.empty()) names += " in " + FileStore::FolderOf(changes[0].path);
  return names;
}

}  // namespace

FileWriter::FileWriter(FileStore store, Threading threading) : store_(store) {
#ifdef __EMSCRIPTEN__
  threading = Threading::None;  // the page has no threads
#endif
  // Started in the body, when every member that Run uses has been built. A thread_ that is not
  // joinable is how the other methods know to do the work themselves.
  if (threading == Threading::Own) thread_ = std::thread([this] { Run(); });
}

FileWriter::~FileWriter() {
  // Must come before stopping_ is set, because Run leaves its loop on that flag without trying
  // what is still pending.
  Flush();
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  std::lock_guard lock(mutex_);
  if (!pending_.empty()) {
    std::string names;
    for (const auto& [path, content] : pending_) names += (names.empty() ? "" : ", ") + path;
    Log::Error("never written, the disk kept failing: " + names);
  }
}

void FileWriter::Write(const std::string& path, std::string content) {
  std::lock_guard lock(mutex_);
  ++counts_.queued;
  // try_emplace leaves content unmoved when the path is already there, so it can still be moved
  // below. Two writes of one path before a commit give queued 2, superseded 1 and one entry.
  auto [slot, added] = open_.try_emplace(path, std::move(content));
  if (!added) {
    slot->second = std::move(content);
    ++counts_.superseded;
  }
}

void FileWriter::Commit() {
  std::unique_lock lock(mutex_);
  if (!TakeOpen()) return;
  if (!thread_.joinable()) {
    if (Due()) Replace(lock);
    return;
  }
  lock.unlock();
  wake_.notify_one();
}

bool FileWriter::TakeOpen() {
  if (open_.empty()) return false;
  for (auto& [path, content] : open_) {
    auto [slot, added] = pending_.try_emplace(path, std::move(content));
    if (!added) {
      slot->second = std::move(content);
      ++counts_.superseded;
    }
  }
  open_.clear();
  return true;
}

void FileWriter::Hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

void FileWriter::Release() {
  std::unique_lock lock(mutex_);
  held_ = false;
  if (!thread_.joinable()) {
    if (Due()) Replace(lock);
    return;
  }
  lock.unlock();
  wake_.notify_one();
}

void FileWriter::Flush() {
  std::unique_lock lock(mutex_);
  TakeOpen();
  held_ = false;
  if (!thread_.joinable()) {
    // One try, whatever the back-off says.
    if (!pending_.empty()) Replace(lock);
    return;
  }
  // Done once all is written, or once a try that began after this call failed.
  const long ticket = tries_ + (busy_ ? 1 : 0);
  // tries_ counts finished tries, and one already running does not hold this call's files. With
  // tries_ at 5 and a try running, ticket is 6 and forcedTries_ 7: the running try ends as 6, and
  // the next, free of back-off, ends as 7 and settles the wait.
  forcedTries_ = std::max(forcedTries_, ticket + 1);
  wake_.notify_one();
  idle_.wait(lock, [&] { return !busy_ && (pending_.empty() || (tries_ > ticket && counts_.lastFailed)); });
}

FileWriter::Counts FileWriter::counts() {
  std::lock_guard lock(mutex_);
  Counts counts = counts_;
  counts.waiting = counts_.lastFailed ? long(pending_.size()) : 0;
  return counts;
}

bool FileWriter::Due() const {
  return !held_ && !pending_.empty() && (!counts_.lastFailed || tries_ < forcedTries_ || Clock::now() >= retryAt_);
}

void FileWriter::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (Due()) {
      Replace(lock);
    } else if (!held_ && !pending_.empty()) {
      // A failed batch waits out its back-off (a flush or a stop wakes it).
      wake_.wait_until(lock, retryAt_);
    } else {
      wake_.wait(lock);
    }
  }
  idle_.notify_all();
}

void FileWriter::Replace(std::unique_lock<std::mutex>& lock) {
  Batch batch = std::move(pending_);
  // A moved-from map has no promised content, so it is emptied before Commit can add to it.
  pending_.clear();
  const bool wasFailing = counts_.lastFailed;
  busy_ = true;
  lock.unlock();

  std::vector<FileStore::Change> changes;
  changes.reserve(batch.size());
  for (auto& [path, content] : batch) changes.push_back({path, std::move(content)});
  std::string error, warning;
  // The contents must still be in changes afterwards, since a failed batch is put back from there.
  const bool ok = store_.ReplaceAll(changes, error, warning);
  if (!ok)
    Log::Error("could not save " + NamesOf(changes) + ": " + error);
  else if (!warning.empty())
    Log::Warning("saved " + NamesOf(changes) + ", " + warning);
  if (ok && wasFailing) Log::Info("saved " + NamesOf(changes) + " after failed tries");

  lock.lock();
  busy_ = false;
  ++tries_;
  counts_.lastFailed = !ok;
  if (ok) {
    counts_.written += long(changes.size());
    ++counts_.batches;
    retryWait_ = kFirstRetry;
    PageStorage::FilesChanged();
  } else {
    // The failed files go back, under anything newer committed meanwhile.
    for (FileStore::Change& change : changes) pending_.try_emplace(change.path, std::move(change.content));
    counts_.failed += long(changes.size());
    counts_.lastError = error;
    // Uses the present wait, then doubles it: 250 ms, 500, 1000, 2000, 4000, then 8000 each time
    // until a try succeeds.
    retryAt_ = Clock::now() + retryWait_;
    retryWait_ = std::min(retryWait_ * 2, kLastRetry);
  }
  idle_.notify_all();
}
