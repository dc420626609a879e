#include "chart/engine/driver.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "chart/engine/engine_test_support.hpp"

namespace chart::engine {
namespace {

using namespace prop;
using test_support::GivenRecord;
using test_support::kSeaLevel;
using test_support::LineLog;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

std::vector<std::string> ErrrepLines(std::int16_t IERR, std::int16_t IROUT) {
  LineLog log;
  ERRREP(IERR, IROUT, log.Sink());
  return log.lines;
}

// PSICAL with messages on, returning the record-file lines.
struct PsicalRun {
  PropertyRecord record;
  PsicalResult result;
  std::vector<std::string> fileLines;
};

PsicalRun RunPsical(PropertyRecord record) {
  LineLog file;
  const PsicalResult result = PSICAL(record, 1, 0, {file.Sink(), {}});
  return {record, result, file.lines};
}

std::set<int> KnownSet(const PropertyRecord& record) {
  std::set<int> known;
  for (int i = 1; i <= kCount; ++i)
    if (record.Known(i)) known.insert(i);
  return known;
}

// ---- ERRREP -----------------------------------------------------------------------

// Each status code's text as the driver's failure table quotes it (its own leading blank),
// written as a free-format record: one blank before it.
TEST(Errrep, StatusTexts) {
  struct Case {
    std::int16_t code;
    const char* text;
  };
  const Case cases[] = {
      {30, " ALL THE VARIABLES COULD NOT BE CALCULATED."},
      {31, " IN ISTAT, GIVE EITHER 1'S OR 0'S."},
      {32, " NUMBER OF 1'S IN ISTAT MUST BE 3, WHEN STARTING"},
      {33, " ATMOSPHERIC PRESSURE IS NOT GIVEN."},
      {34, " T AND ITS P ARE GIVEN. NEEDS MORE DATA."},
      {35, " CAN'T CALCULATE THIS SET. CHANGE VARIABLES."},
      {36, " T LESS THAN 0 DEG.R. MEANINGLESS DATA."},
      {37, " TDRY/TWET/TDEW ARE OF WRONG RELATIVE MAGNITUDES."},
      {38, " RH IS NOT BETWEEN ZERO AND ONE."},
      {39, " NEGATIVE VALUE(S) GIVEN AS  STARTER(S)."},
      {40, " PARTIAL PRES. OF WATER IS ABOVE ATMOSPHERIC."},
  };
  for (const Case& c : cases) EXPECT_THAT(ErrrepLines(c.code, 5), ElementsAre(std::string(" ") + c.text)) << c.code;
}

TEST(Errrep, RoutineLines) {
  EXPECT_THAT(ErrrepLines(0, 0), ElementsAre(" NO ERROR DETECTED."));
  EXPECT_THAT(ErrrepLines(5, 0),
              ElementsAre(" ROUTINE TDRY1  HAS 0 DIVIDE OR LOG ARGUMENT ERROR."));
  EXPECT_THAT(ErrrepLines(-11, 0),
              ElementsAre(" ROUTINE TWETCL DID NOT CONVERGE IN 100 ITERATIONS."));
  EXPECT_THAT(ErrrepLines(-2, 3),
              ElementsAre(" ROUTINE TRAN   DID NOT CONVERGE IN 100 ITERATIONS."));
  EXPECT_THAT(ErrrepLines(5, 3),
              ElementsAre(" CALLING FROM TDRY1  : ERROR IN RATIO1",
                          " ROUTINE RATIO1 HAS 0 DIVIDE OR LOG ARGUMENT ERROR."));
  EXPECT_THAT(ErrrepLines(12, 1),
              ElementsAre(" CALLING FROM TDEW1  : ERROR IN PSICAL",
                          " ROUTINE PSICAL HAS 0 DIVIDE OR LOG ARGUMENT ERROR."));
  EXPECT_THAT(ErrrepLines(16, 4),
              ElementsAre(" CALLING FROM PVCAL1 : ERROR IN RATIO2",
                          " ROUTINE RATIO2 HAS 0 DIVIDE OR LOG ARGUMENT ERROR."));
  // Only an inner code: its line alone.
  EXPECT_THAT(ErrrepLines(0, 1),
              ElementsAre(" ROUTINE PSICAL HAS 0 DIVIDE OR LOG ARGUMENT ERROR."));
  EXPECT_THAT(ErrrepLines(0, -13),
              ElementsAre(" ROUTINE TDEW2  DID NOT CONVERGE IN 100 ITERATIONS."));
  EXPECT_THAT(ErrrepLines(7, -2),
              ElementsAre(" CALLING FROM TDRY3  : ERROR IN TRAN  ",
                          " ROUTINE TRAN   DID NOT CONVERGE IN 100 ITERATIONS."));
}

TEST(Errrep, EveryRoutineNameInItsSixColumns) {
  const char* names[] = {"PSICAL", "TRAN  ", "RATIO1", "RATIO2", "TDRY1 ", "TDRY2 ",
                         "TDRY3 ", "TDRY4 ", "TDRY5 ", "TDRY6 ", "TWETCL", "TDEW1 ",
                         "TDEW2 ", "TDEW3 ", "TDEW4 ", "PVCAL1", "PVCAL2", "PVCAL3",
                         "ENTALP", "HUMCAL", "VSACAL", "RHPVPS"};
  for (std::int16_t k = 1; k <= kRoutineCount; ++k) {
    const std::string name = names[k - 1];
    EXPECT_THAT(ErrrepLines(k, 0),
                ElementsAre(" ROUTINE " + name + " HAS 0 DIVIDE OR LOG ARGUMENT ERROR."));
    EXPECT_THAT(ErrrepLines(static_cast<std::int16_t>(-k), 0),
                ElementsAre(" ROUTINE " + name + " DID NOT CONVERGE IN 100 ITERATIONS."));
  }
}

TEST(IterationLine, Layout) {
  EXPECT_EQ(IterationLine({2, 5}), " SUBROUTINE WITH SEQ.NO= 2 ITERATED   5 TIMES.");
  EXPECT_EQ(IterationLine({11, 101}), " SUBROUTINE WITH SEQ.NO=11 ITERATED 101 TIMES.");
}

// ---- Validation ---------------------------------------------------------------------

struct ValidationCase {
  const char* name;
  PropertyRecord record;
  std::int16_t IERR;
};

PropertyRecord WithFlag(PropertyRecord record, int index, std::int16_t flag) {
  record.ISTAT(index) = flag;
  return record;
}

class Validation : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(Validation, RefusesBeforeTheFirstPass) {
  const ValidationCase& c = GetParam();
  PsicalRun run = RunPsical(c.record);
  EXPECT_EQ(run.result.IERR, c.IERR);
  EXPECT_EQ(run.result.NPASS, 0);
  EXPECT_EQ(run.fileLines, ErrrepLines(c.IERR, 0));
  EXPECT_EQ(KnownSet(run.record), KnownSet(c.record)) << "nothing computed";
}

INSTANTIATE_TEST_SUITE_P(
    StatusCodes, Validation,
    ::testing::Values(
        ValidationCase{"FlagTwo", WithFlag(GivenRecord({{TDB, 70.0f}, {TWB, 60.0f}}), RH, 2), 31},
        ValidationCase{"SameVariableTwice", GivenRecord({{TDB, 70.0f}}), 32},
        ValidationCase{"FourGiven", GivenRecord({{TDB, 70.0f}, {TWB, 60.0f}, {RH, 0.5f}}), 32},
        ValidationCase{"NoPressure",
                       WithFlag(GivenRecord({{TDB, 70.0f}, {TWB, 60.0f}, {RH, 0.5f}}), P, kMissing),
                       33},
        ValidationCase{"DryBulbAndItsPressure", GivenRecord({{TDB, 70.0f}, {PSDB, 0.36f}}), 34},
        ValidationCase{"WetBulbAndItsPressure", GivenRecord({{TWB, 60.0f}, {PSWB, 0.25f}}), 34},
        ValidationCase{"DewPointAndItsPressure", GivenRecord({{TDP, 50.0f}, {PV, 0.18f}}), 34},
        ValidationCase{"DewPointAndHumidity", GivenRecord({{TDP, 50.0f}, {W, 0.008f}}), 35},
        ValidationCase{"VapourPressureAndHumidity", GivenRecord({{PV, 0.18f}, {W, 0.008f}}), 35},
        ValidationCase{"BelowAbsoluteZero", GivenRecord({{TDB, -500.0f}, {RH, 0.5f}}), 36},
        // The temperature test comes before the flag tests.
        ValidationCase{"BelowAbsoluteZeroWithBadFlags", GivenRecord({{TDB, -500.0f}}), 36},
        ValidationCase{"AtAbsoluteZero", GivenRecord({{TWB, -459.69f}, {H, 10.0f}}), 36},
        ValidationCase{"WetAboveDry", GivenRecord({{TDB, 60.0f}, {TWB, 60.5f}}), 37},
        ValidationCase{"DewAboveDry", GivenRecord({{TDB, 60.0f}, {TDP, 61.0f}}), 37},
        ValidationCase{"DewAboveWet", GivenRecord({{TWB, 60.0f}, {TDP, 61.0f}}), 37},
        ValidationCase{"HumidityOne", GivenRecord({{TDB, 70.0f}, {RH, 1.0f}}), 38},
        ValidationCase{"HumidityZero", GivenRecord({{TDB, 70.0f}, {RH, 0.0f}}), 38},
        ValidationCase{"HumidityPercent", GivenRecord({{TDB, 70.0f}, {RH, 50.0f}}), 38},
        ValidationCase{"NegativeEnthalpy", GivenRecord({{TDB, 70.0f}, {H, -0.1f}}), 39},
        ValidationCase{"NegativeHumidityRatio", GivenRecord({{TDB, 70.0f}, {W, -0.001f}}), 39},
        ValidationCase{"NegativeVolume", GivenRecord({{TDB, 70.0f}, {VOL, -13.0f}}), 39},
        ValidationCase{"VapourAtAtmospheric", GivenRecord({{TDB, 70.0f}, {PV, kSeaLevel}}), 40},
        ValidationCase{"VapourZero", GivenRecord({{TDB, 70.0f}, {PV, 0.0f}}), 40},
        ValidationCase{"WetBulbSaturationAbove", GivenRecord({{TDB, 70.0f}, {PSWB, 15.0f}}), 40}),
    test_support::CaseName());

TEST(Validation, BoundaryValuesPass) {
  // Equal bulbs pass validation; the calculation then stops in PVCAL1 (saturated air
  // cannot be entered as equal dry and wet bulb).
  PsicalRun equal = RunPsical(GivenRecord({{TDB, 70.0f}, {TWB, 70.0f}}));
  EXPECT_EQ(equal.result.IERR, 16);
  EXPECT_EQ(equal.result.NPASS, 1);
  EXPECT_THAT(equal.fileLines, ElementsAre(" ROUTINE PVCAL1 HAS 0 DIVIDE OR LOG ARGUMENT ERROR."));
  // What survives: the saturation pressures of the first step, temperatures back in F.
  EXPECT_EQ(KnownSet(equal.record), (std::set<int>{TDB, TWB, PSDB, PSWB, P}));
  EXPECT_EQ(equal.record.V(TDB), 70.0f);

  // Enthalpy 0.0 is no negative starter.
  EXPECT_EQ(RunPsical(GivenRecord({{TDB, 70.0f}, {H, 0.0f}})).result.IERR, 14);
  // A saturation pressure at the dry bulb above P is not refused.
  EXPECT_NE(RunPsical(GivenRecord({{TWB, 60.0f}, {PSDB, 20.0f}})).result.IERR, 40);
}

// ---- Messages and iteration report -----------------------------------------------

TEST(Messages, RecordFileFirstThenScreen) {
  std::vector<std::string> order;
  const auto tagged = [&order](std::string tag) {
    return LineSink(
        [&order, tag](std::string_view line) { order.push_back(tag + std::string(line)); });
  };
  PropertyRecord record = GivenRecord({{TDB, 70.0f}, {TWB, 70.0f}});
  PSICAL(record, 1, 0, {tagged("file:"), tagged("screen:")});
  EXPECT_THAT(order, ElementsAre("file: ROUTINE PVCAL1 HAS 0 DIVIDE OR LOG ARGUMENT ERROR.",
                                 "screen: ROUTINE PVCAL1 HAS 0 DIVIDE OR LOG ARGUMENT ERROR."));
}

TEST(Messages, NothingWrittenWhenNotAsked) {
  LineLog file, screen;
  PropertyRecord record = GivenRecord({{TDB, 70.0f}, {TWB, 70.0f}});
  PSICAL(record, 0, 0, {file.Sink(), screen.Sink()});
  EXPECT_THAT(file.lines, IsEmpty());
  EXPECT_THAT(screen.lines, IsEmpty());
}

TEST(Messages, NoneOnSuccess) {
  LineLog file;
  PropertyRecord record = GivenRecord({{TDB, 70.0f}, {TWB, 60.0f}});
  PSICAL(record, 1, 0, {file.Sink(), file.Sink()});
  EXPECT_THAT(file.lines, IsEmpty());
}

TEST(IterationReport, ScreenFirstThenFileForNonzeroSlots) {
  std::vector<std::string> order;
  const auto tagged = [&order](std::string tag) {
    return LineSink(
        [&order, tag](std::string_view line) { order.push_back(tag + std::string(line)); });
  };
  // Volume and relative humidity: TDRY3, TRAN and TWETCL iterate.
  PropertyRecord record = GivenRecord({{VOL, 13.539698f}, {RH, 0.55991f}});
  const PsicalResult result = PSICAL(record, 0, 1, {tagged("file:"), tagged("screen:")});
  ASSERT_EQ(result.IERR, 0);
  std::vector<std::string> expected;
  for (const IterationSlot& slot : result.ITER) {
    if (slot.count == 0) continue;
    expected.push_back("screen:" + IterationLine(slot));
    expected.push_back("file:" + IterationLine(slot));
  }
  EXPECT_EQ(expected.size(), 6u);
  EXPECT_THAT(order, ElementsAreArray(expected));
}

TEST(IterationReport, AlsoAfterAFailure) {
  std::vector<std::string> order;
  const auto tagged = [&order](std::string tag) {
    return LineSink(
        [&order, tag](std::string_view line) { order.push_back(tag + std::string(line)); });
  };
  // Volume 0: TDRY3's first step lands on 0 R (F = T, FP = 1) and the second step cannot
  // form the saturation pressure there. Its one counted step is reported all the same.
  PropertyRecord record = GivenRecord({{VOL, 0.0f}, {RH, 0.5f}});
  PSICAL(record, 1, 1, {tagged("file:"), tagged("screen:")});
  EXPECT_THAT(order, ElementsAre("file: CALLING FROM TDRY3  : ERROR IN PSICAL",
                                 "file: ROUTINE PSICAL HAS 0 DIVIDE OR LOG ARGUMENT ERROR.",
                                 "screen: CALLING FROM TDRY3  : ERROR IN PSICAL",
                                 "screen: ROUTINE PSICAL HAS 0 DIVIDE OR LOG ARGUMENT ERROR.",
                                 "screen: SUBROUTINE WITH SEQ.NO= 7 ITERATED   1 TIMES.",
                                 "file: SUBROUTINE WITH SEQ.NO= 7 ITERATED   1 TIMES."));
}

// ---- Passes and call sequences --------------------------------------------------

TEST(Psical, DryBulb70WetBulb60) {
  LineLog file;
  PropertyRecord record = GivenRecord({{TDB, 70.0f}, {TWB, 60.0f}});
  const PsicalResult result = PSICAL(record, 1, 0, {file.Sink(), {}});
  EXPECT_EQ(result.NPASS, 2);
  EXPECT_EQ(result.IERR, 0);
  EXPECT_THAT(file.lines, IsEmpty());
  for (int i = 1; i <= kCount; ++i) EXPECT_TRUE(record.Known(i)) << i;
  EXPECT_EQ(record.V(TDB), 70.0f);
  EXPECT_EQ(record.V(TWB), 60.0f);
  EXPECT_GT(record.V(TDP), 50.0f);
  EXPECT_LT(record.V(TDP), 60.0f);
  EXPECT_GT(record.V(RH), 0.5f);
  EXPECT_LT(record.V(RH), 0.6f);
  // Hand calculation of the same state (see the relations' tests).
  EXPECT_NEAR(record.V(TDP), 53.5858, 0.001);
  EXPECT_NEAR(record.V(W), 0.0087129, 1e-7);
  EXPECT_NEAR(record.V(H), 26.35701, 1e-4);
  EXPECT_NEAR(record.V(VOL), 13.53970, 1e-4);
}

TEST(Psical, DryBulb80Humidity90Converges) {
  PropertyRecord record = GivenRecord({{TDB, 80.0f}, {RH, 0.9f}});
  const PsicalResult result = PSICAL(record, 0, 0);
  EXPECT_EQ(result.IERR, 0);
  EXPECT_EQ(result.NPASS, 3);
  EXPECT_GT(record.V(TWB), record.V(TDP));
  EXPECT_LT(record.V(TWB), 80.0f);
}

// The values known after each pass, for the given pair.
struct SequenceCase {
  const char* name;
  PropertyRecord given;
  std::vector<std::set<int>> knownAfterPass;
  std::set<int> iteratedSlots;
};

class CallSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(CallSequence, PassByPass) {
  const SequenceCase& c = GetParam();
  PropertyRecord record = c.given;
  for (int i : {TDB, TWB, TDP})
    if (record.Known(i)) record.V(i) = test_support::Rankine(record.V(i));
  IterationTable ITER = FreshIterationTable();
  for (std::size_t pass = 0; pass < c.knownAfterPass.size(); ++pass) {
    RoutineCodes codes;
    ASSERT_TRUE(RunPass(record, codes, ITER)) << "pass " << pass + 1;
    EXPECT_EQ(codes.ICHG, 1);
    EXPECT_EQ(KnownSet(record), c.knownAfterPass[pass]) << "after pass " << pass + 1;
  }
  std::set<int> iterated;
  for (int slot = 0; slot < static_cast<int>(ITER.size()); ++slot)
    if (ITER[static_cast<std::size_t>(slot)].count != 0) iterated.insert(slot);
  EXPECT_EQ(iterated, c.iteratedSlots);

  PropertyRecord whole = c.given;
  EXPECT_EQ(PSICAL(whole, 0, 0).NPASS, static_cast<std::int16_t>(c.knownAfterPass.size()));
}

const std::set<int> kAll{TDB, TWB, TDP, PSDB, PSWB, PV, H, W, VOL, RH, P};

INSTANTIATE_TEST_SUITE_P(
    ExamplePairs, CallSequence,
    ::testing::Values(
        // PSATCL for 4 and 5, PVCAL1, HUMCAL, VSACAL, RHPVPS 1 | TRAN for 3, ENTALP.
        SequenceCase{"DryBulbWetBulb",
                     GivenRecord({{TDB, 70.0f}, {TWB, 60.0f}}),
                     {{TDB, TWB, PSDB, PSWB, PV, W, VOL, RH, P}, kAll},
                     {iter_slot::TRAN}},
        // PSATCL for 5, TDEW1 | PSATCL for 6, TDRY4, HUMCAL, VSACAL | PSATCL for 4, RHPVPS 1.
        SequenceCase{"WetBulbEnthalpy",
                     GivenRecord({{TWB, 60.0f}, {H, 26.357f}}),
                     {{TWB, PSWB, TDP, H, P}, {TWB, PSWB, TDP, H, P, PV, TDB, W, VOL}, kAll},
                     {iter_slot::TDEW1}},
        // TDEW2 | PSATCL for 6, TDRY6, TWETCL, HUMCAL | PSATCL for 4 and 5, RHPVPS 1.
        SequenceCase{"EnthalpyVolume",
                     GivenRecord({{H, 26.357f}, {VOL, 13.5397f}}),
                     {{TDP, H, VOL, P}, {TDP, H, VOL, P, PV, TDB, TWB, W}, kAll},
                     {iter_slot::TDEW2, iter_slot::TWETCL}},
        // TDRY3, PVCAL3, HUMCAL, RHPVPS 2 | TRAN for 3, TWETCL, ENTALP | PSATCL for 5.
        SequenceCase{
            "VolumeHumidity",
            GivenRecord({{VOL, 13.5397f}, {RH, 0.5599f}}),
            {{TDB, PV, W, PSDB, VOL, RH, P}, {TDB, PV, W, PSDB, VOL, RH, P, TDP, TWB, H}, kAll},
            {iter_slot::TRAN, iter_slot::TDRY3, iter_slot::TWETCL}},
        // PVCAL2, RHPVPS 2 | TRAN for 1 and 3, TWETCL, ENTALP, VSACAL | PSATCL for 5.
        SequenceCase{"HumidityRatioHumidity",
                     GivenRecord({{W, 0.0087129f}, {RH, 0.5599f}}),
                     {{PV, PSDB, W, RH, P}, {PV, PSDB, W, RH, P, TDB, TDP, TWB, H, VOL}, kAll},
                     {iter_slot::TRAN, iter_slot::TWETCL}}),
    test_support::CaseName());

TEST(Psical, TranSlotSumsItsCalls) {
  // Humidity ratio and relative humidity: TRAN runs for the dry bulb and the dew point.
  PropertyRecord record = GivenRecord({{W, 0.0087129f}, {RH, 0.5599f}});
  const PsicalResult result = PSICAL(record, 0, 0);
  ASSERT_EQ(result.IERR, 0);
  Real T;
  std::int16_t forDryBulb = 0, forDewPoint = 0;
  ASSERT_EQ(TRAN(record.V(PSDB), T, forDryBulb), 0);
  ASSERT_EQ(TRAN(record.V(PV), T, forDewPoint), 0);
  EXPECT_EQ(result.ITER[iter_slot::TRAN].count, forDryBulb + forDewPoint);
  EXPECT_GT(forDryBulb, 0);
  EXPECT_GT(forDewPoint, 0);
}

TEST(RunPass, NothingApplicableStoresNothing) {
  // Enthalpy alone: no routine applies, the condition PSICAL reports as code 30.
  PropertyRecord record;
  record.Set(H, 26.0f);
  record.Set(P, kSeaLevel);
  RoutineCodes codes;
  IterationTable ITER = FreshIterationTable();
  EXPECT_TRUE(RunPass(record, codes, ITER));
  EXPECT_EQ(codes.ICHG, 0);
  EXPECT_EQ(KnownSet(record), (std::set<int>{H, P}));
}

TEST(Psical, FreshIterationTable) {
  const IterationTable table = FreshIterationTable();
  const std::int16_t sequences[] = {2, 5, 7, 11, 12, 13, 14, 15};
  for (std::size_t slot = 0; slot < table.size(); ++slot) {
    EXPECT_EQ(table[slot].sequence, sequences[slot]);
    EXPECT_EQ(table[slot].count, 0);
  }
}

// ---- Failures of the routines, through the driver ---------------------------------

float SaturatedAt(float fahrenheitValue) {
  Real PS;
  if (PSATCL(test_support::Rankine(fahrenheitValue), PS) != 0)
    ADD_FAILURE() << "no saturation pressure at " << fahrenheitValue << " F";
  return PS.F32();
}

struct FailureCase {
  const char* name;
  PropertyRecord given;
  std::int16_t IERR, IROUT;
  std::vector<std::string> lines;
};

class RoutineFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RoutineFailure, EndsWithItsMessages) {
  const FailureCase& c = GetParam();
  PsicalRun run = RunPsical(c.given);
  EXPECT_EQ(run.result.IERR, c.IERR);
  EXPECT_EQ(run.result.IROUT, c.IROUT);
  EXPECT_EQ(run.fileLines, c.lines);
  EXPECT_LT(KnownSet(run.record).size(), static_cast<std::size_t>(kCount));
  for (int i = 1; i <= kCount; ++i) {
    if (run.record.Known(i)) {
      EXPECT_TRUE(std::isfinite(run.record.V(i))) << i;
    }
    if (c.given.Known(i)) {
      EXPECT_EQ(run.record.V(i), c.given.V(i)) << "given value " << i << " unchanged";
    }
  }
}

const std::string kDivide = " HAS 0 DIVIDE OR LOG ARGUMENT ERROR.";

INSTANTIATE_TEST_SUITE_P(
    ThroughPsical, RoutineFailure,
    ::testing::Values(
        // P is the saturation pressure at the wet bulb: the wet-bulb vapour ratio divides by 0.
        FailureCase{"Tdry1",
                    GivenRecord({{TWB, 60.0f}, {RH, 0.5f}}, SaturatedAt(60.0f)),
                    5,
                    3,
                    {" CALLING FROM TDRY1  : ERROR IN RATIO1", " ROUTINE RATIO1" + kDivide}},
        FailureCase{"Tdry2",
                    GivenRecord({{TWB, 60.0f}, {VOL, 13.0f}}, SaturatedAt(60.0f)),
                    6,
                    3,
                    {" CALLING FROM TDRY2  : ERROR IN RATIO1", " ROUTINE RATIO1" + kDivide}},
        FailureCase{"Tdry5",
                    GivenRecord({{TWB, 60.0f}, {PV, 0.1f}}, SaturatedAt(60.0f)),
                    9,
                    3,
                    {" CALLING FROM TDRY5  : ERROR IN RATIO1", " ROUTINE RATIO1" + kDivide}},
        FailureCase{"Tdew1",
                    GivenRecord({{TWB, 60.0f}, {H, 26.0f}}, SaturatedAt(60.0f)),
                    12,
                    3,
                    {" CALLING FROM TDEW1  : ERROR IN RATIO1", " ROUTINE RATIO1" + kDivide}},
        // Volume 0: TDRY3's first step lands on 0 R, refused by the saturation formula.
        FailureCase{"Tdry3",
                    GivenRecord({{VOL, 0.0f}, {RH, 0.5f}}),
                    7,
                    1,
                    {" CALLING FROM TDRY3  : ERROR IN PSICAL", " ROUTINE PSICAL" + kDivide}},
        // Dry bulb 10 R: TDEW3 starts 10 degrees lower, at 0 R.
        FailureCase{"Tdew3",
                    GivenRecord({{TDB, -449.69f}, {H, 10.0f}}),
                    14,
                    1,
                    {" CALLING FROM TDEW3  : ERROR IN PSICAL", " ROUTINE PSICAL" + kDivide}},
        // Humidity ratio 0: PV = 0, so VSACAL divides by 0.
        FailureCase{
            "Vsacal", GivenRecord({{TDB, 70.0f}, {W, 0.0f}}), 21, 0, {" ROUTINE VSACAL" + kDivide}},
        FailureCase{"Pvcal3",
                    GivenRecord({{TDB, 70.0f}, {VOL, 0.0f}}),
                    18,
                    0,
                    {" ROUTINE PVCAL3" + kDivide}},
        FailureCase{"Pvcal1",
                    GivenRecord({{TDB, 70.0f}, {TWB, 70.0f}}),
                    16,
                    0,
                    {" ROUTINE PVCAL1" + kDivide}},
        // Humidity ratio 0 with RH: PSDB = 0 / RH = 0, which TRAN refuses for the dry bulb.
        FailureCase{
            "Tran", GivenRecord({{W, 0.0f}, {RH, 0.5f}}), 2, 0, {" ROUTINE TRAN  " + kDivide}},
        FailureCase{"TranSteps",
                    GivenRecord({{TWB, 60.0f}, {PSDB, 1e-30f}}),
                    -2,
                    0,
                    {" ROUTINE TRAN   DID NOT CONVERGE IN 100 ITERATIONS."}},
        // Vapour pressure with volume 0: TDRY6 gives 0 R, whose saturation pressure the
        // next pass cannot form.
        FailureCase{
            "Psatcl", GivenRecord({{PV, 0.2f}, {VOL, 0.0f}}), 1, 0, {" ROUTINE PSICAL" + kDivide}},
        // A humidity ratio so large that PV rounds to P: TWETCL's vapour ratio divides by 0.
        FailureCase{"Twetcl",
                    GivenRecord({{TDB, 70.0f}, {W, 1e30f}}),
                    11,
                    3,
                    {" CALLING FROM TWETCL : ERROR IN RATIO1", " ROUTINE RATIO1" + kDivide}},
        // (P - PV) x VOL / R overflows the 32-bit range.
        FailureCase{
            "Tdry6", GivenRecord({{PV, 0.2f}, {VOL, 3e38f}}), 10, 0, {" ROUTINE TDRY6 " + kDivide}},
        // TDEW1 settles on a far root after a start that went below 0 R: the inner code
        // that start left still ends the call.
        FailureCase{"Tdew1InnerCodeAfterSuccess",
                    GivenRecord({{TWB, 460.0f}, {H, 0.0f}}),
                    0,
                    1,
                    {" ROUTINE PSICAL" + kDivide}}),
    test_support::CaseName());

// ---- Degrees F and Rankine --------------------------------------------------------

TEST(Psical, WholeDegreesComeBackUnchangedUpTo564F) {
  // A refused set (two flags) still converts the given temperature there and back.
  for (int degrees = -459; degrees <= 564; ++degrees) {
    PropertyRecord record = GivenRecord({{TDB, static_cast<float>(degrees)}});
    PSICAL(record, 0, 0);
    ASSERT_EQ(record.V(TDB), static_cast<float>(degrees)) << degrees;
  }
  // Above 1024 R the 32-bit spacing is 1/8192 and 459.69 no longer cancels exactly.
  PropertyRecord record = GivenRecord({{TDB, 565.0f}});
  PSICAL(record, 0, 0);
  EXPECT_NE(record.V(TDB), 565.0f);
}

TEST(Psical, TenthOfADegreeChangesInItsSixthDigit) {
  PropertyRecord record = GivenRecord({{TDB, 0.1f}});
  PSICAL(record, 0, 0);
  EXPECT_NE(record.V(TDB), 0.1f);
  EXPECT_NEAR(record.V(TDB), 0.1, 1e-5);
}

// ---- Every pair of the ten properties -------------------------------------------

struct ReferenceState {
  const char* name;
  int first, second;
  float firstValue, secondValue;
  double temperatureTolerance;  // degrees F, for the pairs that fix the state well
  double valueRel;              // relative, for the other properties
};

// Pairs that refuse validation.
bool RefusedPair(int a, int b) {
  const std::set<std::pair<int, int>> refused{
      {TDB, PSDB}, {TWB, PSWB}, {TDP, PV}, {TDP, W}, {PV, W}};
  return refused.count({a, b}) != 0;
}

// Wet bulb (or its saturation pressure) with enthalpy: along a wet-bulb line the enthalpy
// hardly changes, so the state is fixed only weakly and lands degrees away.
bool WeakPair(int a, int b) { return (a == TWB || a == PSWB) && b == H; }

class AllPairs : public ::testing::TestWithParam<ReferenceState> {};

TEST_P(AllPairs, RoundTrip) {
  const ReferenceState& s = GetParam();
  PropertyRecord reference = GivenRecord({{s.first, s.firstValue}, {s.second, s.secondValue}});
  ASSERT_EQ(PSICAL(reference, 0, 0).IERR, 0);
  for (int a = 1; a <= 10; ++a) {
    for (int b = a + 1; b <= 10; ++b) {
      SCOPED_TRACE(::testing::Message() << "pair " << a << "," << b);
      PropertyRecord record = GivenRecord({{a, reference.V(a)}, {b, reference.V(b)}});
      const PsicalResult result = PSICAL(record, 0, 0);
      if (RefusedPair(a, b)) {
        EXPECT_EQ(result.IERR, b == a + kSaturationOffset ? 34 : 35);
        EXPECT_EQ(result.NPASS, 0);
        continue;
      }
      ASSERT_EQ(result.IERR, 0);
      EXPECT_GE(result.NPASS, 2);
      EXPECT_LE(result.NPASS, 3);
      EXPECT_EQ(record.V(a), reference.V(a));
      EXPECT_EQ(record.V(b), reference.V(b));
      if (WeakPair(a, b)) continue;
      for (int i = 1; i <= 10; ++i) {
        ASSERT_TRUE(record.Known(i));
        if (i <= TDP)
          EXPECT_NEAR(record.V(i), reference.V(i), s.temperatureTolerance) << i;
        else
          EXPECT_NEAR(record.V(i), reference.V(i), std::abs(reference.V(i)) * s.valueRel) << i;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, AllPairs,
    ::testing::Values(ReferenceState{"Room", TDB, TWB, 70.0f, 60.0f, 0.02, 0.002},
                      ReferenceState{"Humid", TDB, RH, 80.0f, 0.9f, 0.02, 0.002},
                      ReferenceState{"Hot", TDB, TWB, 95.0f, 75.0f, 0.02, 0.002},
                      ReferenceState{"DryHot", TDB, RH, 100.0f, 0.2f, 0.02, 0.002},
                      ReferenceState{"Oven", TDB, RH, 150.0f, 0.3f, 0.02, 0.002},
                      // Near and below freezing the water and ice forms do not meet, and
                      // TDEW4 takes the ice set for the dry bulb too: tenths of a degree,
                      // and pressures within 1 %.
                      ReferenceState{"Freezing", TDB, RH, 32.0f, 0.7f, 0.2, 0.01},
                      ReferenceState{"Frost", TDB, RH, 20.0f, 0.5f, 0.2, 0.01}),
    test_support::CaseName());

}  // namespace
}  // namespace chart::engine
