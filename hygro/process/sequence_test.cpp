#include "hygro/process/sequence.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hygro/process/test_air.hpp"
#include "tests/support/case_name.hpp"

namespace hygro::process {
namespace {

constexpr Property DB = Property::DB, RH = Property::RH;

// A summer air-handling unit: 30 % outdoor air mixed with return air, a coil, reheat.
constexpr std::string_view kSummerUnit = R"({
  "units": "SI", "patm": 101325, "flow": {"volume": 0.6}, "in": {"DB": 32, "RH": 45},
  "steps": [
    {"mix": {"with": {"DB": 24, "RH": 50}, "fraction": 0.7}},
    {"coil": {"adp": 9, "bypass": 0.12}},
    {"reheat": {"to": {"DB": 16}}},
    {"fan": {"rate": 0.8}}
  ]})";

void ExpectSameState(const Air& a, const Air& b) {
  EXPECT_DOUBLE_EQ(a.db, b.db);
  EXPECT_DOUBLE_EQ(a.hr, b.hr);
  EXPECT_DOUBLE_EQ(a.en, b.en);
}

TEST(Sequence, SummerUnitGivesTheStatesOfItsStepsRunOneByOne) {
  const Outcome<Sequence> sequence = ParseSequence(kSummerUnit);
  ASSERT_TRUE(sequence.Ok()) << sequence.Refusal();
  const test_air::TestAir engine(UnitSystem::SI);
  const Outcome<std::vector<StepResult>> run = RunSequence(engine, sequence.Value());
  ASSERT_TRUE(run.Ok()) << run.Refusal();
  ASSERT_EQ(run.Value().size(), 4u);

  const Air outdoor = engine.Pair({DB, 32}, {RH, 45}), room = engine.Pair({DB, 24}, {RH, 50});
  const double outdoorAir = 0.6 / outdoor.sv;  // kg/s of dry air, 30 % of the mixed air
  const Outcome<ProcessResult> mix = Mix(engine, MixRequest{{{outdoor, {Flow::Kind::Volume, 0.6}},
                                                             {room, {Flow::Kind::DryAirMass, outdoorAir * 0.7 / 0.3}}}});
  ASSERT_TRUE(mix.Ok());
  const Stream mixed{mix.Value().out, {Flow::Kind::DryAirMass, mix.Value().loads.dryAirFlow}};
  const Outcome<ProcessResult> coil = Coil(engine, CoilRequest{mixed, 9.0, 0.12, {}});
  ASSERT_TRUE(coil.Ok());
  const Stream cooled{coil.Value().out, mixed.flow};
  const Outcome<ProcessResult> reheat = Heat(engine, HeatRequest{cooled, Given{DB, 16}, {}, true});
  ASSERT_TRUE(reheat.Ok());
  const Outcome<ProcessResult> fan = Heat(engine, HeatRequest{{reheat.Value().out, mixed.flow}, {}, 0.8, true});
  ASSERT_TRUE(fan.Ok());

  const std::vector<StepResult>& steps = run.Value();
  EXPECT_EQ(steps[0].kind, "mix");
  EXPECT_NEAR(steps[0].result.loads.dryAirFlow, outdoorAir / 0.3, 1e-12);
  ExpectSameState(steps[0].result.out, mix.Value().out);
  ExpectSameState(steps[1].result.out, coil.Value().out);
  EXPECT_DOUBLE_EQ(steps[1].result.loads.heat, coil.Value().loads.heat);
  ExpectSameState(steps[2].result.out, reheat.Value().out);
  ExpectSameState(steps[3].result.out, fan.Value().out);
  EXPECT_EQ(steps[3].kind, "fan");
  EXPECT_DOUBLE_EQ(steps[3].result.loads.heat, 0.8);
}

struct BadFile {
  std::string name;
  std::string text;
  std::string says;
};

const BadFile kBadFiles[] = {
    {"NotJson", R"({"units": "SI",)", "not JSON: "},
    {"NoFlow", R"({"in": {"DB": 30, "RH": 50}, "steps": []})", "the file: flow (of the entering air) is needed"},
    {"OneProperty", R"({"flow": {"volume": 1}, "in": {"DB": 30}, "steps": []})", "in: a state takes two properties"},
    {"UnknownProperty", R"({"flow": {"volume": 1}, "in": {"DB": 30, "XX": 1}, "steps": []})", "in: \"XX\" is no property"},
    {"UnknownStep", R"({"flow": {"mass": 1}, "in": {"DB": 30, "RH": 50}, "steps": [{"dry": {}}]})",
     "steps[0]: unknown step \"dry\""},
    {"MisspeltKey", R"({"flow": {"mass": 1}, "in": {"DB": 30, "RH": 50}, "steps": [{"coil": {"adp": 9, "bypas": 0.1}}]})",
     "steps[0].coil: unknown key \"bypas\""},
    {"TextForNumber", R"({"flow": {"mass": 1}, "in": {"DB": 30, "RH": 50}, "steps": [{"coil": {"adp": "9"}}]})",
     "steps[0].coil: adp must be a number"},
    {"BothMedia", R"({"flow": {"mass": 1}, "in": {"DB": 30, "RH": 50}, "steps": [{"humidify": {"steam": true, "adiabatic": true}}]})",
     "steps[0].humidify: humidify takes \"steam\" or \"adiabatic\""},
    {"Units", R"({"units": "metric", "flow": {"mass": 1}, "in": {"DB": 30, "RH": 50}, "steps": []})",
     "units: \"SI\" or \"IP\" is needed"},
};

class BadFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, SayWhereAndWhat) {
  const Outcome<Sequence> sequence = ParseSequence(GetParam().text);
  ASSERT_FALSE(sequence.Ok());
  EXPECT_THAT(sequence.Refusal(), ::testing::HasSubstr(GetParam().says));
}

INSTANTIATE_TEST_SUITE_P(Sequence, BadFiles, ::testing::ValuesIn(kBadFiles), test_support::CaseName());

TEST(Sequence, AStepThatCannotRunIsNamed) {
  const Outcome<Sequence> sequence = ParseSequence(R"({"units": "SI", "flow": {"volume": 1}, "in": {"DB": 30, "RH": 50},
    "steps": [{"heat": {"to": {"DB": 35}}}, {"coil": {"adp": 25, "bypass": 0.1}}]})");
  ASSERT_TRUE(sequence.Ok()) << sequence.Refusal();
  const Outcome<std::vector<StepResult>> run = RunSequence(test_air::TestAir(UnitSystem::SI), sequence.Value());
  ASSERT_FALSE(run.Ok());
  EXPECT_THAT(run.Refusal(), ::testing::HasSubstr("step 2 (coil): ADP=25 °C is not below the entering dew point"));
}

}  // namespace
}  // namespace hygro::process
