/*
 * Checks that JSON text survives parsing and writing, and that malformed text is refused with a
 * message that says what is wrong. The round trip parses its own output again, so the written form
 * must be stable.
 */
#include <gtest/gtest.h>

#include "platform/io/Json.h"

namespace {

TEST(JsonTest, ParsesAndWritesBackTheSameDocument) {
  const char* text = R"({"a": [1, -2.5e-3, true, null, "x\"\\\n\u00e9\ud83d\ude3a"], "b": {"c": []}})";
  std::string error;
  auto json = Json::Parse(text, &error);
  ASSERT_TRUE(json) << error;
  EXPECT_EQ(json->Find("a")->Items()[1].Text(), "-2.5e-3") << "numbers keep their text";
  EXPECT_EQ(json->Find("a")->Items()[4].Text(), "x\"\\\n\xc3\xa9\xf0\x9f\x98\xba");
  std::string written = json->Write();
  EXPECT_EQ(written,
            "{\n  \"a\": [1, -2.5e-3, true, null, \"x\\\"\\\\\\n\xc3\xa9\xf0\x9f\x98\xba\"],\n  \"b\": {\n    \"c\": "
            "[]\n  }\n}\n");
  auto again = Json::Parse(written, &error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->Write(), written);
}

TEST(JsonTest, RefusesBadDocumentsWithLineAndColumn) {
  struct Case {
    std::string text;
    const char* error;
  };
  // In [01] the 0 is already a whole number, so the 1 at column 3 stands where a comma belongs.
  // The repeated name is reported just after it, at column 5.
  const Case cases[] = {
      {"", "unexpected end of text at line 1, column 1"},
      {"{\"a\": 1,\n \"a\": 2}", "member \"a\" appears twice at line 2, column 5"},
      {"[01]", "expected ',' or ']' at line 1, column 3"},
      {"[1.]", "bad number"},
      {"\"\\ud800\"", "lone surrogate"},
      {"\"a\nb\"", "control character in a string"},
      {"[1] 2", "unexpected text after the document"},
      {std::string(300, '['), "nesting too deep"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    std::string error;
    EXPECT_FALSE(Json::Parse(c.text, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
