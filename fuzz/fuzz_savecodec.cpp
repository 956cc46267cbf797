// Feeds arbitrary bytes to the save reader, as a raw stream and as save file
// text, to the Base64 decoder and to the JSON reader. Whatever they accept must
// survive a write and a second read unchanged, and no input may make the save
// reader hold much more memory than its own size (the live heap is counted
// through operator new).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "economy/SaveCodec.h"
#include "platform/io/Json.h"
#include "platform/io/nrbf/Base64.h"

namespace {

std::size_t gLive = 0;
std::size_t gPeak = 0;

void* Allocate(std::size_t size) {
  auto* block = static_cast<std::size_t*>(std::malloc(size + 16));
  if (!block) throw std::bad_alloc();
  block[0] = size;
  gLive += size;
  if (gLive > gPeak) gPeak = gLive;
  return reinterpret_cast<char*>(block) + 16;
}

void Release(void* p) {
  if (!p) return;
  auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - 16);
  gLive -= block[0];
  std::free(block);
}

void CheckRoundTrip(const SaveRoot& root) {
  auto once = EncodeRawStream(root);
  DecodeResult again = DecodeRawStream(once);
  if (!again) std::abort();
  if (EncodeRawStream(*again.root) != once) std::abort();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t base = gLive;
  gPeak = gLive;
  DecodeResult raw = DecodeRawStream(std::span(data, size));
  if (raw)
    CheckRoundTrip(*raw.root);
  else if (raw.error.empty())
    std::abort();

  DecodeResult text = DecodeSaveFile(std::string_view(reinterpret_cast<const char*>(data), size));
  if (text)
    CheckRoundTrip(*text.root);
  else if (text.error.empty())
    std::abort();

  // A generous linear budget: far above what a sound reader needs, far below
  // what an allocation from a claimed size takes.
  std::size_t used = gPeak - base;
  if (used > 400 * size + (1u << 20)) {
    std::fprintf(stderr, "input of %zu bytes held %zu bytes of heap\n", size, used);
    std::abort();
  }

  // Base64: decoded bytes encode to text that decodes to them again, and any
  // bytes come back from their encoding.
  std::string_view chars(reinterpret_cast<const char*>(data), size);
  std::string why;
  if (auto bytes = base64::Decode(chars, &why)) {
    if (base64::Decode(base64::Encode(*bytes)) != bytes) std::abort();
  } else if (why.empty()) {
    std::abort();
  }
  std::vector<std::uint8_t> input(data, data + size);
  if (base64::Decode(base64::Encode(input)) != input) std::abort();

  // JSON: a document that parses writes out text that parses to the same text.
  why.clear();
  if (auto doc = Json::Parse(chars, &why)) {
    std::string once = doc->Write();
    auto again = Json::Parse(once);
    if (!again || again->Write() != once) std::abort();
  } else if (why.empty()) {
    std::abort();
  }
  return 0;
}
