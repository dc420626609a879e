#include "platform/internal/typed_text.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct TypedCase {
  const char* name;
  std::string bytes;
  std::u32string typed;  // what the bytes mean, the open sequence given up at the end
};

void PrintTo(const TypedCase& typedCase, std::ostream* out) { *out << typedCase.name; }

std::u32string Typed(const std::string& bytes) {
  TypedTextDecoder decoder;
  std::u32string text;
  for (const char byte : bytes) text += decoder.Feed(static_cast<unsigned char>(byte));
  return text + decoder.Flush();
}

class TypedTextDecoding : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedTextDecoding, GivesEachByteAMeaningAndNeverWaitsPastItsSequence) {
  EXPECT_EQ(Typed(GetParam().bytes), GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, TypedTextDecoding,
    testing::Values(TypedCase{"Ascii", "q1\r", U"q1\r"},
                    TypedCase{"TwoByteDegreeSign", "\xC2\xB0" "F", U"\u00B0F"},
                    TypedCase{"ThreeByteBoxCharacter", "\xE2\x94\x80", U"\u2500"},
                    TypedCase{"FourByteCharacter", "\xF0\x9F\x98\x80", U"\U0001F600"},
                    // 0x80 and 0xFF begin no sequence: Latin-1 C1 control and y with diaeresis
                    TypedCase{"LoneContinuationAndFf", "\x80\xFF", U"\u0080\u00FF"},
                    TypedCase{"LoneLeadAtTheEnd", "\xC3", U"\u00C3"},
                    // Latin-1 "é" typed before an ordinary key: the key is not swallowed
                    TypedCase{"LeadBrokenByAnOrdinaryKey", "\xE9" "5", U"\u00E9" "5"},
                    TypedCase{"LeadBrokenByCtrlC", "\xC3\x03", U"\u00C3\x03"},
                    TypedCase{"LeadBrokenByAnotherSequence", "\xC3\xC3\xA9", U"\u00C3\u00E9"},
                    // Alt-a as 8-bit meta
                    TypedCase{"MetaKey", "\xE1" "a", U"\u00E1" "a"},
                    TypedCase{"OverlongSlash", "\xE0\x80\xAF", U"\u00E0\u0080\u00AF"},
                    TypedCase{"Surrogate", "\xED\xA0\x80", U"\u00ED\u00A0\u0080"},
                    TypedCase{"BeyondUnicode", "\xF4\x90\x80\x80", U"\u00F4\u0090\u0080\u0080"}),
    [](const testing::TestParamInfo<TypedCase>& testInfo) { return std::string(testInfo.param.name); });

TEST(TypedTextDecoder, IsPendingOnlyInsideASequence) {
  TypedTextDecoder decoder;
  EXPECT_EQ(decoder.Feed(0xE2), U"");
  EXPECT_TRUE(decoder.Pending());
  EXPECT_EQ(decoder.Feed(0x94), U"");
  EXPECT_EQ(decoder.Feed(0x80), U"\u2500");
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(decoder.Feed('a'), U"a");
  EXPECT_FALSE(decoder.Pending());
}

}  // namespace
}  // namespace platform
