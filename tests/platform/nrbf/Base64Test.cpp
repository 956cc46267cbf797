/*
 * Checks Base64 in both directions against fixed pairs, then checks what the decoder refuses and
 * what it skips. Decode gives a result that tests false on failure and, if handed a string, fills
 * it with the reason.
 */
#include <gtest/gtest.h>
#include <string>
#include <utility>

#include "platform/io/nrbf/Base64.h"

namespace {

TEST(Base64Test, StandardVectorsBothWays) {
  // The last pair needs its explicit length, since a plain literal would end at the zero byte. Its
  // bits 111111 111111 111000 000000 give the characters //4A, which also covers bytes above 0x7f.
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xff\xfe\x00", 3), "//4A"},
  };
  for (const auto& [plain, text] : vectors) {
    SCOPED_TRACE(text);
    std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
    EXPECT_EQ(base64::Encode(bytes), text);
    auto back = base64::Decode(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, bytes);
  }
}

// Each malformed text is refused with a message that says what and where.
TEST(Base64Test, MalformedTextIsRefusedWithWhatAndWhere) {
  // Positions count from 0: in "Zg=a" the stray 'a' is character 3. A group needs two data
  // characters before its first '=', hence "too early" for "Z===".
  const std::pair<std::string, std::string> cases[] = {
      {"Z", "ends inside a group of four (1 characters left over)"},
      {"Zm9", "ends inside a group of four (3 characters left over)"},
      {"Zg=", "incomplete padding at character 2"},
      {"=Zg=", "'=' at character 0 comes too early"},
      {"Z===", "'=' at character 1 comes too early"},
      {"Zg=a", "data inside the '=' padding at character 3"},
      {"Zg==Zg==", "'Z' after the end at character 4"},
      {"Zm9v!", "'!' at character 4"},
      {"Zm-v", "'-' at character 2"},
      {std::string("Zm\x80v", 4), "byte 0x80 at character 2"},
      {std::string("Zm\0v", 4), "byte 0x00 at character 2"},
  };
  for (const auto& [text, why] : cases) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(base64::Decode(text, &error));
    // Only part of the message is compared, so wording around it may change.
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
  // White space is skipped anywhere, as the .NET decoder does.
  auto spaced = base64::Decode(" Zm9v\r\nYg==\t");
  ASSERT_TRUE(spaced);
  EXPECT_EQ(std::string(spaced->begin(), spaced->end()), "foob");
}

}  // namespace
