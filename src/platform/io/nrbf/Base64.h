#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Base64 with the standard alphabet and "=" padding, without line breaks.
namespace base64 {

std::string Encode(std::span<const std::uint8_t> bytes);

// Decodes `text`; ASCII white space is skipped, as the .NET decoder does.
// On failure returns nothing and, if `error` is given, says what is wrong and
// at which character.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text, std::string* error = nullptr);

}  // namespace base64
