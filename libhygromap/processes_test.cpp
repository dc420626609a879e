#include "libhygromap/processes.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace libhygromap {
namespace {

int Index(Engine engine, std::string_view name) { return *FindProperty(engine, name); }
double Value(const Solution& s, std::string_view name) { return s.values[static_cast<std::size_t>(Index(s.engine, name))]; }

// Every engine of the library runs a process by its own solve, and its states come back
// as that engine gives them; the water and energy balances hold to the engine's 32 bits.
TEST(LibraryProcesses, MixWithTheCalculatorEngineBalances) {
  const Conditions calculator{Engine::Calculator, Units::English, kStandardAtmosphere};
  const auto stream = [&](double db, double rh, double cfm) {
    return StreamGiven{{Index(Engine::Calculator, "DB"), db}, {Index(Engine::Calculator, "RH"), rh}, {AirFlow::Kind::Volume, cfm}};
  };
  const ProcessOutcome mix = Mix(MixProcess{calculator, {stream(95, 40, 3000), stream(75, 50, 7000)}});
  ASSERT_TRUE(mix.done) << mix.message;
  EXPECT_EQ(mix.out.engine, Engine::Calculator);
  ASSERT_EQ(mix.in.size(), 2u);
  double water = 0.0, energy = 0.0;
  for (std::size_t i = 0; i < 2; ++i) {
    water += mix.inFlow[i] * Value(mix.in[i], "HR");
    energy += mix.inFlow[i] * Value(mix.in[i], "EN");
  }
  EXPECT_NEAR(water, mix.loads.dryAirFlow * Value(mix.out, "HR"), 1e-6 * water);
  EXPECT_NEAR(energy, mix.loads.dryAirFlow * Value(mix.out, "EN"), 1e-6 * energy);
  EXPECT_GT(Value(mix.out, "DB"), 75.0);
  EXPECT_LT(Value(mix.out, "DB"), 95.0);
}

TEST(LibraryProcesses, ChartEngineTakesItsNamesAndItsRhFraction) {
  const Conditions chart{Engine::Chart, Units::English, kStandardAtmosphere};
  const StreamGiven in{{Index(Engine::Chart, "TDB"), 50}, {Index(Engine::Chart, "RH"), 0.8}, {AirFlow::Kind::DryAirMass, 1000}};
  const ProcessOutcome heat = Heat(HeatProcess{chart, in, Given{Index(Engine::Chart, "RH"), 0.3}, {}});
  ASSERT_TRUE(heat.done) << heat.message;
  EXPECT_NEAR(Value(heat.out, "RH"), 0.3, 1e-3);
  EXPECT_GT(Value(heat.out, "TDB"), 70.0);
  EXPECT_NEAR(Value(heat.out, "W"), Value(heat.in[0], "W"), 1e-7);
  EXPECT_GT(heat.loads.heat, 0.0);
}

TEST(LibraryProcesses, RefusalsAndSequencesComeThrough) {
  const Conditions calculator{Engine::Calculator, Units::English, kStandardAtmosphere};
  const StreamGiven in{{Index(Engine::Calculator, "DB"), 85}, {Index(Engine::Calculator, "RH"), 50}, {AirFlow::Kind::Volume, 1000}};
  const ProcessOutcome coil = Coil(CoilProcess{calculator, in, 50.0, 1.5, {}});
  EXPECT_FALSE(coil.done);
  EXPECT_THAT(coil.message, ::testing::HasSubstr("a bypass factor of 1.5 is outside 0 to 1"));

  const SequenceOutcome run = RunSequence(R"({"units": "IP", "flow": {"volume": 2000}, "in": {"DB": 90, "RH": 45},
    "steps": [{"coil": {"adp": 50, "bypass": 0.1}}, {"reheat": {"to": {"DB": 60}}}]})", Engine::Calculator);
  ASSERT_TRUE(run.done) << run.message;
  ASSERT_EQ(run.steps.size(), 2u);
  EXPECT_EQ(run.kinds[1], "reheat");
  EXPECT_NEAR(Value(run.steps[0].out, "DB"), 54.0, 1e-4);  // 50 + 0.1 (90 - 50)
  EXPECT_NEAR(Value(run.steps[1].out, "HR"), Value(run.steps[0].out, "HR"), 1e-7);
}

}  // namespace
}  // namespace libhygromap
