// The Run command driven by keys on a test PC: the entry rules, the range check and the solve.
#include "hygromap/shell/run_command.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "hygromap/shell/panel.hpp"
#include "platform/pc.hpp"
#include "tests/support/screen_text.hpp"

namespace hygromap::shell {
namespace {

using engine::Property;

class RunCommand : public testing::Test {
 protected:
  RunCommand() {
    calculator.colours = ScreenColours{AdapterKind::Ega, ColourSlotsFor(AdapterKind::Ega)};
    calculator.engine = engine::InitEngine();
    engine::ConvertToEnglish(calculator.engine);
    engine::ResetState(calculator.engine);
  }
  // Types one reply per field (Enter alone skips a field) and any keys after.
  void Type(std::initializer_list<const char*> fields) {
    for (const char* field : fields) {
      keys.Type(field);
      keys.Push(platform::CharKey(platform::kEnter));
    }
  }
  std::string Row(int r) { return test_support::RowText(pc.display(), r); }
  float Value(Property p) const { return calculator.engine.v[p]; }

  platform::ScriptedKeys keys;
  platform::Pc pc{"hygromap", keys};
  Calculator calculator;
};

TEST_F(RunCommand, DryBulbAndRelativeHumiditySolveDirectly) {
  Type({"80", "", "50"});
  RunPair(pc, calculator);
  EXPECT_EQ(Value(Property::DB), 80.0f);
  EXPECT_EQ(Value(Property::RH), 50.0f);
  // Half the saturation pressure at 80 F, and a wet bulb between dew point and dry bulb.
  EXPECT_NEAR(Value(Property::PV), Value(Property::PS) / 2, 1e-6);
  EXPECT_LT(Value(Property::DP), Value(Property::WB));
  EXPECT_LT(Value(Property::WB), 80.0f);
  EXPECT_EQ(calculator.given.first, 1);
  EXPECT_EQ(calculator.given.second, 3);
}

TEST_F(RunCommand, EitherOrderGivesTheSamePair) {
  Type({"", "", "", "60", "", "", "", "", "", ""});  // DP alone: restored, a new pass
  Type({"", "67", "", "60"});                          // WB then DP
  RunPair(pc, calculator);
  EXPECT_EQ(calculator.given.first, 2);
  EXPECT_EQ(calculator.given.second, 4);
  EXPECT_EQ(Value(Property::WB), 67.0f);
  EXPECT_EQ(Value(Property::DP), 60.0f);
}

TEST_F(RunCommand, OneEntryOnlyRestoresTheValueAndStartsAgain) {
  const engine::PropertyVector before = calculator.engine.v;
  Type({"", "", "55", "", "", "", "", "", "", ""});
  Type({"q"});
  RunPair(pc, calculator);
  EXPECT_EQ(calculator.engine.v, before);
}

TEST_F(RunCommand, QuitMidPassKeepsAnEarlierEntryAndSolvesNothing) {
  Type({"70", "1.5q"});
  RunPair(pc, calculator);
  EXPECT_EQ(Value(Property::DB), 70.0f);
  EXPECT_EQ(Value(Property::WB), 32.0f);
  EXPECT_TRUE(keys.empty());
}

TEST_F(RunCommand, LettersOnlyEnterZero) {
  Type({"40", "", "abc"});
  RunPair(pc, calculator);
  EXPECT_EQ(Value(Property::RH), 0.0f);
  EXPECT_EQ(Value(Property::PV), 0.0f) << "dry air";
}

TEST_F(RunCommand, NegativeDewPointFitShowsZero) {
  Type({"40", "", "5"});
  RunPair(pc, calculator);
  EXPECT_EQ(Value(Property::RH), 5.0f);
  EXPECT_EQ(Value(Property::DP), 0.0f) << "the dew-point fit goes below 0 and is raised to 0";
}

TEST_F(RunCommand, RangeErrorShowsTheBoundsAndAsksAgain) {
  Type({"80", "", "120"});
  keys.Push(platform::CharKey(' '));  // any key after the message
  Type({"80", "", "50"});
  RunPair(pc, calculator);
  EXPECT_EQ(Value(Property::RH), 50.0f);
  EXPECT_EQ(Row(20), "") << "the message row is cleared again";
}

// A number no 32-bit value holds is refused as it is typed and the field asked for
// again: nothing clamped or infinite is stored.
TEST_F(RunCommand, ANumberBeyondTheFloatRangeIsRefusedAndTheFieldAskedAgain) {
  for (const char* typed : {"1e80", "-4e38", "1e99999"}) {
    keys.DiscardTypedAhead();
    Type({"", "", "", "", "", "", "99999999", typed});
    std::string shown;
    try {
      EnterPair(pc, calculator);  // runs out of keys at the message's key wait
    } catch (const platform::EndOfInput&) {
      shown = Row(20);
    }
    EXPECT_EQ(shown, "        [ RANGE ERROR ] -3.4E+38 to 3.4E+38, Press any key to continue..") << typed;
    EXPECT_NE(Value(Property::PS), std::numeric_limits<float>::max()) << typed;
  }
  keys.DiscardTypedAhead();
  Type({"1e80"});
  keys.Push(platform::CharKey(' '));
  Type({"80", "", "50"});  // the same field, DB, again
  RunPair(pc, calculator);
  EXPECT_EQ(Value(Property::DB), 80.0f);
  EXPECT_EQ(Value(Property::RH), 50.0f);
  EXPECT_EQ(calculator.given.first, 1);
  EXPECT_EQ(Row(20), "");
}

TEST_F(RunCommand, RefusedPairsShowTheirMessageAndAskAgain) {
  struct Case {
    std::initializer_list<const char*> fields;
    const char* message;
    int column;
  };
  const Case cases[] = {
      {{"", "", "", "50", "0.01"}, "INFEASIBLE PAIR : no unique solution", 20},
      {{"", "60", "50"}, "not possible to find remaining properties starting with these two", 9},
      {{"", "60", "", "", "", "", "", "", "1000"}, "NOT SET UP YET", 32},
      {{"80", "", "", "", "", "", "", "0.5"}, "INFEASIBLE PAIR : no unique solution", 20},
  };
  for (const Case& c : cases) {
    keys.DiscardTypedAhead();
    Type(c.fields);
    std::string shown;
    try {
      EnterPair(pc, calculator);  // runs out of keys at the message's key wait
    } catch (const platform::EndOfInput&) {
      shown = Row(20);
    }
    EXPECT_EQ(shown, std::string(static_cast<std::size_t>(c.column - 1), ' ') + c.message) << c.message;
  }
}

TEST_F(RunCommand, AnUnsolvablePairBringsBackTheStateFromBefore) {
  const engine::EngineState before = calculator.engine;
  calculator.engine.patm = 0;  // AtmP takes any value; no air state exists at 0 psia
  Type({"", "", "50", "", "0.01"});
  keys.Push(platform::CharKey(' '));
  RunPair(pc, calculator);
  EXPECT_EQ(calculator.engine.v, before.v);
  EXPECT_TRUE(keys.empty());
}

}  // namespace
}  // namespace hygromap::shell
