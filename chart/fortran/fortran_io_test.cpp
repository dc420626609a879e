#include "chart/fortran/fortran_io.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace chart::fortran {
namespace {

// Expected fields are written out by hand: four significant digits, rounded half away from
// zero from the exact value of the 32-bit real; fixed point for a rounded magnitude of 0.1
// up to below 10000 (12 columns + 4 blanks in G16.4), else 0.ddddE+nn in all 16.
struct GeneralCase {
  float value;
  const char* g16;
};

TEST(GeneralField, SixteenColumnsFixedOrExponentByRoundedMagnitude) {
  const GeneralCase cases[] = {
      {70.0f, "       70.00    "},       // 2 decimals from 10 up to 100
      {14.696f, "       14.70    "},     // the atmospheric pressure
      {0.5f, "      0.5000    "},        // 4 decimals below 1
      {0.1f, "      0.1000    "},        // lowest fixed-point magnitude
      {5.25f, "       5.250    "},       // 3 decimals below 10
      {123.4f, "       123.4    "},      // 1 decimal below 1000
      {1234.0f, "       1234.    "},     // no decimals but the point below 10000
      {9999.4f, "       9999.    "},
      {9999.5f, "      0.1000E+05"},     // rounds to 10000: exponent form
      {12345.0f, "      0.1235E+05"},    // exact half rounds away from zero
      {0.09999f, "      0.9999E-01"},    // below 0.1: exponent form
      {0.099996f, "      0.1000    "},    // rounds up to 0.1: fixed point
      {9.9996f, "       10.00    "},     // carry into the next power of ten
      {70.125f, "       70.13    "},     // exact half, away from zero
      {-70.125f, "      -70.13    "},
      {-0.5f, "     -0.5000    "},
      {-12345.0f, "     -0.1235E+05"},
      {0.008713f, "      0.8713E-02"},    // a humidity ratio
      {3.4e38f, "      0.3400E+39"},     // near the largest 32-bit real
      {0.0f, "       0.000    "},       // exact zero: three decimals, as Fortran 90's G
  };
  for (const GeneralCase& c : cases) EXPECT_EQ(GeneralField(c.value, 16), c.g16) << c.value;
}

TEST(GeneralField, ElevenColumnsKeepSevenForFixedPoint) {
  EXPECT_EQ(GeneralField(53.59f, 11), "  53.59    ");
  EXPECT_EQ(GeneralField(-1234.0f, 11), " -1234.    ");
  EXPECT_EQ(GeneralField(-12345.0f, 11), "-0.1235E+05");
  EXPECT_EQ(GeneralField(0.0f, 11), "  0.000    ");
}

struct FixedCase {
  float value;
  const char* f94;
};

TEST(FixedField, NineColumnsFourDecimalsAsterisksWhenTooWide) {
  const FixedCase cases[] = {
      {70.0f, "  70.0000"},
      {0.5f, "   0.5000"},
      {-0.25f, "  -0.2500"},
      {0.03125f, "   0.0313"},  // exact half, away from zero
      {0.00004f, "   0.0000"},
      {9999.0f, "9999.0000"},   // exactly nine columns
      {-999.5f, "-999.5000"},
      {-1000.0f, "*********"},  // ten columns needed
      {12345.0f, "*********"},
      {std::numeric_limits<float>::infinity(), "*********"},
  };
  for (const FixedCase& c : cases) EXPECT_EQ(FixedField(c.value, 9, 4), c.f94) << c.value;
}

TEST(IntegerField, RightJustifiedOrAsterisks) {
  EXPECT_EQ(IntegerField(7, 2), " 7");
  EXPECT_EQ(IntegerField(10, 2), "10");
  EXPECT_EQ(IntegerField(100, 2), "**");
}

struct IntegerReply {
  const char* line;
  std::optional<std::int16_t> value;
};

TEST(ListInteger, FirstItemOfTheLine) {
  const IntegerReply cases[] = {
      {"3", 3},          {"  2", 2},        {"12 abc", 12},   {"5,7", 5},     {"+4", 4},
      {"-1", -1},        {"32767", 32767},  {"-32768", -32768},
      {"A", std::nullopt},     {"3A", std::nullopt},   {"1.5", std::nullopt}, {"1e2", std::nullopt},
      {",3", std::nullopt},    {"-", std::nullopt},    {"32768", std::nullopt},
      {"", std::nullopt},      {"   ", std::nullopt},
  };
  for (const IntegerReply& c : cases) EXPECT_EQ(ListInteger(c.line), c.value) << '"' << c.line << '"';
}

struct RealReply {
  const char* line;
  std::optional<float> value;
};

TEST(ListReal, WithOrWithoutPointAndExponent) {
  const RealReply cases[] = {
      {"70", 70.0f},        {"70.", 70.0f},         {".5", 0.5f},          {"-9999.0", -9999.0f},
      {"1.5E2", 150.0f},    {"1.5e-1", 0.15f},      {"2D1", 20.0f},        {"+3.25", 3.25f},
      {"  60 , x", 60.0f},  {"1,5", 1.0f},
      {"1e39", std::nullopt},  // beyond the largest 32-bit real
      {".", std::nullopt},     {"E5", std::nullopt},   {"1.5E", std::nullopt}, {"1.5E+", std::nullopt},
      {"abc", std::nullopt},   {"7a", std::nullopt},   {"1.2.3", std::nullopt}, {"", std::nullopt},
  };
  for (const RealReply& c : cases) EXPECT_EQ(ListReal(c.line), c.value) << '"' << c.line << '"';
}

TEST(IsBlankRecord, NoItemOnTheLine) {
  EXPECT_TRUE(IsBlankRecord(""));
  EXPECT_TRUE(IsBlankRecord("    "));
  EXPECT_FALSE(IsBlankRecord("  1"));
  EXPECT_FALSE(IsBlankRecord(","));
}

}  // namespace
}  // namespace chart::fortran
