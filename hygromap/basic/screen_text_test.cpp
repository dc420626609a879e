#include "hygromap/basic/screen_text.hpp"

#include <gtest/gtest.h>

#include "charset/cp437.hpp"

namespace hygromap::basic {
namespace {

using namespace charset::cp437_literals;
using engine::Property;
using engine::Refusal;
using engine::RefusalReason;
using engine::UnitSystem;

// Each refusal's text and column on row 20: the pair table's texts as the calculator shows
// them, the range layouts filled with the bounds of DB 80 F (RH 0 to 100, HR 0 to the
// 0.0222201 of saturated air at 14.696 psia), and the calculator's own texts for a number
// beyond the 32-bit range and a solve that finds no state.
TEST(RefusalMessage, TextsAndColumnsOfRowTwenty) {
  struct Case {
    Refusal refusal;
    RowMessage expected;
  };
  const Case cases[] = {
      {{RefusalReason::InfeasiblePair}, {"INFEASIBLE PAIR : no unique solution", 20}},
      {{RefusalReason::NotPossible}, {"not possible to find remaining properties starting with these two", 9}},
      {{RefusalReason::NotSetUp}, {"NOT SET UP YET", 32}},
      {{RefusalReason::SaturationBelowVapour}, {"[ RANGE ERROR ], Press any key to continue..", 15}},
      {{RefusalReason::OutOfRange, Property::RH, 0.0f, 100.0f},
       {"Range Error : should between     0.000 and   100.000 ", 11}},
      {{RefusalReason::OutOfRange, Property::HR, 0.0f, 0.0222201f},
       {"Range Error : should between     0.00000 and     0.02222 ", 9}},
      {{RefusalReason::BeyondFloatRange}, {"[ RANGE ERROR ] -3.4E+38 to 3.4E+38, Press any key to continue..", 9}},
      {{RefusalReason::NoSolution}, {"NO SOLUTION : no air state has these two values", 17}},
  };
  for (const Case& c : cases) {
    const RowMessage message = RefusalMessage(c.refusal);
    EXPECT_EQ(message, c.expected);
    EXPECT_LE(message.column - 1 + static_cast<int>(message.text.size()), 80) << message.text;
  }
}

TEST(UnitBanner, NamesTheLastConversion) {
  EXPECT_EQ(UnitBanner(UnitSystem::English), "[ENGLISH]");
  EXPECT_EQ(UnitBanner(UnitSystem::SI), "[Metric], SI ");
  EXPECT_EQ(UnitBanner(std::nullopt), "");
}

TEST(PropertyLine, LabelValueAndUnitInTheirColumns) {
  engine::PropertyVector v;
  v[Property::DB] = 80.0f;
  v[Property::HR] = 0.010915f;
  const std::string db = PropertyLine(v, Property::DB, UnitSystem::English);
  EXPECT_EQ(db, "      Dry-bulb Temp.     (DB)   =        80.000    °F                   "_cp437);
  EXPECT_EQ(db.size(), 72u);
  // Printed from column 3: label at 9-33, value at 40-49, unit at 54-74.
  EXPECT_EQ(db.substr(6, 23), "Dry-bulb Temp.     (DB)");
  EXPECT_EQ(db.substr(37, 10), "    80.000");
  EXPECT_EQ(db.substr(51, 2), "°F"_cp437);
  const std::string hr = PropertyLine(v, Property::HR, UnitSystem::SI);
  EXPECT_EQ(hr, "      Humidity Ratio     (HR)   =       0.01092    kg water/kg dry air  ");
  EXPECT_EQ(PropertyLineLayout(Property::PS, "Label", 1e9f, "psi"),
            "      Label                     =    %1000000000.000    psi                  ");
}

TEST(PressureText, ValueAndUnitAsThePanelShowsThem) {
  EXPECT_EQ(PressureText(14.696f, UnitSystem::English), "  14.696    psi    ");
  EXPECT_EQ(PressureText(101.352f, UnitSystem::SI), " 101.352    kPa    ");
}

}  // namespace
}  // namespace hygromap::basic
