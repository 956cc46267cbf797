#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A list of shared records that keeps the bookkeeping of the .NET generic
// list: the capacity of its backing array and its mutation counter, both of
// which are written into a save file. The elements are shared pointers because
// the records are reference objects that other containers point at too.
//
// Capacity starts at 0, becomes 4 on the first insertion and doubles when a
// full list grows; removing never shrinks it. Add, Insert, RemoveAt, a
// successful Remove, Set and Clear each add one to the version.
template <class T>
class DotNetList {
 public:
  using element_type = T;
  using Ptr = std::shared_ptr<T>;
  using const_iterator = typename std::vector<Ptr>::const_iterator;

  DotNetList() = default;
  // Like `new List<T>(capacity)`.
  explicit DotNetList(int capacity) {
    if (capacity < 0) throw std::out_of_range("DotNetList: negative capacity");
    capacity_ = capacity;
  }

  // A list as it was stored: its elements, the length of its backing array and
  // its mutation counter.
  static DotNetList Restore(std::vector<Ptr> items, int capacity, int version) {
    if (capacity < 0 || static_cast<std::size_t>(capacity) < items.size())
      throw std::out_of_range("DotNetList: capacity below count");
    DotNetList list;
    list.items_ = std::move(items);
    list.capacity_ = capacity;
    list.version_ = version;
    return list;
  }

  void Add(Ptr item) { Insert(size(), std::move(item)); }

  void Insert(int index, Ptr item) {
    if (index < 0 || index > size()) throw std::out_of_range("DotNetList::Insert: index out of range");
    if (size() == capacity_) Grow(size() + 1);
    items_.insert(items_.begin() + index, std::move(item));
    Bump();
  }

  void RemoveAt(int index) {
    CheckIndex(index, "DotNetList::RemoveAt");
    items_.erase(items_.begin() + index);
    Bump();
  }

  // Removes the first element that is this very record; false if none is.
  bool Remove(const Ptr& item) { return Remove(item.get()); }
  bool Remove(const T* item) {
    for (int i = 0; i < size(); ++i) {
      if (items_[static_cast<std::size_t>(i)].get() == item) {
        RemoveAt(i);
        return true;
      }
    }
    return false;
  }

  // Replaces element `index` (the indexer's set).
  void Set(int index, Ptr item) {
    CheckIndex(index, "DotNetList::Set");
    items_[static_cast<std::size_t>(index)] = std::move(item);
    Bump();
  }

  void Clear() {
    items_.clear();
    Bump();
  }

  // Like setting `Capacity`: resizes the backing array, keeps the version.
  void SetCapacity(int capacity) {
    if (capacity < size()) throw std::out_of_range("DotNetList::SetCapacity: below count");
    capacity_ = capacity;
  }

  const Ptr& operator[](std::size_t index) const { return items_[index]; }
  const Ptr& at(std::size_t index) const { return items_.at(index); }

  int size() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  int capacity() const { return capacity_; }
  int version() const { return version_; }

  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  const std::vector<Ptr>& items() const { return items_; }

 private:
  static constexpr int kMaxArrayLength = 0x7FEFFFFF;

  void CheckIndex(int index, const char* what) const {
    if (index < 0 || index >= size()) throw std::out_of_range(std::string(what) + ": index out of range");
  }
  void Grow(int needed) {
    std::int64_t next = capacity_ == 0 ? 4 : static_cast<std::int64_t>(capacity_) * 2;
    if (next > kMaxArrayLength) next = kMaxArrayLength;
    if (next < needed) next = needed;
    capacity_ = static_cast<int>(next);
  }
  // The counter is a 32-bit integer that wraps, as in .NET.
  void Bump() { version_ = static_cast<int>(static_cast<std::uint32_t>(version_) + 1u); }

  std::vector<Ptr> items_;
  int capacity_ = 0;
  int version_ = 0;
};
