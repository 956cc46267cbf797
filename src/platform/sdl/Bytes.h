#pragma once

#include <cstring>
#include <string>
#include <string_view>

// Plain values written to and read from bytes in this machine's byte order.
namespace Bytes {

template <typename T>
void Put(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Takes a value from the front of in; false when in is too short.
template <typename T>
bool Take(std::string_view& in, T& value) {
  if (in.size() < sizeof value) return false;
  std::memcpy(&value, in.data(), sizeof value);
  in.remove_prefix(sizeof value);
  return true;
}

}  // namespace Bytes
