#include "chart/engine/driver.hpp"

#include <cstdlib>
#include <string>

#include "chart/engine/bulb_solvers.hpp"
#include "chart/engine/dewpoint_solvers.hpp"
#include "chart/engine/relations.hpp"

namespace chart::engine {
namespace {

using namespace prop;

constexpr std::array<std::string_view, kRoutineCount> kRoutineNames{
    "PSICAL", "TRAN  ", "RATIO1", "RATIO2", "TDRY1 ", "TDRY2 ", "TDRY3 ", "TDRY4 ",
    "TDRY5 ", "TDRY6 ", "TWETCL", "TDEW1 ", "TDEW2 ", "TDEW3 ", "TDEW4 ", "PVCAL1",
    "PVCAL2", "PVCAL3", "ENTALP", "HUMCAL", "VSACAL", "RHPVPS"};

// Status texts of codes 30 to 40, as they stand in the record file.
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
constexpr std::int16_t kFirstStatus = status::kIncomplete;

// The three temperatures, each paired with its saturation pressure at index i + 3.
constexpr std::array<int, 3> kTemperatures{TDB, TWB, TDP};

void write(const LineSink& unit, std::string_view line) {
  if (unit) unit(line);
}

std::string convergenceLine(std::int16_t sequence) {
  return std::string(" ROUTINE ") + std::string(routineName(sequence)) +
         " DID NOT CONVERGE IN 100 ITERATIONS.";
}

std::string divideLine(std::int16_t sequence) {
  return std::string(" ROUTINE ") + std::string(routineName(sequence)) +
         " HAS 0 DIVIDE OR LOG ARGUMENT ERROR.";
}

// An inner routine is named by the magnitude of its code.
std::string callingLine(std::int16_t outer, std::int16_t inner) {
  return std::string(" CALLING FROM ") + std::string(routineName(outer)) + " : ERROR IN " +
         std::string(routineName(static_cast<std::int16_t>(std::abs(inner))));
}

// `value` right-justified in `width` columns; asterisks when it does not fit.
std::string rightJustified(int value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() > width) return std::string(width, '*');
  return std::string(width - digits.size(), ' ') + digits;
}

bool allKnown(const PropertyRecord& record, std::initializer_list<int> indices) {
  for (int i : indices)
    if (!record.known(i)) return false;
  return true;
}

// Validation of the given set, in the order that decides which code a bad set gets;
// also converts the given temperatures to degrees Rankine. Returns 0 or a status code.
std::int16_t validate(PropertyRecord& record) {
  bool belowZero = false;
  for (int i : kTemperatures) {
    if (record.ISTAT(i) == kMissing) continue;
    const Real rankine = record.V(i) + kRankineOffset;
    record.V(i) = rankine.f32();
    belowZero = belowZero || rankine <= 0.0;
  }
  if (belowZero) return status::kBelowAbsoluteZero;

  int given = 0;
  for (int i = 1; i <= kCount; ++i) {
    if (record.ISTAT(i) != kKnown && record.ISTAT(i) != kMissing) return status::kBadFlag;
    given += record.known(i) ? 1 : 0;
  }
  if (given != 3) return status::kNotThreeGiven;
  if (!record.known(P)) return status::kNoPressure;
  for (int i : kTemperatures)
    if (allKnown(record, {i, i + kSaturationOffset})) return status::kTemperatureAndOwnPressure;
  if (allKnown(record, {TDP, W}) || allKnown(record, {PV, W})) return status::kDewPointWithHumidity;

  const auto above = [&record](int a, int b) {
    return allKnown(record, {a, b}) && record.V(a) > record.V(b);
  };
  if (above(TWB, TDB) || above(TDP, TDB) || above(TDP, TWB)) return status::kWrongTemperatureOrder;

  const auto flagged = [&record](int i) { return record.ISTAT(i) != kMissing; };
  if (flagged(RH) && !(record.V(RH) > 0.0f && record.V(RH) < 1.0f))
    return status::kRelativeHumidityRange;
  for (int i : {H, W, VOL})
    if (flagged(i) && record.V(i) < 0.0f) return status::kNegativeGiven;
  for (int i : {PSWB, PV})
    if (flagged(i) && (!(record.V(i) < record.V(P)) || !(record.V(i) > 0.0f)))
      return status::kPressureRange;
  return 0;
}

// The first stage of a pass: each temperature from its saturation pressure or the other way round.
void saturationPairs(PropertyRecord& record, RoutineCodes& codes, IterationTable& ITER) {
  for (int i : kTemperatures) {
    const int ps = i + kSaturationOffset;
    if (record.known(i) && record.missing(ps)) {
      Real result;
      if ((codes.IERR = PSATCL(record.V(i), result)) != 0) return;
      record.set(ps, result.f32());
      codes.ICHG = 1;
    } else if (record.known(ps) && record.missing(i)) {
      Real result = record.V(i);
      std::int16_t ITC = 0;
      codes.IERR = TRAN(record.V(ps), result, ITC);
      record.V(i) = result.f32();
      if (codes.IERR != 0) return;
      ITER[iter_slot::TRAN].count = static_cast<std::int16_t>(ITER[iter_slot::TRAN].count + ITC);
      record.ISTAT(i) = kKnown;
      codes.ICHG = 1;
    }
  }
}

bool complete(const PropertyRecord& record) {
  for (int i = 1; i <= kCount; ++i)
    if (!record.known(i)) return false;
  return true;
}

// Passes until the record is complete (true), a routine fails or a pass stores nothing.
bool completeByPasses(PropertyRecord& record, PsicalResult& result) {
  for (;;) {
    RoutineCodes codes;
    ++result.NPASS;
    const bool ok = runPass(record, codes, result.ITER);
    result.IERR = codes.IERR;
    result.IROUT = codes.IROUT;
    if (!ok) return false;
    if (complete(record)) return true;
    if (codes.ICHG == 0) {
      result.IERR = status::kIncomplete;
      return false;
    }
  }
}

}  // namespace

bool runPass(PropertyRecord& record, RoutineCodes& codes, IterationTable& ITER) {
  saturationPairs(record, codes, ITER);
  if (codes.IERR != 0) return false;
  const auto failed = [&codes] { return codes.IERR != 0 || codes.IROUT != 0; };

  if (record.missing(TDB)) {
    TDRYSL(record, codes, ITER);
    if (failed()) return false;
  }
  if (record.missing(TWB) && allKnown(record, {TDB, PV})) {
    std::int16_t ITC = 0;
    TWETCL(record, codes, ITC);
    if (failed()) return false;
    ITER[iter_slot::TWETCL].count = ITC;
  }
  if (record.missing(TDP)) {
    TDEWSL(record, codes, ITER);
    if (failed()) return false;
  }
  if (record.missing(PV)) {
    PVSEL(record, codes);
    if (failed()) return false;
  }
  if (record.missing(H) && allKnown(record, {TDB, TDP, PV})) {
    ENTALP(record, codes);
    if (failed()) return false;
  }
  if (record.missing(W) && record.known(PV)) {
    HUMCAL(record, codes);
    if (failed()) return false;
  }
  // VSACAL and RHPVPS leave the inner code alone, so only their own code is looked at.
  if (record.missing(VOL) && allKnown(record, {TDB, PV, W})) {
    VSACAL(record, codes);
    if (codes.IERR != 0) return false;
  }
  if (record.missing(PSDB) && allKnown(record, {PV, RH})) {
    RHPVPS(record, codes, RhpvpsMode::SaturationAtDryBulb);
    if (codes.IERR != 0) return false;
  }
  if (record.missing(RH) && allKnown(record, {PSDB, PV})) {
    RHPVPS(record, codes, RhpvpsMode::RelativeHumidity);
    if (codes.IERR != 0) return false;
  }
  return true;
}

IterationTable freshIterationTable() {
  return {{{code(Routine::TRAN), 0},
           {code(Routine::TDRY1), 0},
           {code(Routine::TDRY3), 0},
           {code(Routine::TWETCL), 0},
           {code(Routine::TDEW1), 0},
           {code(Routine::TDEW2), 0},
           {code(Routine::TDEW3), 0},
           {code(Routine::TDEW4), 0}}};
}

std::string_view routineName(std::int16_t sequence) {
  return kRoutineNames.at(static_cast<std::size_t>(sequence - 1));
}

std::string iterationLine(const IterationSlot& slot) {
  return " SUBROUTINE WITH SEQ.NO=" + rightJustified(slot.sequence, 2) + " ITERATED " +
         rightJustified(slot.count, 3) + " TIMES.";
}

void ERRREP(std::int16_t IERR, std::int16_t IROUT, const LineSink& unit) {
  if (IERR >= kFirstStatus) {
    write(unit, kStatusTexts.at(static_cast<std::size_t>(IERR - kFirstStatus)));
    return;
  }
  if (IERR == 0 && IROUT == 0) {
    write(unit, " NO ERROR DETECTED.");
    return;
  }
  if (IERR < 0) {
    write(unit, convergenceLine(static_cast<std::int16_t>(-IERR)));
    return;
  }
  if (IERR > 0) {
    if (IROUT == 0) {
      write(unit, divideLine(IERR));
      return;
    }
    write(unit, callingLine(IERR, IROUT));
  }
  write(unit, IROUT < 0 ? convergenceLine(static_cast<std::int16_t>(-IROUT)) : divideLine(IROUT));
}

void TDRYSL(PropertyRecord& record, RoutineCodes& codes, IterationTable& ITER) {
  codes.IERR = 0;
  codes.IROUT = 0;
  std::int16_t ITC = 0;
  if (allKnown(record, {TWB, PSWB, RH})) {
    TDRY1(record, codes, ITC);
    ITER[iter_slot::TDRY1].count = ITC;
  } else if (allKnown(record, {PV, VOL})) {
    TDRY6(record, codes);
  } else if (allKnown(record, {TWB, PSWB, VOL})) {
    TDRY2(record, codes);
  } else if (allKnown(record, {RH, VOL})) {
    TDRY3(record, codes, ITC);
    ITER[iter_slot::TDRY3].count = ITC;
  } else if (allKnown(record, {TDP, PV, H})) {
    TDRY4(record, codes);
  } else if (allKnown(record, {TWB, PSWB, PV})) {
    TDRY5(record, codes);
  }
}

void TDEWSL(PropertyRecord& record, RoutineCodes& codes, IterationTable& ITER) {
  codes.IERR = 0;
  codes.IROUT = 0;
  std::int16_t ITC = 0;
  if (allKnown(record, {VOL, H})) {
    TDEW2(record, codes, ITC);
    ITER[iter_slot::TDEW2].count = ITC;
  } else if (allKnown(record, {TDB, H})) {
    TDEW3(record, codes, ITC);
    ITER[iter_slot::TDEW3].count = ITC;
  } else if (allKnown(record, {H, RH})) {
    TDEW4(record, codes, ITC);
    ITER[iter_slot::TDEW4].count = ITC;
  } else if (allKnown(record, {H, TWB})) {
    TDEW1(record, codes, ITC);
    ITER[iter_slot::TDEW1].count = ITC;
  }
}

void PVSEL(PropertyRecord& record, RoutineCodes& codes) {
  if (allKnown(record, {TDB, TWB, PSWB})) {
    PVCAL1(record, codes);
  } else if (record.known(W)) {
    PVCAL2(record, codes);
  } else if (allKnown(record, {TDB, VOL})) {
    PVCAL3(record, codes);
  } else if (allKnown(record, {PSDB, RH})) {
    RHPVPS(record, codes, RhpvpsMode::VapourPressure);
  }
}

PsicalResult PSICAL(PropertyRecord& record, std::int16_t IPRERR, std::int16_t IPRITR,
                    const ReportUnits& units) {
  PsicalResult result;
  result.IERR = validate(record);
  const bool succeeded = result.IERR == 0 && completeByPasses(record, result);

  if (!succeeded && IPRERR != 0) {
    ERRREP(result.IERR, result.IROUT, units.recordFile);
    ERRREP(result.IERR, result.IROUT, units.screen);
  }
  for (int i : kTemperatures)
    if (record.known(i)) record.V(i) = Real(record.V(i) - kRankineOffset).f32();
  if (IPRITR != 0) {
    for (const IterationSlot& slot : result.ITER) {
      if (slot.count == 0) continue;
      const std::string line = iterationLine(slot);
      write(units.screen, line);
      write(units.recordFile, line);
    }
  }
  return result;
}

}  // namespace chart::engine
