/*
 * Runs tables of text through the parser and the writer. Accepted text must come out compact, with
 * members in their order; refused text must leave both an error and a null value. Typed reads fall
 * back to a neutral value instead of converting or throwing.
 */
#include "platform/web/json.h"

#include <gtest/gtest.h>

namespace {

using web::Json;

TEST(Json, RoundTripsTheProtocolsShapes) {
  struct Case {
    const char* text;
    const char* dumped;
  } cases[] = {
      {R"({"v":1,"ok":true,"changes":[]})", R"({"v":1,"ok":true,"changes":[]})"},
      {R"( { "a" : [1, -2, 3.5, null, false] } )", R"({"a":[1,-2,3.5,null,false]})"},
      {R"({"t":"سارة \"x\"\n"})", R"({"t":"سارة \"x\"\n"})"},
      {R"({"e":"\u0627\u00d7"})", R"({"e":"ا×"})"},
      {R"({"s":"\ud83d\ude00"})", "{\"s\":\"\xF0\x9F\x98\x80\"}"},
      {R"({"h":"</script>"})", R"({"h":"\u003c/script>"})"},
  };
  for (auto& c : cases) {
    std::string error;
    Json j = Json::parse(c.text, &error);
    EXPECT_EQ(error, "") << c.text;
    EXPECT_EQ(j.dump(), c.dumped) << c.text;
  }
}

TEST(Json, RefusesMalformedAndHostileInput) {
  // A parser that recursed for each bracket without a depth limit would run out of stack here.
  std::string deep(100000, '[');
  const std::string cases[] = {"",    "{",   R"({"a":})", R"({"a":1,})",      "[1 2]", "\"abc",
                               "tru", "01x", "1e999",     "{\"a\":\"\x01\"}", deep,    R"({"a":1} x)"};
  for (auto& text : cases) {
    std::string error;
    Json j = Json::parse(text, &error);
    EXPECT_NE(error, "") << text.substr(0, 40);
    EXPECT_TRUE(j.isNull());
  }
}

TEST(Json, ReadersGiveNeutralValuesForWrongTypes) {
  Json j = Json::parse(R"({"n":"5","s":5,"b":1})");
  // The string "5" is not converted, so the caller's default of -1 comes back.
  EXPECT_EQ(j.get("n").asInt(-1), -1);
  EXPECT_EQ(j.get("s").asString(), "");
  EXPECT_FALSE(j.get("b").asBool());
  EXPECT_TRUE(j.get("missing").get("deeper").isNull());
  EXPECT_EQ(j.get("s").asInt(), 5);
}

}  // namespace
