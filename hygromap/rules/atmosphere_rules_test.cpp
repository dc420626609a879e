#include "hygromap/rules/atmosphere_rules.hpp"

#include <gtest/gtest.h>

namespace hygromap::rules {
namespace {

using engine::UnitSystem;

// The bounds the range message prints are taken when typed; a thousandth beyond is not.
TEST(AtmosphereRules, TheBoundsShownAreTakenWhenTyped) {
  struct Case {
    UnitSystem unit;
    float typed;
    bool accepted;
  };
  const Case cases[] = {
      {UnitSystem::SI, 24.138f, true},   {UnitSystem::SI, 206.897f, true}, {UnitSystem::SI, 24.137f, false},
      {UnitSystem::SI, 206.898f, false}, {UnitSystem::SI, 101.325f, true}, {UnitSystem::English, 3.5f, true},
      {UnitSystem::English, 30.0f, true}, {UnitSystem::English, 3.499f, false}, {UnitSystem::English, 30.001f, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AcceptedPressure(c.unit, PatmFromTyped(c.unit, c.typed)), c.accepted)
        << c.typed << (c.unit == UnitSystem::SI ? " kPa" : " psi");
}

TEST(AtmosphereRules, TheRangeMessageNamesTheBoundsInTheUnitsTyped) {
  EXPECT_EQ(PressureRangeMessage(UnitSystem::SI),
            "[ RANGE ERROR ] Patm 24.138 to 206.897 kPa, Press any key to continue..");
  EXPECT_EQ(PressureRangeMessage(UnitSystem::English),
            "[ RANGE ERROR ] Patm 3.500 to 30.000 psi, Press any key to continue..");
}

}  // namespace
}  // namespace hygromap::rules
