#include "hygro/ashrae/state.hpp"

#include <gtest/gtest.h>

#include "hygro/ashrae/relations.hpp"

namespace hygro::ashrae {
namespace {

TEST(Properties, NamesInAnyCaseAndUnitsInBothSystems) {
  EXPECT_EQ(FindProperty("rho"), Property::RHO);
  EXPECT_EQ(FindProperty("Vpd"), Property::VPD);
  EXPECT_EQ(FindProperty("TDB"), std::nullopt);
  EXPECT_EQ(FindProperty("D"), std::nullopt);
  for (const PropertyInfo& info : Properties()) EXPECT_EQ(FindProperty(info.name), info.property) << info.name;
  EXPECT_EQ(UnitOf(Property::AH, UnitSystem::SI), "g/m³");
  EXPECT_EQ(UnitOf(Property::AH, UnitSystem::IP), "gr/ft³");
  EXPECT_EQ(UnitOf(Property::VPD, UnitSystem::SI), "kPa");
  EXPECT_EQ(PressureUnit(UnitSystem::IP), "psia");
}

// Air at 25 C and 50 % at 84.556 kPa (the hand values of relations_test.cpp), with its
// deficit 3169.22 - 1584.61 Pa = 1.58461 kPa; every value in the order of Property.
TEST(StateFromDryBulbAndHumidityRatio, EveryPropertyOfOneState) {
  const std::optional<State> state = StateFromDryBulbAndHumidityRatio(25.0, 0.0118781, 84556.0, UnitSystem::SI);
  ASSERT_TRUE(state);
  EXPECT_NEAR(state->rh, 50.0, 1e-3);
  EXPECT_NEAR(state->ps, 3169.22, 0.01);
  EXPECT_NEAR(state->vpd, 1.58461, 1e-5);
  EXPECT_NEAR(state->rho, 0.981016, 1e-6);
  EXPECT_LT(state->dp, state->wb);
  EXPECT_LT(state->wb, state->db);
  EXPECT_EQ(Values(*state)[static_cast<std::size_t>(Property::MU)], state->mu);
  EXPECT_EQ(ValueOf(*state, Property::SH), state->sh);
}

// Saturated air has its dew point and wet bulb at its dry bulb exactly.
TEST(StateFromDryBulbAndHumidityRatio, SaturatedAirHasOneTemperature) {
  for (UnitSystem units : {UnitSystem::SI, UnitSystem::IP})
    for (double t : {-20.0, 0.0, 35.0}) {
      const double p = StandardAtmosphere(units);
      const std::optional<State> state =
          StateFromDryBulbAndHumidityRatio(t, SaturationHumidityRatio(t, p, units), p, units);
      ASSERT_TRUE(state) << t;
      EXPECT_EQ(state->dp, t);
      EXPECT_EQ(state->wb, t);
      EXPECT_EQ(state->rh, 100.0);
    }
}

TEST(StateFromDryBulbAndHumidityRatio, NothingOutsideTheRange) {
  const double p = 101325.0;
  const struct {
    const char* name;
    double db, hr, p;
  } cases[] = {
      {"above saturation", 20.0, 0.02, p},          {"dew point below -100 C", 20.0, 1e-12, p},
      {"dry bulb above 200 C", 201.0, 0.01, p},     {"dry bulb below -100 C", -101.0, 0.0, p},
      {"negative humidity ratio", 20.0, -0.001, p}, {"pressure below 5 kPa", 20.0, 0.001, 4999.0},
      {"pressure above 2 MPa", 20.0, 0.001, 2.1e6},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(StateFromDryBulbAndHumidityRatio(c.db, c.hr, c.p, UnitSystem::SI)) << c.name;
}

}  // namespace
}  // namespace hygro::ashrae
