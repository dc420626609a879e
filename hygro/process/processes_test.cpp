#include "hygro/process/processes.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hygro/process/test_air.hpp"
#include "tests/support/case_name.hpp"

namespace hygro::process {
namespace {

using test_air::TestAir;
constexpr Property DB = Property::DB, WB = Property::WB, RH = Property::RH, DP = Property::DP, HR = Property::HR;
constexpr auto kVolume = Flow::Kind::Volume;
constexpr auto kMass = Flow::Kind::DryAirMass;
constexpr auto kSteam = HumidifyRequest::Medium::Steam;
constexpr auto kWater = HumidifyRequest::Medium::Water;

const TestAir& Si() {
  static const TestAir engine(UnitSystem::SI);
  return engine;
}
Air SiAir(Given first, Given second) { return Si().Pair(first, second); }

// A value the Handbook prints, and how near the process must come to it: a unit of its last
// digit, or where the Handbook reads its states off the chart, what that reading allows.
struct Printed {
  std::string what;
  std::function<double(const ProcessResult&)> value;
  double printed;
  double tolerance;
};

struct HandbookCase {
  std::string name;
  std::string source;
  std::function<Outcome<ProcessResult>()> run;
  std::vector<Printed> printed;
};

double Out(const ProcessResult& r, Property property) { return *ValueOf(r.out, property); }

// ASHRAE Handbook - Fundamentals (2017), chapter 1, section 10, at 101.325 kPa.
const HandbookCase kHandbookCases[] = {
    {"SensibleHeating", "Example 2: saturated air at 2 C, 10 m3/s, heated to 40 C",
     [] { return Heat(Si(), HeatRequest{{SiAir({DB, 2}, {RH, 100}), {kVolume, 10}}, Given{DB, 40}, {}, false}); },
     {{"v1 m3/kg", [](const ProcessResult& r) { return r.in[0].sv; }, 0.785, 0.001},
      {"h2 kJ/kg", [](const ProcessResult& r) { return r.out.en; }, 51.5, 0.1},
      {"mda kg/s", [](const ProcessResult& r) { return r.loads.dryAirFlow; }, 12.74, 0.01},
      {"1q2 kW", [](const ProcessResult& r) { return r.loads.heat; }, 490, 1}}},
    {"CoolingAndDehumidifying", "Example 3: 30 C 50 % rh, 5 m3/s, to saturation at 10 C",
     [] { return Cool(Si(), CoolRequest{{SiAir({DB, 30}, {RH, 50}), {kVolume, 5}}, SiAir({DB, 10}, {RH, 100})}); },
     {{"v1 m3/kg", [](const ProcessResult& r) { return r.in[0].sv; }, 0.877, 0.001},
      {"W1 g/kg", [](const ProcessResult& r) { return 1000 * r.in[0].hr; }, 13.3, 0.1},
      {"mda kg/s", [](const ProcessResult& r) { return r.loads.dryAirFlow; }, 5.70, 0.01},
      // Printed as the refrigeration the coil takes out: 197 kW from chart-read enthalpies.
      {"-1q2 kW", [](const ProcessResult& r) { return -r.loads.heat; }, 197, 1}}},
    {"AdiabaticMixing", "Example 4: 2 m3/s at 4 C WB 2 C with 6.25 m3/s at 25 C 50 % rh",
     [] {
       return Mix(Si(), MixRequest{{{SiAir({DB, 4}, {WB, 2}), {kVolume, 2}}, {SiAir({DB, 25}, {RH, 50}), {kVolume, 6.25}}}});
     },
     {{"mda1 kg/s", [](const ProcessResult& r) { return r.inFlow[0]; }, 2.535, 0.005},
      {"mda2 kg/s", [](const ProcessResult& r) { return r.inFlow[1]; }, 7.284, 0.005},
      // t3 is located with a ruler on the chart's mixing line.
      {"t3 C", [](const ProcessResult& r) { return Out(r, DB); }, 19.5, 0.2},
      {"t3* C", [](const ProcessResult& r) { return Out(r, WB); }, 14.6, 0.1}}},
    {"SteamInjection", "Example 5: 20 C WB 8 C, 2 kg/s dry air, steam at 110 C to DP 13 C",
     [] {
       return Humidify(Si(), HumidifyRequest{{SiAir({DB, 20}, {WB, 8}), {kMass, 2}}, kSteam, 110.0, Given{DP, 13}, {}});
     },
     {{"hg kJ/kg", [](const ProcessResult& r) { return r.loads.waterEnthalpy; }, 2691.07, 0.1},
      {"t2 C", [](const ProcessResult& r) { return Out(r, DB); }, 21, 0.5},
      {"mw kg/s", [](const ProcessResult& r) { return r.loads.water / 3600; }, 0.015, 0.0005}}},
    {"RoomSupply", "Example 6: room 25 C WB 19 C, 9 kW sensible, 0.0015 kg/s vapour at 2555.58 kJ/kg, supply 15 C",
     [] {
       return Supply(Si(), SupplyRequest{SiAir({DB, 25}, {WB, 19}), 9.0, 0.0015 * 2555.58, 15.0, std::nullopt});
     },
     {{"t1* C", [](const ProcessResult& r) { return Out(r, WB); }, 14.0, 0.1},
      {"v1 m3/kg", [](const ProcessResult& r) { return r.out.sv; }, 0.829, 0.001},
      // mda = 12.83 kW over h2 - h1 read off the chart to 0.1 kJ/kg at each end (53.9 - 39.2).
      {"mda kg/s", [](const ProcessResult& r) { return r.loads.dryAirFlow; }, 0.873, 0.012},
      {"SHR", [](const ProcessResult& r) { return *r.loads.shr; }, 0.701, 0.001}}},
};

class Handbook : public ::testing::TestWithParam<HandbookCase> {};

TEST_P(Handbook, ReproducesThePrintedValues) {
  const HandbookCase& c = GetParam();
  const Outcome<ProcessResult> result = c.run();
  ASSERT_TRUE(result.Ok()) << c.source << ": " << result.Refusal();
  for (const Printed& p : c.printed) EXPECT_NEAR(p.value(result.Value()), p.printed, p.tolerance) << c.source << ", " << p.what;
}

INSTANTIATE_TEST_SUITE_P(Examples, Handbook, ::testing::ValuesIn(kHandbookCases), test_support::CaseName());

// Impossible processes, each refused with a sentence that names what cannot hold.
struct RefusalCase {
  std::string name;
  std::function<Outcome<ProcessResult>()> run;
  std::string says;
};

Stream Summer() { return {SiAir({DB, 30}, {RH, 50}), {kVolume, 2}}; }  // dew point 18.4 C
Stream Winter() { return {SiAir({DB, 0}, {RH, 80}), {kVolume, 2}}; }

const RefusalCase kRefusals[] = {
    {"HeatBelowDewPoint", [] { return Heat(Si(), HeatRequest{Summer(), Given{DB, 15}, {}, false}); },
     "DB=15 °C is below DB=18.4"},
    {"HeatByRateIntoFog", [] { return Heat(Si(), HeatRequest{Summer(), {}, -40.0, false}); },
     "a heat rate of -40 kW: EN="},
    {"HeatNamesTheHumidityRatio", [] { return Heat(Si(), HeatRequest{Summer(), Given{HR, 0.01}, {}, false}); },
     "heating keeps the humidity ratio"},
    {"HeatWithRateAndTarget", [] { return Heat(Si(), HeatRequest{Summer(), Given{DB, 35}, 5.0, false}); }, "not both"},
    {"ReheatToAColderState", [] { return Heat(Si(), HeatRequest{Summer(), Given{DB, 25}, {}, true}); },
     "heating to a colder state: the leaving DB=25 °C is below the entering DB=30 °C"},
    {"NegativeAirflow", [] { return Heat(Si(), HeatRequest{{Summer().air, {kVolume, -1}}, Given{DB, 35}, {}, false}); },
     "an air flow of -1 m³/s is below zero"},
    {"HeatRateWithoutAir", [] { return Heat(Si(), HeatRequest{{Summer().air, {kMass, 0}}, {}, 5.0, false}); },
     "no air flows (0 kg/s)"},
    {"CoolToAWarmerState", [] { return Cool(Si(), CoolRequest{Summer(), SiAir({DB, 32}, {RH, 30})}); },
     "cooling to a warmer state"},
    {"CoolAddingWater", [] { return Cool(Si(), CoolRequest{Summer(), SiAir({DB, 25}, {RH, 90})}); },
     "cooling cannot add water: the leaving HR="},
    {"BypassAboveOne", [] { return Coil(Si(), CoilRequest{Summer(), 10.0, 1.5, {}}); },
     "a bypass factor of 1.5 is outside 0 to 1"},
    {"BypassBelowZero", [] { return Coil(Si(), CoilRequest{Summer(), 10.0, -0.1, {}}); }, "-0.1 is outside 0 to 1"},
    {"CoilAdpAboveTheDewPoint", [] { return Coil(Si(), CoilRequest{Summer(), 20.0, 0.1, {}}); },
     "ADP=20 °C is not below the entering dew point DP=18.4"},
    {"CoilLeavingBelowTheAdp", [] { return Coil(Si(), CoilRequest{Summer(), 10.0, {}, 8.0}); },
     "the leaving DB=8 °C is not between the ADP=10 °C and the entering DB=30 °C"},
    {"HumidifyToALowerRh", [] { return Humidify(Si(), HumidifyRequest{Summer(), kSteam, {}, Given{RH, 40}, {}}); },
     "RH=40 % is below the entering RH=50 %: humidifying cannot lower the relative humidity"},
    {"HumidifyBeyondSaturation", [] { return Humidify(Si(), HumidifyRequest{Winter(), kSteam, {}, Given{HR, 0.02}, {}}); },
     "HR=0.02 kg/kg is above HR=0.00381252 kg/kg, where this humidifier brings the air to saturation"},
    {"HumidifyByANegativeRate", [] { return Humidify(Si(), HumidifyRequest{Winter(), kSteam, {}, {}, -3.0}); },
     "a water rate of -3 kg/h is below zero"},
    {"SteamOffTheTables", [] { return Humidify(Si(), HumidifyRequest{Winter(), kSteam, 90.0, Given{RH, 50}, {}}); },
     "steam at 90 °C is outside the steam tables' 100 to 200 °C"},
    {"SprayOfIce", [] { return Humidify(Si(), HumidifyRequest{Winter(), kWater, -5.0, Given{RH, 90}, {}}); },
     "water at -5 °C is not liquid"},
    {"SprayAtAFrozenWetBulb", [] { return Humidify(Si(), HumidifyRequest{Winter(), kWater, {}, Given{RH, 90}, {}}); },
     "water at the wet bulb -1.15492 °C is not liquid"},
    {"MixingOneStream", [] { return Mix(Si(), MixRequest{{Summer()}}); }, "two or more streams"},
    {"MixingIntoFog",
     [] { return Mix(Si(), MixRequest{{{SiAir({DB, -10}, {RH, 100}), {kVolume, 1}}, {SiAir({DB, 40}, {RH, 100}), {kVolume, 1}}}}); },
     "the mixed air: EN="},
    {"SupplyWarmerThanTheRoom", [] { return Supply(Si(), SupplyRequest{Summer().air, 9.0, 2.0, 32.0, {}}); },
     "no supply air at DB=32 °C carries sensible 9 kW and latent 2 kW"},
    {"SupplyWithoutLoad", [] { return Supply(Si(), SupplyRequest{Summer().air, 0.0, 0.0, 15.0, {}}); }, "the room has no load"},
    {"EffectivenessAboveOne", [] { return Recover(Si(), RecoverRequest{Winter(), Summer(), 1.2, false}); },
     "an effectiveness of 1.2 is outside 0 to 1"},
    {"ExhaustFrosting",
     [] { return Recover(Si(), RecoverRequest{{SiAir({DB, -25}, {RH, 80}), {kVolume, 3}}, {SiAir({DB, 22}, {RH, 60}), {kVolume, 1}}, 0.9, false}); },
     "the exhaust air leaving (it would condense or frost in the exchanger)"},
};

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, NameWhatCannotHold) {
  const Outcome<ProcessResult> result = GetParam().run();
  ASSERT_FALSE(result.Ok());
  EXPECT_THAT(result.Refusal(), ::testing::HasSubstr(GetParam().says));
}

INSTANTIATE_TEST_SUITE_P(Impossible, Refusals, ::testing::ValuesIn(kRefusals), test_support::CaseName());

// What each process fixes of its leaving state lands exactly where it was asked.
TEST(Processes, ReachTheirTargets) {
  const Outcome<ProcessResult> coil = Coil(Si(), CoilRequest{Summer(), 10.0, 0.1, {}});
  ASSERT_TRUE(coil.Ok());
  EXPECT_DOUBLE_EQ(coil.Value().out.db, 12.0);  // 10 + 0.1 (30 - 10)
  const Outcome<ProcessResult> byDb = Coil(Si(), CoilRequest{Summer(), 10.0, {}, 12.0});
  ASSERT_TRUE(byDb.Ok());
  EXPECT_NEAR(byDb.Value().out.hr, coil.Value().out.hr, 1e-15);

  const Stream dry{SiAir({DB, 35}, {RH, 15}), {kVolume, 2}};
  const Outcome<ProcessResult> spray = Humidify(Si(), HumidifyRequest{dry, kWater, {}, Given{RH, 95}, {}});
  ASSERT_TRUE(spray.Ok());
  EXPECT_NEAR(spray.Value().out.rh, 95.0, 1e-9);
  EXPECT_NEAR(spray.Value().out.wb, dry.air.wb, 0.02);  // water at the wet bulb keeps it, nearly
  EXPECT_EQ(spray.Value().loads.heat, 0.0);

  const Outcome<ProcessResult> saturate = Humidify(Si(), HumidifyRequest{Winter(), kSteam, {}, Given{RH, 100}, {}});
  ASSERT_TRUE(saturate.Ok());
  EXPECT_NEAR(saturate.Value().out.rh, 100.0, 1e-6);

  const Outcome<ProcessResult> rate = Heat(Si(), HeatRequest{Winter(), {}, 30.0, false});
  ASSERT_TRUE(rate.Ok());
  EXPECT_NEAR(rate.Value().loads.heat, 30.0, 1e-9);
  EXPECT_DOUBLE_EQ(rate.Value().loads.shr.value(), 1.0);

  // A supply flow given as the supply air's own volume: the flow through it is what was asked.
  const Outcome<ProcessResult> supply =
      Supply(Si(), SupplyRequest{SiAir({DB, 25}, {WB, 19}), 9.0, 3.8, {}, Flow{kVolume, 0.75}});
  ASSERT_TRUE(supply.Ok());
  EXPECT_NEAR(supply.Value().loads.dryAirFlow * supply.Value().out.sv, 0.75, 1e-12);
  EXPECT_NEAR(-supply.Value().loads.sensible, 9.0, 1e-9);
  EXPECT_NEAR(-supply.Value().loads.latent, 3.8, 1e-9);
}

// The steam tables at their points and between them; liquid water in both systems.
TEST(WaterEnthalpy, SteamAndLiquid) {
  EXPECT_DOUBLE_EQ(*SteamEnthalpy(100.0, UnitSystem::SI), 2675.6);
  EXPECT_DOUBLE_EQ(*SteamEnthalpy(200.0, UnitSystem::SI), 2792.0);
  EXPECT_NEAR(*SteamEnthalpy(102.5, UnitSystem::SI), 2679.5, 1e-9);
  EXPECT_NEAR(*SteamEnthalpy(212.0, UnitSystem::IP), 2675.6 / 2.326, 1e-9);  // 1150.3 Btu/lb
  EXPECT_FALSE(SteamEnthalpy(99.0, UnitSystem::SI));
  EXPECT_FALSE(SteamEnthalpy(201.0, UnitSystem::SI));
  EXPECT_DOUBLE_EQ(LiquidWaterEnthalpy(10.0, UnitSystem::SI), 41.86);
  EXPECT_DOUBLE_EQ(LiquidWaterEnthalpy(50.0, UnitSystem::IP), 18.0);
}

}  // namespace
}  // namespace hygro::process
