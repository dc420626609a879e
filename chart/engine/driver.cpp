/*
 * Completes a moist-air state from three given properties. PSICAL validates the record, turns its
 * temperatures from Fahrenheit into Rankine, runs passes until nothing is missing, reports, and
 * turns the temperatures back. A pass fills missing properties in a fixed order, calling a routine
 * once its inputs are known, so a value stored by one stage can feed a later stage or the next
 * pass. The record's ISTAT flags carry the progress, while RoutineCodes shows whether a pass
 * failed or stored anything. ERRREP turns status numbers and signed routine numbers into text.
 */
#include "chart/engine/driver.hpp"

#include <cstdlib>
#include <string>

#include "chart/engine/bulb_solvers.hpp"
#include "chart/engine/dewpoint_solvers.hpp"
#include "chart/engine/relations.hpp"
#include "chart/fortran/fortran_io.hpp"

namespace chart::engine {
namespace {

using namespace prop;

// The order is a contract: a routine's sequence number is its position here counted from 1, so
// code 12 is TDEW1. Shorter names are padded to six characters to keep the messages aligned.
constexpr std::array<std::string_view, kRoutineCount> kRoutineNames{
    "PSICAL", "TRAN  ", "RATIO1", "RATIO2", "TDRY1 ", "TDRY2 ", "TDRY3 ", "TDRY4 ",
    "TDRY5 ", "TDRY6 ", "TWETCL", "TDEW1 ", "TDEW2 ", "TDEW3 ", "TDEW4 ", "PVCAL1",
    "PVCAL2", "PVCAL3", "ENTALP", "HUMCAL", "VSACAL", "RHPVPS"};

// Status texts of codes 30 to 40, each with its own leading blank; ERRREP writes them as
// free-format records, which put one more blank in front.
constexpr std::array<std::string_view, 11> kStatusTexts{
    " ALL THE VARIABLES COULD NOT BE CALCULATED.",
    " IN ISTAT, GIVE EITHER 1'S OR 0'S.",
    " NUMBER OF 1'S IN ISTAT MUST BE 3, WHEN STARTING",
    " ATMOSPHERIC PRESSURE IS NOT GIVEN.",
    " T AND ITS P ARE GIVEN. NEEDS MORE DATA.",
    " CAN'T CALCULATE THIS SET. CHANGE VARIABLES.",
    " T LESS THAN 0 DEG.R. MEANINGLESS DATA.",
    " TDRY/TWET/TDEW ARE OF WRONG RELATIVE MAGNITUDES.",
    " RH IS NOT BETWEEN ZERO AND ONE.",
    " NEGATIVE VALUE(S) GIVEN AS  STARTER(S).",
    " PARTIAL PRES. OF WATER IS ABOVE ATMOSPHERIC."};
// Subtracted from a status code to index kStatusTexts: code 33 gives index 3, the missing
// atmospheric pressure.
constexpr std::int16_t kFirstStatus = status::kIncomplete;

// The three temperatures, each paired with its saturation pressure at index i + 3.
constexpr std::array<int, 3> kTemperatures{TDB, TWB, TDP};

// An empty sink drops the line, so a caller may leave either report unit unset.
void Write(const LineSink& unit, std::string_view line) {
  if (unit) unit(line);
}

// Expects the positive routine number; ERRREP removes the minus sign that marks a search out of
// steps, so -12 arrives as 12.
std::string ConvergenceLine(std::int16_t sequence) {
  return std::string(" ROUTINE ") + std::string(RoutineName(sequence)) +
         " DID NOT CONVERGE IN 100 ITERATIONS.";
}

std::string DivideLine(std::int16_t sequence) {
  return std::string(" ROUTINE ") + std::string(RoutineName(sequence)) +
         " HAS 0 DIVIDE OR LOG ARGUMENT ERROR.";
}

// An inner routine is named by the magnitude of its code.
std::string CallingLine(std::int16_t outer, std::int16_t inner) {
  return std::string(" CALLING FROM ") + std::string(RoutineName(outer)) + " : ERROR IN " +
         std::string(RoutineName(static_cast<std::int16_t>(std::abs(inner))));
}

bool AllKnown(const PropertyRecord& record, std::initializer_list<int> indices) {
  for (int i : indices)
    if (!record.Known(i)) return false;
  return true;
}

// Validation of the given set, in the order that decides which code a bad set gets;
// also converts the given temperatures to degrees Rankine. Returns 0 or a status code.
std::int16_t Validate(PropertyRecord& record) {
  // The loop converts all given temperatures before a bad one is reported, because PSICAL
  // subtracts the offset from known temperatures even after a failure. Exactly 0 R is refused too.
  bool belowZero = false;
  for (int i : kTemperatures) {
    if (record.ISTAT(i) == kMissing) continue;
    const Real rankine = record.V(i) + kRankineOffset;
    record.V(i) = rankine.F32();
    belowZero = belowZero || rankine <= 0.0;
  }
  if (belowZero) return status::kBelowAbsoluteZero;

  int given = 0;
  for (int i = 1; i <= kCount; ++i) {
    if (record.ISTAT(i) != kKnown && record.ISTAT(i) != kMissing) return status::kBadFlag;
    given += record.Known(i) ? 1 : 0;
  }
  if (given != 3) return status::kNotThreeGiven;
  if (!record.Known(P)) return status::kNoPressure;
  // A temperature and its own saturation pressure determine each other, so together they count as
  // one fact and leave the state open.
  for (int i : kTemperatures)
    if (AllKnown(record, {i, i + kSaturationOffset})) return status::kTemperatureAndOwnPressure;
  // At a given pressure W and PV follow from each other, and PV goes with TDP, so these pairs add
  // no second fact either.
  if (AllKnown(record, {TDP, W}) || AllKnown(record, {PV, W})) return status::kDewPointWithHumidity;

  const auto above = [&record](int a, int b) {
    return AllKnown(record, {a, b}) && record.V(a) > record.V(b);
  };
  // Equal temperatures pass, since dry bulb, wet bulb and dew point coincide in saturated air.
  if (above(TWB, TDB) || above(TDP, TDB) || above(TDP, TWB)) return status::kWrongTemperatureOrder;

  const auto flagged = [&record](int i) { return record.ISTAT(i) != kMissing; };
  // Both ends are excluded, and the negated form also refuses a NaN.
  if (flagged(RH) && !(record.V(RH) > 0.0f && record.V(RH) < 1.0f))
    return status::kRelativeHumidityRange;
  for (int i : {H, W, VOL})
    if (flagged(i) && record.V(i) < 0.0f) return status::kNegativeGiven;
  // The pressure must lie strictly between 0 and P; at P itself the vapour ratio would divide by P
  // - PV = 0.
  for (int i : {PSWB, PV})
    if (flagged(i) && (!(record.V(i) < record.V(P)) || !(record.V(i) > 0.0f)))
      return status::kPressureRange;
  return 0;
}

// The first stage of a pass: each temperature from its saturation pressure or the other way round.
void SaturationPairs(PropertyRecord& record, RoutineCodes& codes, IterationTable& ITER) {
  for (int i : kTemperatures) {
    const int ps = i + kSaturationOffset;
    if (record.Known(i) && record.Missing(ps)) {
      Real result;
      if ((codes.IERR = PSATCL(record.V(i), result)) != 0) return;
      record.Set(ps, result.F32());
      codes.ICHG = 1;
    } else if (record.Known(ps) && record.Missing(i)) {
      Real result = record.V(i);
      std::int16_t ITC = 0;
      codes.IERR = TRAN(record.V(ps), result, ITC);
      // The value is stored even when TRAN fails, but the flag is raised only after success, so
      // the temperature still counts as missing.
      record.V(i) = result.F32();
      if (codes.IERR != 0) return;
      // Added rather than assigned, because TRAN can run for more than one temperature: with PSWB
      // and PV given, runs of 4 and 5 steps leave 9 in the slot.
      ITER[iter_slot::TRAN].count = static_cast<std::int16_t>(ITER[iter_slot::TRAN].count + ITC);
      record.ISTAT(i) = kKnown;
      codes.ICHG = 1;
    }
  }
}

bool Complete(const PropertyRecord& record) {
  for (int i = 1; i <= kCount; ++i)
    if (!record.Known(i)) return false;
  return true;
}

// Passes until the record is complete (true), a routine fails or a pass stores nothing.
bool CompleteByPasses(PropertyRecord& record, PsicalResult& result) {
  for (;;) {
    // Fresh codes for each pass make ICHG speak for this pass alone. If it stays 0, another pass
    // would see the same flags and do nothing new, so the search stops as incomplete.
    RoutineCodes codes;
    ++result.NPASS;
    const bool ok = RunPass(record, codes, result.ITER);
    result.IERR = codes.IERR;
    result.IROUT = codes.IROUT;
    if (!ok) return false;
    if (Complete(record)) return true;
    if (codes.ICHG == 0) {
      result.IERR = status::kIncomplete;
      return false;
    }
  }
}

}  // namespace

// Given TDB, TWB and P, the first pass finds PSDB and PSWB, then PV, W, VOL and RH; H is skipped
// because TDP is still missing. The second pass gets TDP from PV and then H, which completes the
// record.
bool RunPass(PropertyRecord& record, RoutineCodes& codes, IterationTable& ITER) {
  SaturationPairs(record, codes, ITER);
  if (codes.IERR != 0) return false;
  // An inner code alone also ends the pass: TDEW1 can store a dew point from a later start while
  // IROUT still holds the code of an abandoned one.
  const auto failed = [&codes] { return codes.IERR != 0 || codes.IROUT != 0; };

  if (record.Missing(TDB)) {
    TDRYSL(record, codes, ITER);
    if (failed()) return false;
  }
  if (record.Missing(TWB) && AllKnown(record, {TDB, PV})) {
    std::int16_t ITC = 0;
    TWETCL(record, codes, ITC);
    if (failed()) return false;
    ITER[iter_slot::TWETCL].count = ITC;
  }
  if (record.Missing(TDP)) {
    TDEWSL(record, codes, ITER);
    if (failed()) return false;
  }
  if (record.Missing(PV)) {
    PVSEL(record, codes);
    if (failed()) return false;
  }
  if (record.Missing(H) && AllKnown(record, {TDB, TDP, PV})) {
    ENTALP(record, codes);
    if (failed()) return false;
  }
  if (record.Missing(W) && record.Known(PV)) {
    HUMCAL(record, codes);
    if (failed()) return false;
  }
  // VSACAL and RHPVPS leave the inner code alone, so only their own code is looked at.
  if (record.Missing(VOL) && AllKnown(record, {TDB, PV, W})) {
    VSACAL(record, codes);
    if (codes.IERR != 0) return false;
  }
  if (record.Missing(PSDB) && AllKnown(record, {PV, RH})) {
    RHPVPS(record, codes, RhpvpsMode::SaturationAtDryBulb);
    if (codes.IERR != 0) return false;
  }
  if (record.Missing(RH) && AllKnown(record, {PSDB, PV})) {
    RHPVPS(record, codes, RhpvpsMode::RelativeHumidity);
    if (codes.IERR != 0) return false;
  }
  return true;
}

IterationTable FreshIterationTable() {
  // The rows must stay in the order of the iter_slot indices, since counts are stored by slot
  // while the printed number comes from the row.
  return {{{Code(Routine::TRAN), 0},
           {Code(Routine::TDRY1), 0},
           {Code(Routine::TDRY3), 0},
           {Code(Routine::TWETCL), 0},
           {Code(Routine::TDEW1), 0},
           {Code(Routine::TDEW2), 0},
           {Code(Routine::TDEW3), 0},
           {Code(Routine::TDEW4), 0}}};
}

// Sequence numbers start at 1; 0 or a number past the table makes at() throw std::out_of_range.
std::string_view RoutineName(std::int16_t sequence) {
  return kRoutineNames.at(static_cast<std::size_t>(sequence - 1));
}

std::string IterationLine(const IterationSlot& slot) {
  return " SUBROUTINE WITH SEQ.NO=" + fortran::IntegerField(slot.sequence, 2) + " ITERATED " +
         fortran::IntegerField(slot.count, 3) + " TIMES.";
}

// Status codes are tested first, as they lie above all routine numbers. IERR 5 with IROUT 3 writes
// two lines: TDRY1 calling RATIO1, then the divide error of RATIO1. A negative IERR writes one
// line and ignores IROUT.
void ERRREP(std::int16_t IERR, std::int16_t IROUT, const LineSink& unit) {
  if (IERR >= kFirstStatus) {
    Write(unit, " " + std::string(kStatusTexts.at(static_cast<std::size_t>(IERR - kFirstStatus))));
    return;
  }
  if (IERR == 0 && IROUT == 0) {
    Write(unit, " NO ERROR DETECTED.");
    return;
  }
  if (IERR < 0) {
    Write(unit, ConvergenceLine(static_cast<std::int16_t>(-IERR)));
    return;
  }
  if (IERR > 0) {
    if (IROUT == 0) {
      Write(unit, DivideLine(IERR));
      return;
    }
    Write(unit, CallingLine(IERR, IROUT));
  }
  // Reached after the calling line, or with IERR 0 when only an inner code was left; the sign of
  // IROUT picks the text.
  Write(unit, IROUT < 0 ? ConvergenceLine(static_cast<std::int16_t>(-IROUT)) : DivideLine(IROUT));
}

// The first matching input set wins, so the order of the branches decides which solver runs when
// several fit. With no match the codes stay clear and TDB stays missing, and a later pass may try
// again with more values known.
void TDRYSL(PropertyRecord& record, RoutineCodes& codes, IterationTable& ITER) {
  codes.ClearErrors();
  std::int16_t ITC = 0;
  if (AllKnown(record, {TWB, PSWB, RH})) {
    TDRY1(record, codes, ITC);
    ITER[iter_slot::TDRY1].count = ITC;
  } else if (AllKnown(record, {PV, VOL})) {
    TDRY6(record, codes);
  } else if (AllKnown(record, {TWB, PSWB, VOL})) {
    TDRY2(record, codes);
  } else if (AllKnown(record, {RH, VOL})) {
    TDRY3(record, codes, ITC);
    ITER[iter_slot::TDRY3].count = ITC;
  } else if (AllKnown(record, {TDP, PV, H})) {
    TDRY4(record, codes);
  } else if (AllKnown(record, {TWB, PSWB, PV})) {
    TDRY5(record, codes);
  }
}

// Every branch needs H: had PV been known when the pass began, SaturationPairs would already have
// found TDP from it. VOL with H comes first and TWB with H last.
void TDEWSL(PropertyRecord& record, RoutineCodes& codes, IterationTable& ITER) {
  codes.ClearErrors();
  std::int16_t ITC = 0;
  if (AllKnown(record, {VOL, H})) {
    TDEW2(record, codes, ITC);
    ITER[iter_slot::TDEW2].count = ITC;
  } else if (AllKnown(record, {TDB, H})) {
    TDEW3(record, codes, ITC);
    ITER[iter_slot::TDEW3].count = ITC;
  } else if (AllKnown(record, {H, RH})) {
    TDEW4(record, codes, ITC);
    ITER[iter_slot::TDEW4].count = ITC;
  } else if (AllKnown(record, {H, TWB})) {
    TDEW1(record, codes, ITC);
    ITER[iter_slot::TDEW1].count = ITC;
  }
}

// With no matching set PV simply stays missing; once TDP is known, the next pass takes PV from it
// as a saturation pressure.
void PVSEL(PropertyRecord& record, RoutineCodes& codes) {
  if (AllKnown(record, {TDB, TWB, PSWB})) {
    PVCAL1(record, codes);
  } else if (record.Known(W)) {
    PVCAL2(record, codes);
  } else if (AllKnown(record, {TDB, VOL})) {
    PVCAL3(record, codes);
  } else if (AllKnown(record, {PSDB, RH})) {
    RHPVPS(record, codes, RhpvpsMode::VapourPressure);
  }
}

PsicalResult PSICAL(PropertyRecord& record, std::int16_t IPRERR, std::int16_t IPRITR,
                    const ReportUnits& units) {
  PsicalResult result;
  result.IERR = Validate(record);
  const bool succeeded = result.IERR == 0 && CompleteByPasses(record, result);

  if (!succeeded && IPRERR != 0) {
    ERRREP(result.IERR, result.IROUT, units.recordFile);
    ERRREP(result.IERR, result.IROUT, units.screen);
  }
  // Runs after failures as well, so the caller gets Fahrenheit back. Missing temperatures are left
  // alone, as they may hold only a solver's last trial value.
  for (int i : kTemperatures)
    if (record.Known(i)) record.V(i) = Real(record.V(i) - kRankineOffset).F32();
  if (IPRITR != 0) {
    for (const IterationSlot& slot : result.ITER) {
      // A zero count means the routine did not run or counted no step, so it gets no line.
      if (slot.count == 0) continue;
      const std::string line = IterationLine(slot);
      Write(units.screen, line);
      Write(units.recordFile, line);
    }
  }
  return result;
}

}  // namespace chart::engine
