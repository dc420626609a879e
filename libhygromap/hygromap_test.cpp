#include "libhygromap/hygromap.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace libhygromap {
namespace {

Request CalculatorPair(std::string_view a, double va, std::string_view b, double vb, Units units = Units::English) {
  return Request{Engine::Calculator, units, {*FindProperty(Engine::Calculator, a), va},
                 {*FindProperty(Engine::Calculator, b), vb}, kStandardAtmosphere};
}

Request ChartPair(std::string_view a, double va, std::string_view b, double vb) {
  return Request{Engine::Chart, Units::English, {*FindProperty(Engine::Chart, a), va},
                 {*FindProperty(Engine::Chart, b), vb}, kStandardAtmosphere};
}

double Value(const Solution& s, Engine engine, std::string_view name) {
  return s.values[static_cast<std::size_t>(*FindProperty(engine, name))];
}

TEST(Properties, NamesAreFoundInAnyCaseAndUnknownNamesAreNot) {
  EXPECT_EQ(FindProperty(Engine::Calculator, "db"), 0);
  EXPECT_EQ(FindProperty(Engine::Calculator, "PV"), 9);
  EXPECT_EQ(FindProperty(Engine::Chart, "vol"), 8);
  EXPECT_EQ(FindProperty(Engine::Chart, "DB"), std::nullopt);
  EXPECT_EQ(FindProperty(Engine::Calculator, "TDB"), std::nullopt);
  EXPECT_EQ(Properties(Engine::Chart).size(), 10u);
  EXPECT_EQ(FindEngine("Chart"), Engine::Chart);
  EXPECT_EQ(FindEngine("psychrolib"), std::nullopt);
}

// Given values come back as typed in English units; the others lie where psychrometrics
// puts them (DB 75 F, WB 65 F: RH about 58 %, DP about 59.6 F).
TEST(CalculatorEngine, SolvesDryAndWetBulbInEnglishUnits) {
  const Solution s = Solve(CalculatorPair("DB", 75, "WB", 65));
  ASSERT_TRUE(s.solved) << s.message;
  EXPECT_EQ(Value(s, Engine::Calculator, "DB"), 75.0f);
  EXPECT_EQ(Value(s, Engine::Calculator, "WB"), 65.0f);
  EXPECT_NEAR(Value(s, Engine::Calculator, "RH"), 58.0, 1.5);
  EXPECT_NEAR(Value(s, Engine::Calculator, "DP"), 59.6, 0.7);
  EXPECT_EQ(s.patm, 14.696f);
  EXPECT_TRUE(s.message.empty());
}

// The pair's order does not matter, and SI is the same state as English: DB 25 C = 77 F.
TEST(CalculatorEngine, SolvesInSiUnitsAsInEnglishAndInEitherOrder) {
  const Solution si = Solve(CalculatorPair("RH", 50, "DB", 25, Units::SI));
  const Solution english = Solve(CalculatorPair("DB", 77, "RH", 50));
  ASSERT_TRUE(si.solved && english.solved);
  EXPECT_NEAR(Value(si, Engine::Calculator, "DP"), (Value(english, Engine::Calculator, "DP") - 32) / 1.8, 0.01);
  EXPECT_NEAR(Value(si, Engine::Calculator, "PV"), Value(english, Engine::Calculator, "PV") * 6896.552, 0.5);
  EXPECT_NEAR(si.patm, 101.352f, 1e-4);
}

// A saturated state shows as the panel shows it: DP = WB = DB and RH exactly 100.
TEST(CalculatorEngine, SaturatedStatesAreSnappedAsOnThePanel) {
  const Solution s = Solve(CalculatorPair("DB", 70, "RH", 100));
  ASSERT_TRUE(s.solved);
  EXPECT_EQ(Value(s, Engine::Calculator, "RH"), 100.0f);
  EXPECT_EQ(Value(s, Engine::Calculator, "WB"), 70.0f);
  EXPECT_EQ(Value(s, Engine::Calculator, "DP"), 70.0f);
}

struct Refusal {
  std::string_view a;
  float va;
  std::string_view b;
  float vb;
  std::string_view message;
};

// The entry dialogue's messages, texts exactly as on row 20.
TEST(CalculatorEngine, RefusesAsTheEntryDialogueDoes) {
  const Refusal cases[] = {
      {"WB", 60, "RH", 50, "not possible to find remaining properties starting with these two"},
      {"DB", 70, "PS", 0.3f, "INFEASIBLE PAIR : no unique solution"},
      {"DP", 50, "HR", 0.01f, "INFEASIBLE PAIR : no unique solution"},
      {"EN", 30, "LH", 1000, "NOT SET UP YET"},
      {"PS", 0.2f, "PV", 0.3f, "[ RANGE ERROR ], Press any key to continue.."},
      {"DB", 80, "RH", 120, "Range Error : should between     0.000 and   100.000 "},
      {"DB", 80, "WB", 85, "Range Error : should between "},
      {"DB", 80, "HR", 0.03f, "Range Error : should between     0.00000 and     0.0"},
  };
  for (const Refusal& c : cases) {
    const Solution s = Solve(CalculatorPair(c.a, c.va, c.b, c.vb));
    EXPECT_FALSE(s.solved) << c.a << " " << c.b;
    EXPECT_EQ(s.message.substr(0, c.message.size()), c.message) << c.a << " " << c.b;
    EXPECT_EQ(s.outOfRange.has_value(), c.message.substr(0, 6) == "Range ") << c.a << " " << c.b;
  }
}

// A range refusal names the value and the range it is out of, whichever order it came in.
TEST(CalculatorEngine, RangeRefusalNamesTheValueAndItsRange) {
  for (const Request& request : {CalculatorPair("DB", 75, "WB", 80), CalculatorPair("WB", 80, "DB", 75)}) {
    const Solution s = Solve(request);
    ASSERT_TRUE(s.outOfRange);
    EXPECT_EQ(s.outOfRange->refused.property, 1);
    EXPECT_EQ(s.outOfRange->highest, 75.0f) << "WB up to DB itself";
    EXPECT_EQ(RangeNote(s), "WB=80 is out of range: with DB=75 the calculator takes WB from 47.827 to 75.000 F");
  }
  EXPECT_EQ(RangeNote(Solve(CalculatorPair("WB", 60, "RH", 50))), "");
}

// A value beyond the 32-bit range is refused as the calculator refuses it typed in a field
// (its row-20 text), in either field; the largest float itself is the engine's to judge.
TEST(CalculatorEngine, ValuesBeyondThe32BitRangeAreRefusedAsTyped) {
  const std::string beyond = "[ RANGE ERROR ] -3.4E+38 to 3.4E+38, Press any key to continue..";
  EXPECT_EQ(Solve(CalculatorPair("DB", 1e39, "WB", 65)).message, beyond);
  EXPECT_EQ(Solve(CalculatorPair("DB", 75, "WB", -1e39)).message, beyond);
  EXPECT_EQ(Solve(CalculatorPair("DB", 75, "EN", 3.5e38)).message, beyond);
  EXPECT_NE(Solve(CalculatorPair("DB", 75, "EN", 3.4e38)).message, beyond);
  EXPECT_FALSE(Solve(ChartPair("TDB", 1e39, "TWB", 60)).solved);
}

TEST(CalculatorEngine, SameNameTwiceAndUnknownPositionsAreRefused) {
  Request twice = CalculatorPair("DB", 70, "RH", 50);
  twice.second.property = twice.first.property;
  EXPECT_FALSE(Solve(twice).solved);
  Request unknown = CalculatorPair("DB", 70, "RH", 50);
  unknown.second.property = static_cast<int>(Properties(Engine::Calculator).size());
  EXPECT_FALSE(Solve(unknown).solved);
}

// A pressure that no atmosphere has (AtmP's bounds, 3.5 to 30 psia) is refused by both
// engines, the bounds said in the request's units; the bounds themselves are solved.
TEST(Pressure, ImplausiblePressuresAreRefusedWithTheBounds) {
  const std::string english = "the atmospheric pressure must be from 3.5 to 30 psia, as some atmosphere has";
  const std::string si = "the atmospheric pressure must be from 24.138 to 206.897 kPa, as some atmosphere has";
  struct Case {
    Request request;
    double patm;
    std::string message;  // empty: solved
  };
  const Case cases[] = {
      {CalculatorPair("RH", 50, "HR", 0.01f), 0.0f, english},
      {CalculatorPair("DB", 75, "WB", 65), -5.0f, english},
      {CalculatorPair("DB", 75, "WB", 65), 3.49f, english},
      {CalculatorPair("DB", 75, "WB", 65), 30.01f, english},
      {CalculatorPair("DB", 25, "WB", 20, Units::SI), TypedPressure(Units::SI, 24.137f), si},
      {CalculatorPair("DB", 25, "WB", 20, Units::SI), TypedPressure(Units::SI, 206.898f), si},
      {ChartPair("TDB", 70, "TWB", 60), 0.0f, english},
      {CalculatorPair("DB", 75, "WB", 65), 3.5f, ""},
      {CalculatorPair("DB", 75, "WB", 65), 30.0f, ""},
      {CalculatorPair("DB", 25, "WB", 20, Units::SI), TypedPressure(Units::SI, 24.138f), ""},
      {CalculatorPair("DB", 25, "WB", 20, Units::SI), TypedPressure(Units::SI, 206.897f), ""},
      {ChartPair("TDB", 70, "TWB", 60), 30.0f, ""},
  };
  for (Case c : cases) {
    c.request.patm = c.patm;
    const Solution s = Solve(c.request);
    EXPECT_EQ(s.solved, c.message.empty()) << c.patm;
    EXPECT_EQ(s.message, c.message) << c.patm;
    EXPECT_EQ(PressureRefusal(c.request.units, c.patm).value_or(""), c.message) << c.patm;
  }
  // No pressure given (kEngineAtmosphere, the default) is the engine's own 1 atm.
  const Solution standard = Solve(Request{Engine::Calculator, Units::English, {0, 75}, {1, 65}});
  EXPECT_TRUE(standard.solved);
  EXPECT_EQ(standard.patm, 14.696f);
}

// Many states on several threads come back in order, each as Solve gives it alone.
TEST(SolveMany, DeliversEveryStateInOrderAsSolveGivesIt) {
  const auto request = [](std::size_t i) { return CalculatorPair("DB", 40.0 + double(i % 70), "RH", double(i % 101)); };
  for (const unsigned jobs : {1u, 4u}) {
    std::size_t next = 0;
    SolveMany(5000, jobs, request, [&](std::size_t i, const Solution& s) {
      ASSERT_EQ(i, next++);
      const Solution alone = Solve(request(i));
      EXPECT_EQ(s.message, alone.message) << i;
      EXPECT_EQ(s.Values().size(), 10u);
      EXPECT_TRUE(std::equal(s.values.begin(), s.values.end(), alone.values.begin())) << i;
    });
    EXPECT_EQ(next, 5000u) << jobs;
  }
}

// Dry bulb 70 F and wet bulb 60 F at 14.696 psia: the driver's worked example.
TEST(ChartEngine, SolvesTheDriversExample) {
  const Solution s = Solve(ChartPair("TDB", 70, "TWB", 60));
  ASSERT_TRUE(s.solved) << s.message;
  EXPECT_EQ(Value(s, Engine::Chart, "TDB"), 70.0f);
  EXPECT_GT(Value(s, Engine::Chart, "TDP"), 50.0f);
  EXPECT_LT(Value(s, Engine::Chart, "TDP"), 60.0f);
  EXPECT_GT(Value(s, Engine::Chart, "RH"), 0.5f);
  EXPECT_LT(Value(s, Engine::Chart, "RH"), 0.6f);
}

// The driver's texts as the console shows them (the line-control blank used up).
TEST(ChartEngine, RefusesWithTheDriversMessages) {
  EXPECT_EQ(Solve(ChartPair("TDB", 70, "RH", 1.0f)).message, " RH IS NOT BETWEEN ZERO AND ONE.");
  EXPECT_EQ(Solve(ChartPair("TDB", 70, "TDB", 60)).message, " NUMBER OF 1'S IN ISTAT MUST BE 3, WHEN STARTING");
  EXPECT_EQ(Solve(ChartPair("TDB", 60, "TWB", 60)).message, "ROUTINE PVCAL1 HAS 0 DIVIDE OR LOG ARGUMENT ERROR.");
  Request si = ChartPair("TDB", 70, "TWB", 60);
  si.units = Units::SI;
  EXPECT_FALSE(Solve(si).solved);
}

TEST(ChartEngine, WorksAtAnyPressure) {
  Request high = ChartPair("TDB", 70, "RH", 0.5f);
  high.patm = 12.0f;
  const Solution low = Solve(ChartPair("TDB", 70, "RH", 0.5f));
  const Solution s = Solve(high);
  ASSERT_TRUE(s.solved && low.solved);
  // Less air to carry the same vapour pressure: a higher humidity ratio.
  EXPECT_GT(Value(s, Engine::Chart, "W"), Value(low, Engine::Chart, "W"));
  EXPECT_EQ(s.patm, 12.0f);
}

// AtmP's rules: psi as typed, kPa through the calculator's factor.
TEST(Pressure, TypedAsAtmPTakesIt) {
  EXPECT_EQ(TypedPressure(Units::English, 13.0f), 13.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(TypedPressure(Units::SI, 101.325f)), static_cast<float>(101325.0 / 6896.552));
}

// The AtmP box's five lines (psi and kPa as the calculator shows them) are what their
// altitudes give, to the float that typing them into AtmP gives; 0 m is the default 1 atm.
TEST(Pressure, TheBoxsAltitudesGiveTheBoxsValues) {
  struct Line {
    double metres;
    float psi, kilopascals;
  };
  for (const Line& line : {Line{-500, 15.588f, 107.478f}, Line{0, 14.696f, 101.325f}, Line{500, 13.845f, 95.461f},
                           Line{1000, 13.035f, 89.874f}, Line{2000, 11.529f, 79.495f}}) {
    EXPECT_EQ(PressureAtAltitude(Units::English, line.metres), line.psi) << line.metres;
    EXPECT_EQ(PressureAtAltitude(line.metres), line.psi) << line.metres;
    EXPECT_EQ(PressureAtAltitude(Units::SI, line.metres), line.kilopascals) << line.metres;
  }
  EXPECT_EQ(*PressureAtAltitude(0), kStandardAtmosphere);
}

// Between and beyond the box: the manual's p = 101.325 (1 - 2.25577E-5 z)^5.2559 kPa
// (14.696 psi at sea level) within 1E-4 of p, falling with every metre.
TEST(Pressure, ElsewhereTheManualsFormulaFallingSteadily) {
  for (const Units units : {Units::English, Units::SI}) {
    const double seaLevel = units == Units::SI ? 101.325 : 14.696;
    double previous = *PressureAtAltitude(units, -1000.25);
    for (double z = -1000; z <= 9000; z += 0.25) {
      const double p = *PressureAtAltitude(units, z);
      EXPECT_NEAR(p, seaLevel * std::pow(1 - 2.25577e-5 * z, 5.2559), 1e-4 * p) << z;
      ASSERT_LT(p, previous) << z;
      previous = p;
    }
  }
  EXPECT_EQ(PressureAtAltitude(Units::SI, 50000), std::nullopt);
  EXPECT_EQ(PressureAtAltitude(NAN), std::nullopt);
}

}  // namespace
}  // namespace libhygromap
