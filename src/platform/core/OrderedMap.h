#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// A dictionary that enumerates its entries in the order they were added, as
// the game's id dictionaries do (list rows, sprites and lookups rely on it).
// Removing an entry keeps the order of the others.
template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;
  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  // Adds key with value at the end; false (and no change) if key is present.
  bool Add(const K& key, V value) {
    if (index_.count(key)) return false;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    return true;
  }

  // The value under key, added with a default value at the end when missing.
  V& operator[](const K& key) {
    auto it = index_.find(key);
    if (it != index_.end()) return entries_[it->second].second;
    Add(key, V{});
    return entries_.back().second;
  }

  // The value under key; throws std::out_of_range naming the key when missing.
  V& At(const K& key) { return const_cast<V&>(std::as_const(*this).At(key)); }
  const V& At(const K& key) const {
    const V* value = Find(key);
    if (!value) throw std::out_of_range("no entry for key " + KeyText(key));
    return *value;
  }

  // The value under key, or null.
  V* Find(const K& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }

  bool ContainsKey(const K& key) const { return index_.count(key) != 0; }

  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    std::size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    return true;
  }

  void Clear() {
    entries_.clear();
    index_.clear();
  }

  void Reserve(std::size_t count) {
    entries_.reserve(count);
    index_.reserve(count);
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // Entries in insertion order. Change values through them, never keys.
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  static std::string KeyText(const K& key) {
    if constexpr (std::is_arithmetic_v<K>) {
      return std::to_string(key);
    } else if constexpr (std::is_convertible_v<const K&, std::string>) {
      return std::string(key);
    } else {
      return "(key)";
    }
  }

  std::vector<Entry> entries_;
  std::unordered_map<K, std::size_t> index_;
};
