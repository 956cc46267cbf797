#include "platform/io/FileWriter.h"

#include "platform/io/Log.h"

FileWriter::FileWriter(FileStore store) : store_(store), thread_([this] { Run(); }) {}

FileWriter::~FileWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void FileWriter::Write(const std::string& path, std::string content) {
  {
    std::lock_guard lock(mutex_);
    ++counts_.queued;
    auto [slot, added] = pending_.try_emplace(path, std::move(content));
    if (added) {
      order_.push_back(path);
    } else {
      slot->second = std::move(content);
      ++counts_.superseded;
    }
  }
  wake_.notify_one();
}

void FileWriter::Hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

void FileWriter::Release() {
  {
    std::lock_guard lock(mutex_);
    held_ = false;
  }
  wake_.notify_one();
}

void FileWriter::Flush() {
  Release();
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return order_.empty() && !busy_; });
}

FileWriter::Counts FileWriter::counts() {
  std::lock_guard lock(mutex_);
  return counts_;
}

void FileWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || (!held_ && !order_.empty()); });
    if (order_.empty()) break;  // stopping, and everything is written
    std::string path = std::move(order_.front());
    order_.pop_front();
    auto slot = pending_.find(path);
    std::string content = std::move(slot->second);
    pending_.erase(slot);
    busy_ = true;
    lock.unlock();

    std::string error;
    bool ok = store_.Replace(path, content, error);
    if (!ok)
      Log::Error("could not save " + path + ": " + error);
    else if (!error.empty())
      Log::Warning("saved " + path + ", " + error);

    lock.lock();
    busy_ = false;
    if (ok)
      ++counts_.written;
    else
      ++counts_.failed;
    if (order_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}
