/*
 * Keeps two name tables over shared inodes, one for what the running program sees and one for what
 * a power cut would leave, with an ordered list of the name changes between them. Operations alter
 * the live table and extend the list; a folder flush copies the live table over the durable one,
 * while a file flush settles only an inode's content. File operations take the mutex and pass
 * through Step, so a chosen stop or failure comes before any change. The inspection methods are
 * not counted as calls.
 */
#include "platform/MemoryDisk.h"

#include <algorithm>
#include <chrono>
#include <thread>

// Callers hold mutex_. The failing range is half open: FailFrom(3, 2) fails calls 3 and 4, and
// call 5 goes through. A stopAt_ of 0 never matches, as calls_ is at least 1 here.
bool MemoryDisk::Step(std::string& error) {
  ++calls_;
  if (calls_ == stopAt_) throw Stopped{};
  if (failAt_ > 0 && calls_ >= failAt_ && calls_ < failAt_ + failCount_) {
    error = "no space left on device";
    return false;
  }
  return true;
}

// One inode can be reached by several names, so each is looked up before it is added. The change
// list counts too: a file written and then replaced before a folder flush is in neither table, yet
// a scattered crash can bring it back.
std::vector<std::shared_ptr<MemoryDisk::Inode>> MemoryDisk::DirtyInodes() const {
  std::vector<std::shared_ptr<Inode>> dirty;
  for (const Names_* names : {&names_, &durableNames_})
    for (const auto& [name, inode] : *names)
      if (inode->dirty && std::find(dirty.begin(), dirty.end(), inode) == dirty.end()) dirty.push_back(inode);
  for (const NameChange& change : changes_)
    if (change.inode && change.inode->dirty && std::find(dirty.begin(), dirty.end(), change.inode) == dirty.end())
      dirty.push_back(change.inode);
  return dirty;
}

int MemoryDisk::Unsettled() const {
  std::lock_guard lock(mutex_);
  return int(changes_.size() + DirtyInodes().size());
}

// With two name changes and one dirty inode, survivors 0b101 keeps the first change, loses the
// second and leaves the content whole. calls_ runs on, so a step chosen afterwards must include
// the calls made before the crash.
void MemoryDisk::AfterCrash(Crash crash, std::uint64_t survivors) {
  std::lock_guard lock(mutex_);
  stopAt_ = failAt_ = failCount_ = 0;
  if (crash == Crash::Process) return;
  // Changes past the 64th count as lost, because shifting a 64-bit mask that far is undefined.
  auto survives = [&](std::size_t bit) { return crash == Crash::Scattered && bit < 64 && (survivors >> bit & 1); };
  std::vector<std::shared_ptr<Inode>> dirty = DirtyInodes();
  Names_ names = durableNames_;
  std::size_t bit = 0;
  for (const NameChange& change : changes_) {
    if (!survives(bit++)) continue;
    // When an earlier change was lost, the old name may be absent or name an older file, which
    // then stays.
    if (!change.from.empty() && names.count(change.from) && names[change.from] == change.inode)
      names.erase(change.from);
    if (!change.to.empty()) names[change.to] = change.inode;
  }
  for (const std::shared_ptr<Inode>& inode : dirty) {
    // Half of what was written made it, the rest did not.
    if (!survives(bit++)) inode->data = inode->data.substr(0, inode->data.size() / 2);
    inode->flushed = inode->data;
    inode->dirty = false;
  }
  names_ = durableNames_ = names;
  changes_.clear();
}

void MemoryDisk::Put(const std::string& path, const std::string& data) {
  std::lock_guard lock(mutex_);
  auto inode = std::make_shared<Inode>();
  inode->data = inode->flushed = data;
  names_[path] = inode;
  durableNames_[path] = inode;
}

std::optional<std::string> MemoryDisk::Get(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = names_.find(path);
  if (it == names_.end()) return std::nullopt;
  return it->second->data;
}

std::vector<std::string> MemoryDisk::Names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& [name, inode] : names_) out.push_back(name);
  return out;
}

std::vector<std::string> MemoryDisk::Arrivals(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = arrivals_.find(path);
  return it == arrivals_.end() ? std::vector<std::string>{} : it->second;
}

// A file of exactly limit bytes is still read.
FileSystem::ReadResult MemoryDisk::Read(const std::string& path, std::size_t limit) {
  std::lock_guard lock(mutex_);
  ReadResult result;
  if (!Step(result.error)) return result;
  auto it = names_.find(path);
  if (it == names_.end()) {
    result.status = ReadStatus::Missing;
    result.error = "no such file " + path;
    return result;
  }
  if (it->second->data.size() > limit) {
    result.error = path + " is too large";
    return result;
  }
  result.status = ReadStatus::Ok;
  result.data = it->second->data;
  return result;
}

// The call is counted and can stop, but an injected failure does not alter the answer.
bool MemoryDisk::Exists(const std::string& path) {
  std::lock_guard lock(mutex_);
  std::string error;
  Step(error);
  return names_.count(path) != 0;
}

bool MemoryDisk::Write(const std::string& path, std::string_view data, std::string& error) {
  std::lock_guard lock(mutex_);
  if (!Step(error)) return false;
  // A new file each time, as the real disk makes one in place of what was there.
  auto inode = std::make_shared<Inode>();
  inode->data.assign(data);
  inode->dirty = true;
  // Only this name moves to the new inode; a linked name keeps the old content.
  names_[path] = inode;
  changes_.push_back({"", path, inode});
  return true;
}

bool MemoryDisk::Flush(const std::string& path, std::string& error) {
  // Sleeps before locking, so other threads can use the disk meanwhile.
  if (flushMicroseconds > 0) std::this_thread::sleep_for(std::chrono::microseconds(flushMicroseconds));
  std::lock_guard lock(mutex_);
  if (!Step(error)) return false;
  auto it = names_.find(path);
  if (it == names_.end()) {
    error = "no such file " + path;
    return false;
  }
  // Settles the content only; a new name still needs FlushFolder to survive a power cut.
  it->second->flushed = it->second->data;
  it->second->dirty = false;
  return true;
}

bool MemoryDisk::Link(const std::string& from, const std::string& to, std::string& error) {
  std::lock_guard lock(mutex_);
  if (!Step(error)) return false;
  auto it = names_.find(from);
  if (!linksWork || it == names_.end() || names_.count(to)) {
    error = "cannot link " + from + " as " + to;
    return false;
  }
  names_[to] = it->second;
  changes_.push_back({"", to, it->second});
  return true;
}

bool MemoryDisk::Rename(const std::string& from, const std::string& to, std::string& error) {
  std::lock_guard lock(mutex_);
  if (!Step(error)) return false;
  auto it = names_.find(from);
  if (it == names_.end()) {
    error = "no such file " + from;
    return false;
  }
  auto inode = it->second;
  // Erasing before assigning lets a rename onto the same name keep the file.
  names_.erase(it);
  names_[to] = inode;
  changes_.push_back({from, to, inode});
  arrivals_[to].push_back(inode->data);
  return true;
}

bool MemoryDisk::FlushFolder(const std::string&, std::string& error) {
  std::lock_guard lock(mutex_);
  if (!Step(error)) return false;
  durableNames_ = names_;
  changes_.clear();
  return true;
}

bool MemoryDisk::Remove(const std::string& path, std::string& error) {
  std::lock_guard lock(mutex_);
  if (!Step(error)) return false;
  auto it = names_.find(path);
  // Removing a missing file succeeds and records no change.
  if (it == names_.end()) return true;
  changes_.push_back({path, "", it->second});
  names_.erase(it);
  return true;
}
