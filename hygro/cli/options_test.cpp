#include "hygro/cli/options.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace hygro::cli {
namespace {

using libhygromap::Engine;
using libhygromap::Units;

std::variant<Options, UsageError> Parse(std::initializer_list<std::string_view> args) { return ParseOptions(args); }

Options Parsed(std::initializer_list<std::string_view> args) {
  const auto result = Parse(args);
  if (const auto* error = std::get_if<UsageError>(&result)) ADD_FAILURE() << error->message;
  return std::get_if<Options>(&result) ? std::get<Options>(result) : Options{};
}

TEST(Options, OneStateWithItsDefaults) {
  const Options o = Parsed({"DB=75", "WB=65"});
  EXPECT_EQ(o.action, Action::State);
  EXPECT_EQ(o.engine, Engine::Ashrae);
  EXPECT_EQ(o.units, Units::English);
  EXPECT_EQ(o.format, Format::Table);
  EXPECT_TRUE(std::isnan(o.patm)) << "the engine's own 1 atm";
  ASSERT_EQ(o.givens.size(), 2u);
  EXPECT_EQ(o.givens[1].name, "WB");
  EXPECT_EQ(o.givens[1].value, "65");
}

// The legacy engines: kPa with --si through the calculator's factor, whichever comes
// first; an altitude gives the AtmP box's pressure, psi or kPa, as if typed. The modern
// engine takes the pressure as typed and the Handbook's standard atmosphere (ch. 1,
// Table 1: 1500 m is 84.556 kPa).
TEST(Options, PressureInTheUnitsTyped) {
  EXPECT_EQ(Parsed({"--engine", "calculator", "--patm", "12", "DB=75", "WB=65"}).patm, 12.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(Parsed({"--patm=101.325", "--si", "--engine=calculator", "DB=25", "WB=20"}).patm),
                  101325.0f / 6896.552f);
  EXPECT_EQ(Parsed({"--engine", "calculator", "--altitude", "0", "DB=75", "WB=65"}).patm, 14.696f);
  EXPECT_EQ(Parsed({"--engine", "calculator", "--altitude", "2000", "DB=75", "WB=65"}).patm, 11.529f);
  EXPECT_EQ(Parsed({"--engine", "calculator", "--si", "--altitude", "1000", "DB=25", "WB=20"}).patm,
            Parsed({"--engine", "calculator", "--si", "--patm", "89.874", "DB=25", "WB=20"}).patm);
  EXPECT_EQ(Parsed({"--engine", "chart", "--patm", "12", "TDB=75", "TWB=65"}).patm, 12.0f);
  EXPECT_EQ(Parsed({"--patm=101.325", "--si", "DB=25", "WB=20"}).patm, 101.325);
  EXPECT_NEAR(Parsed({"--si", "--altitude", "1500", "DB=25", "WB=20"}).patm, 84.556, 5e-4);
  EXPECT_NEAR(Parsed({"--altitude", "1500", "DB=75", "WB=65"}).patm, 84.556 / 6.894757, 1e-4);
}

// A pressure that no atmosphere has is refused as typed, with the bounds in its units.
TEST(Options, ImplausiblePressuresNameTheOptionAndTheBounds) {
  const auto message = [](std::initializer_list<std::string_view> args) {
    const auto result = Parse(args);
    return std::holds_alternative<UsageError>(result) ? std::get<UsageError>(result).message : "";
  };
  EXPECT_EQ(message({"--engine", "calculator", "--patm", "0", "DB=75", "WB=65"}),
            "--patm 0: the atmospheric pressure must be from 3.5 to 30 psia, as some atmosphere has");
  EXPECT_EQ(message({"--engine", "calculator", "--si", "--patm=250", "DB=25", "WB=20"}),
            "--patm 250: the atmospheric pressure must be from 24.138 to 206.897 kPa, as some atmosphere has");
  EXPECT_EQ(message({"--patm", "0", "DB=75", "WB=65"}),
            "--patm 0: the atmospheric pressure must be from 0.725189 to 290.075 psia, the range of the ashrae engine");
  EXPECT_EQ(message({"--si", "--patm=2500", "DB=25", "WB=20"}),
            "--patm 2500: the atmospheric pressure must be from 5 to 2000 kPa, the range of the ashrae engine");
  EXPECT_EQ(message({"--engine", "calculator", "--altitude", "12000", "DB=75", "WB=65"}),
            "--altitude 12000 gives 2.797 psi: the atmospheric pressure must be from 3.5 to 30 psia, as some "
            "atmosphere has");
}

TEST(Options, BatchChartAndTheirArguments) {
  const Options batch = Parsed({"--batch", "in.csv", "--jobs", "3"});
  EXPECT_EQ(batch.action, Action::Batch);
  EXPECT_EQ(batch.batchInput, "in.csv");
  EXPECT_EQ(batch.jobs, 3u);
  EXPECT_EQ(Parsed({"--batch", "--si"}).batchInput, "-");
  EXPECT_EQ(Parsed({"--batch", "-"}).batchInput, "-");
  EXPECT_EQ(Parsed({"--batch", "--given", "wb,DB"}).givenColumns, (std::vector<std::string>{"wb", "DB"}));
  EXPECT_EQ(Parsed({"--given=TDB,RH", "--engine", "chart", "--batch"}).givenColumns.size(), 2u)
      << "names checked against the engine chosen after them";
  EXPECT_EQ(Parsed({"screen", "--png", "-", "DB=25", "WB=20"}).png, "-");

  const Options si = Parsed({"screen", "--png", "c.png", "--scale", "2", "DB=25", "WB=20"});
  EXPECT_EQ(si.action, Action::Screen);
  EXPECT_EQ(si.units, Units::SI) << "the SI chart takes SI values";
  EXPECT_EQ(si.engine, Engine::Calculator);
  EXPECT_EQ(si.scale, 2);
  const Options english = Parsed({"screen", "--english", "--png", "c.png", "TDB=75", "TWB=65", "TDB=90", "RH=0.2"});
  EXPECT_EQ(english.engine, Engine::Chart);
  EXPECT_EQ(english.givens.size(), 4u);
  EXPECT_EQ(Parsed({"screen", "--english", "--png", "c.png"}).givens.size(), 0u);
}

TEST(Options, UsageErrors) {
  const std::initializer_list<std::string_view> bad[] = {
      {"DB=75"},
      {"DB=75", "WB=65", "RH=50"},
      {"--frobnicate", "DB=75", "WB=65"},
      {"--patm"},
      {"--patm", "x", "DB=75", "WB=65"},
      {"--patm", "12", "--altitude", "100", "DB=75", "WB=65"},
      {"--altitude", "50000", "DB=75", "WB=65"},
      {"--engine", "steam", "DB=75", "WB=65"},
      {"--engine", "chart", "--si", "TDB=75", "TWB=65"},
      {"--format", "xml", "DB=75", "WB=65"},
      {"--batch", "--format", "json"},
      {"--batch", "-", "DB=75"},
      {"--jobs", "0", "--batch"},
      {"-x", "DB=75", "WB=65"},
      {"75", "65"},
      {"--png", "c.png", "DB=75", "WB=65"},
      {"screen", "DB=25", "WB=20"},
      {"screen", "--png", "c.png", "--scale", "0", "DB=25", "WB=20"},
      {"screen", "--png", "c.png", "DB=25"},
      {"screen", "--english", "--png", "c.png", "TDB=75"},
      {"screen", "--english", "--png", "c.png", "TDB=1", "TWB=1", "TDB=1", "TWB=1", "TDB=1", "TWB=1", "TDB=1", "TWB=1",
       "TDB=1", "TWB=1", "TDB=1", "TWB=1"},
      {"--patm", "0", "DB=75", "WB=65"},
      {"--patm", "-5", "DB=75", "WB=65"},
      {"--engine", "calculator", "--si", "--patm", "20", "DB=25", "WB=20"},
      {"--engine", "calculator", "--altitude", "12000", "DB=75", "WB=65"},
      {"--si", "--patm", "4", "DB=25", "WB=20"},
      {"--engine", "chart", "--patm", "31", "TDB=75", "TWB=65"},
      {"--batch", "--patm", "0"},
      {"screen", "--png", "c.png", "--patm", "0", "DB=25", "WB=20"},
      {"--batch", "--given", "DB"},
      {"--batch", "--given", "DB,RH,WB"},
      {"--batch", "--given", ",RH"},
      {"--batch", "--given", "DB,XX"},
      {"--batch", "--given", "DB,db"},
      {"--batch", "--given", "DB,RH", "--engine", "chart"},
      {"--given", "DB,WB", "DB=75", "WB=65"},
      {"screen", "--png", "c.png", "--given", "DB,WB", "DB=25", "WB=20"},
  };
  for (const auto& args : bad) {
    std::string line;
    for (std::string_view a : args) line += std::string(a) + " ";
    EXPECT_TRUE(std::holds_alternative<UsageError>(ParseOptions(args))) << line;
  }
}

// --help names every property of every engine with its unit, and the altitude formulas.
TEST(Options, HelpListsBothEnginesAndTheFormula) {
  EXPECT_EQ(Parsed({"--help"}).action, Action::Help);
  EXPECT_EQ(Parsed({"--version"}).action, Action::Version);
  const std::string help = HelpText();
  for (std::string_view name : {"    DB ", "    PV ", "    TDB ", "    VOL ", "    RHO ", "    VPD ", "kJ/kg dry air",
                                "psia", "enhancement factor"})
    EXPECT_NE(help.find(name), std::string::npos) << name;
  for (std::string_view formula : {"p = 14.696 (1 - 2.25577E-5 z)^5.2559 psi", "p = 101.325 (1 - 2.25577E-5 z)^5.2559 kPa"})
    EXPECT_NE(help.find(formula), std::string::npos) << formula;
  EXPECT_NE(help.find("the\n                         calculator's wet bulb ignores it (see below)"), std::string::npos)
      << "at --altitude";
  EXPECT_NE(help.find("  The calculator's wet bulb ignores the pressure: for every pair without WB it comes from\n"
                      "  a fit of DB and DP at 1 atm,"),
            std::string::npos)
      << help;
  EXPECT_EQ(VersionText().rfind("hygro 3.", 0), 0u);
}

}  // namespace
}  // namespace hygro::cli
