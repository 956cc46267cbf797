#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "economy/UserRecords.h"

// The root object of a save file: one of the record lists, one of the two
// single records, or the whole state for the cloud saved game.
using SaveRoot = std::variant<DotNetList<UserItemData>, DotNetList<UserCatData>, DotNetList<UserBuildingData>,
                              DotNetList<UserOwnObjectData>, DotNetList<UserInstalledObjectData>,
                              DotNetList<UserFishingSkillData>, DotNetList<UserBobberData>, DotNetList<UserBuffData>,
                              UserTutorialData, DotNetList<UserAchivementData>, UserDailyQuest, UserTotalData>;

// The library name written for the record classes.
inline constexpr std::string_view kRecordLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// A decoded root, or what is wrong with the input and where.
struct DecodeResult {
  std::optional<SaveRoot> root;
  std::string error;

  explicit operator bool() const { return root.has_value(); }
};

// Real save files are a few KB; a larger one is damaged and never read.
constexpr std::size_t kMaxSaveFileBytes = 1 << 20;

// The save file text: Base64 of the serializer's whole working buffer, the
// MS-NRBF stream followed by zero bytes up to the buffer's capacity.
std::string EncodeSaveFile(const SaveRoot& root);
// Just the stream's bytes (the cloud saved game's form).
std::vector<std::uint8_t> EncodeRawStream(const SaveRoot& root);

// Reads one stream from the start; bytes after its end record are ignored.
// Only the record classes above are accepted, under any library name.
DecodeResult DecodeSaveFile(std::string_view text);
DecodeResult DecodeRawStream(std::span<const std::uint8_t> bytes);

// "List<UserItemData>", "UserDailyQuest", "UserTotalData", ...
std::string SaveRootTypeName(const SaveRoot& root);

// A decoded root of one expected type.
template <class T>
struct Decoded {
  std::optional<T> value;
  std::string error;

  explicit operator bool() const { return value.has_value(); }
};

// Decodes and insists on root type T; any other root is an error.
template <class T>
Decoded<T> DecodeSaveFileAs(std::string_view text);
template <class T>
Decoded<T> DecodeRawStreamAs(std::span<const std::uint8_t> bytes);

// Implementation of the typed decoders.
template <class T>
Decoded<T> ExpectRoot(DecodeResult result) {
  Decoded<T> out;
  if (!result.root) {
    out.error = std::move(result.error);
  } else if (auto* value = std::get_if<T>(&*result.root)) {
    out.value = std::move(*value);
  } else {
    out.error = "the root is " + SaveRootTypeName(*result.root) + ", not " + SaveRootTypeName(SaveRoot(T{}));
  }
  return out;
}

template <class T>
Decoded<T> DecodeSaveFileAs(std::string_view text) {
  return ExpectRoot<T>(DecodeSaveFile(text));
}

template <class T>
Decoded<T> DecodeRawStreamAs(std::span<const std::uint8_t> bytes) {
  return ExpectRoot<T>(DecodeRawStream(bytes));
}
