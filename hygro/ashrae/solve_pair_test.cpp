#include "hygro/ashrae/solve_pair.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "hygro/ashrae/relations.hpp"

namespace hygro::ashrae {
namespace {

constexpr UnitSystem kSi = UnitSystem::SI;
constexpr UnitSystem kIp = UnitSystem::IP;

bool FixesOnly(Property a, Property b, std::initializer_list<Property> group) {
  auto in = [&](Property p) { return std::find(group.begin(), group.end(), p) != group.end(); };
  return in(a) && in(b);
}

// What SolvePair must answer for a pair typed from a state's own values.
enum class Expected { TheState, SameInformation, MoreThanOneState, TheStateOrAnother };

Expected ExpectedFor(Property a, Property b, const State& state) {
  if (FixesOnly(a, b, {Property::DB, Property::PS}) ||
      FixesOnly(a, b, {Property::HR, Property::PV, Property::DP, Property::SH}))
    return Expected::SameInformation;
  // Above the boiling point the saturated humidity ratio is infinite and MU is 0 for
  // every humidity; saturated air has RH 100 %, MU 100 % and VPD 0 at every dry bulb.
  if ((a == Property::MU || b == Property::MU) && state.ps >= state.patm) return Expected::MoreThanOneState;
  if (state.rh == 100.0 && FixesOnly(a, b, {Property::RH, Property::MU, Property::VPD}))
    return Expected::MoreThanOneState;
  // Along a line of constant MU the deficit rises, then falls to 0 again towards the
  // boiling point: most such pairs have two states (MoreThanOneStateIsTold shows one).
  if (FixesOnly(a, b, {Property::MU, Property::VPD})) return Expected::TheStateOrAnother;
  return Expected::TheState;
}

// The IP ice form of the psychrometer equation does not quite meet saturation (its
// 0.48 - 0.04 against the vapour's 0.444): saturated air below 32 F has a humidity ratio
// up to 1e-4 away from Ws at t* = t. Air that close to saturation has its wet bulb held
// at its dry bulb, so a wet bulb typed from it gives back W only to that mismatch, or no
// state at all.
bool NearSaturationOnIpIce(Property a, Property b, const State& state) {
  return state.units == kIp && (a == Property::WB || b == Property::WB) && state.wb < 32.0 && state.rh > 99.9;
}

// Every pair of properties, typed as the state's own doubles, gives back the state, over
// a grid from -100 to 200 C, dry to saturated, from 5 kPa through 1500 m (84.556 kPa) and
// 1 atm to 2 MPa, in both unit systems: the dry bulb within 1e-7 degree and the humidity
// ratio within 1e-6 of itself (the worst, RHO with VPD in the driest air at 2 MPa, where
// density hardly follows the humidity, comes back within 4e-7).
TEST(SolvePair, EveryPairGivesBackTheStateItWasTypedFrom) {
  int states = 0, solved = 0;
  for (UnitSystem units : {kSi, kIp})
    for (double pascal : {5000.0, 84556.0, 101325.0, 2.0e6})
      for (double celsius : {-100.0, -60.0, -20.0, -5.0, -0.5, 0.5, 5.0, 20.0, 40.0, 80.0, 150.0, 200.0})
        for (double rh : {0.5, 10.0, 50.0, 90.0, 100.0}) {
          const double p = units == kSi ? pascal : pascal / kPascalPerPsi;
          const double db = units == kSi ? celsius : celsius * 1.8 + 32.0;
          const PairResult base = SolvePair({Property::DB, db}, {Property::RH, rh}, p, units);
          if (!base.state) continue;  // no such air: RH beyond what the pressure allows
          ++states;
          const State& state = *base.state;
          EXPECT_LE(state.dp, state.wb);
          EXPECT_LE(state.wb, state.db);
          const auto values = Values(state);
          for (std::size_t i = 0; i < values.size(); ++i)
            for (std::size_t j = i + 1; j < values.size(); ++j) {
              const Property a = Properties()[i].property, b = Properties()[j].property;
              SCOPED_TRACE(std::string(Properties()[i].name) + "+" + std::string(Properties()[j].name) +
                           (units == kSi ? " SI" : " IP") + " p=" + std::to_string(pascal) +
                           " DB=" + std::to_string(celsius) + "C RH=" + std::to_string(rh));
              const PairResult result = SolvePair({a, values[i]}, {b, values[j]}, p, units);
              const Expected expected = ExpectedFor(a, b, state);
              if (expected == Expected::SameInformation || expected == Expected::MoreThanOneState ||
                  (expected == Expected::TheStateOrAnother && !result.state)) {
                ASSERT_FALSE(result.state);
                EXPECT_EQ(result.refusal.kind, expected == Expected::SameInformation ? RefusalKind::SameInformation
                                                                                     : RefusalKind::MoreThanOneState);
                continue;
              }
              const bool mismatch = NearSaturationOnIpIce(a, b, state);
              // Where the other line runs nearly along the wet-bulb line (EN, or anything at
              // -148 F, the range's end) the mismatch moves their crossing into fog or
              // beyond the end: no state, said as such.
              if (mismatch && !result.state) {
                EXPECT_EQ(result.refusal.kind, RefusalKind::NoState);
                continue;
              }
              ASSERT_TRUE(result.state) << RefusalText(result.refusal, units);
              ++solved;
              // EN lines run nearly along WB lines: the mismatch moves their crossing most.
              const bool alongWetBulb = mismatch && (a == Property::EN || b == Property::EN);
              EXPECT_NEAR(result.state->db, state.db, alongWetBulb ? 0.5 : mismatch ? 0.02 : 1e-7);
              EXPECT_NEAR(result.state->hr, state.hr, (alongWetBulb ? 1e-3 : mismatch ? 2e-4 : 1e-6) * state.hr);
            }
        }
  EXPECT_GE(states, 390);  // of the 480 on the grid: the others have no such air
  EXPECT_GE(solved, 32000);
}

// The refusals, each in the words a user reads: the property, its value and the bound
// in the units typed, and why.
TEST(SolvePair, RefusalsSayWhatIsWrong) {
  const double atm = 101325.0, atmIp = kStandardAtmospherePsia;
  const struct {
    const char* name;
    Given first, second;
    double p;
    UnitSystem units;
    RefusalKind kind;
    const char* text;
  } cases[] = {
      {"wet bulb above dry bulb", {Property::WB, 30.0}, {Property::DB, 25.0}, atm, kSi, RefusalKind::OutOfRange,
       "WB=30 °C is above DB=25 °C: a wet bulb cannot exceed the dry bulb"},
      {"dew point above wet bulb", {Property::DP, 61.5}, {Property::WB, 61.0}, atmIp, kIp, RefusalKind::OutOfRange,
       "DP=61.5 °F is above WB=61 °F: a dew point cannot exceed the wet bulb"},
      {"relative humidity above 100", {Property::DB, 20.0}, {Property::RH, 120.0}, atm, kSi,
       RefusalKind::OutOfRange, "RH=120 % is above 100 %: air holds no more water vapour than at saturation"},
      {"dry bulb beyond the formulation", {Property::DB, 450.0}, {Property::RH, 10.0}, atmIp, kIp,
       RefusalKind::OutOfRange, "DB=450 °F is above 392 °F: the saturation pressure is defined from -148 to 392 °F"},
      {"enthalpy beyond saturation at the dry bulb", {Property::DB, 25.0}, {Property::EN, 100.0}, atm, kSi,
       RefusalKind::OutOfRange,
       "EN=100 kJ/kg is above 76.3067 kJ/kg, the highest with DB=25 °C at 101325 Pa: air holds no more water "
       "vapour than at saturation"},
      {"vapour pressure reaching the atmosphere", {Property::DB, 150.0}, {Property::RH, 50.0}, atm, kSi,
       RefusalKind::OutOfRange,
       "RH=50 % is above 21.2779 %, the highest with DB=150 °C at 101325 Pa: the vapour pressure is a part of the "
       "atmospheric pressure"},
      {"dew point above boiling", {Property::DP, 120.0}, {Property::DB, 150.0}, atm, kSi, RefusalKind::OutOfRange,
       "DP=120 °C is above 99.9741 °C, the highest at 101325 Pa: the vapour pressure is a part of the atmospheric "
       "pressure"},
      {"bone-dry air", {Property::DB, 20.0}, {Property::HR, 0.0}, atm, kSi, RefusalKind::OutOfRange,
       "HR=0 kg/kg is below 8.62469e-09 kg/kg, the lowest at 101325 Pa: its dew point would lie below -100 °C"},
      {"same information: moisture", {Property::DP, 10.0}, {Property::PV, 1200.0}, atm, kSi,
       RefusalKind::SameInformation,
       "DP=10 °C and PV=1200 Pa carry the same information: at a given pressure each fixes the vapour pressure "
       "alone"},
      {"same information: dry bulb", {Property::PS, 0.5}, {Property::DB, 80.0}, atmIp, kIp,
       RefusalKind::SameInformation,
       "PS=0.5 psia and DB=80 °F carry the same information: each fixes the dry bulb alone"},
      {"one property twice", {Property::RH, 50.0}, {Property::RH, 60.0}, atm, kSi, RefusalKind::SameProperty,
       "RH is given twice: a state needs two different properties"},
      {"pressure below the range", {Property::DB, 20.0}, {Property::RH, 50.0}, 4000.0, kSi,
       RefusalKind::PressureOutOfRange,
       "the atmospheric pressure 4000 Pa is below 5000 Pa: the engine covers 5 kPa to 2 MPa (0.725 to 290 psia)"},
      {"wet bulb on ice where the wick stays wet", {Property::DB, 10.0}, {Property::WB, -0.3}, atm, kSi,
       RefusalKind::NoState,
       "no state has DB=10 °C and WB=-0.3 °C at 101325 Pa: near freezing such air wets its bulb above freezing, "
       "not on ice"},
      {"no state on both lines", {Property::WB, 20.0}, {Property::EN, 10.0}, atm, kSi, RefusalKind::NoState,
       "no state has WB=20 °C and EN=10 kJ/kg at 101325 Pa"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PairResult result = SolvePair(c.first, c.second, c.p, c.units);
    ASSERT_FALSE(result.state);
    EXPECT_EQ(result.refusal.kind, c.kind);
    EXPECT_EQ(RefusalText(result.refusal, c.units), c.text);
  }
}

// Two states share MU and VPD: air at 40 C and 50 % at 1 atm, and hotter air near the
// boiling point on the same line of constant MU, where the deficit falls back to the same
// value (found here by halving). Each is solved from DB with MU; the pair MU, VPD is
// refused as having more than one state, not answered with either.
TEST(SolvePair, MoreThanOneStateIsTold) {
  const double p = 101325.0;
  const State cool = *SolvePair({Property::DB, 40.0}, {Property::RH, 50.0}, p, kSi).state;
  auto deficitAt = [&](double t) { return SolvePair({Property::DB, t}, {Property::MU, cool.mu}, p, kSi).state->vpd; };
  double lo = 80.0, hi = 99.9;  // the deficit falls across this span on the line
  ASSERT_GT(deficitAt(lo), cool.vpd);
  ASSERT_LT(deficitAt(hi), cool.vpd);
  for (int i = 0; i < 60; ++i) (deficitAt(0.5 * (lo + hi)) > cool.vpd ? lo : hi) = 0.5 * (lo + hi);
  EXPECT_NEAR(deficitAt(lo), cool.vpd, 1e-9);
  const PairResult both = SolvePair({Property::MU, cool.mu}, {Property::VPD, cool.vpd}, p, kSi);
  ASSERT_FALSE(both.state);
  EXPECT_EQ(both.refusal.kind, RefusalKind::MoreThanOneState);
  EXPECT_EQ(RefusalText(both.refusal, kSi).substr(0, 25), "more than one state has M");
}

// The question that a correlated calculator answered with a wet bulb and dew point above
// the dry bulb: 36 F at 85 % and 1 atm. The Handbook's relations keep DP <= WB <= DB.
TEST(SolvePair, NearFreezingTheTemperaturesKeepTheirOrder) {
  for (double db : {32.5, 34.0, 36.0, 37.5})
    for (double rh : {80.0, 85.0, 95.0}) {
      const State s = *SolvePair({Property::DB, db}, {Property::RH, rh}, kStandardAtmospherePsia, kIp).state;
      EXPECT_LE(s.dp, s.wb) << db << " " << rh;
      EXPECT_LE(s.wb, s.db) << db << " " << rh;
    }
  // 24 stays 24: a typed value is the state's own, not a 32-bit rounding of it.
  EXPECT_EQ(SolvePair({Property::DB, 24.0}, {Property::RH, 50.0}, 101325.0, kSi).state->db, 24.0);
}

}  // namespace
}  // namespace hygro::ashrae
