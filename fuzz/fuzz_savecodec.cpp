// Feeds arbitrary bytes to the save reader, as a raw stream and as save file
// text. Whatever it accepts must survive a write and a second read unchanged.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "economy/SaveCodec.h"

namespace {

void CheckRoundTrip(const SaveRoot& root) {
  auto once = EncodeRawStream(root);
  DecodeResult again = DecodeRawStream(once);
  if (!again) std::abort();
  if (EncodeRawStream(*again.root) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DecodeResult raw = DecodeRawStream(std::span(data, size));
  if (raw) CheckRoundTrip(*raw.root);
  else if (raw.error.empty()) std::abort();

  DecodeResult text = DecodeSaveFile(std::string_view(reinterpret_cast<const char*>(data), size));
  if (text) CheckRoundTrip(*text.root);
  else if (text.error.empty()) std::abort();
  return 0;
}
