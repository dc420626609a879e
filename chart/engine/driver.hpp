#pragma once
// PSICAL, the calculation driver of the chart program's engine: it validates the given set,
// completes the property record pass after pass, and writes its failure messages and
// iteration report to the units it is handed.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "chart/engine/record.hpp"

namespace chart::engine {

// Receives one text line in record-file form: its first character is the blank that the
// console uses up as line control.
using LineSink = std::function<void(std::string_view line)>;

// The two output units of the driver. An empty sink drops its lines.
struct ReportUnits {
  LineSink recordFile;  // unit 3: the record file of the running mode
  LineSink screen;      // unit 0: the console
};

// One slot of the iteration table ITER: an iterative routine and its step count in this call.
struct IterationSlot {
  std::int16_t sequence = 0;
  std::int16_t count = 0;
};
using IterationTable = std::array<IterationSlot, 8>;

// ITER slots (0-based array positions) of the iterative routines.
namespace iter_slot {
inline constexpr int TRAN = 0;
inline constexpr int TDRY1 = 1;
inline constexpr int TDRY3 = 2;
inline constexpr int TWETCL = 3;
inline constexpr int TDEW1 = 4;
inline constexpr int TDEW2 = 5;
inline constexpr int TDEW3 = 6;
inline constexpr int TDEW4 = 7;
}  // namespace iter_slot

// ITER as it stands at the start of every PSICAL call: the fixed sequence numbers, counts 0.
IterationTable FreshIterationTable();

// Driver status codes (30 to 40).
namespace status {
inline constexpr std::int16_t kIncomplete = 30;     // a pass added nothing
inline constexpr std::int16_t kBadFlag = 31;        // a flag neither 0 nor 1
inline constexpr std::int16_t kNotThreeGiven = 32;  // not exactly three flags 1
inline constexpr std::int16_t kNoPressure = 33;     // atmospheric pressure not given
inline constexpr std::int16_t kTemperatureAndOwnPressure = 34;
inline constexpr std::int16_t kDewPointWithHumidity = 35;  // TDP or PV given with W
inline constexpr std::int16_t kBelowAbsoluteZero = 36;
inline constexpr std::int16_t kWrongTemperatureOrder = 37;
inline constexpr std::int16_t kRelativeHumidityRange = 38;
inline constexpr std::int16_t kNegativeGiven = 39;
inline constexpr std::int16_t kPressureRange = 40;
}  // namespace status

// What one PSICAL call did. The caller tells success by all eleven flags being 1; the
// codes say why a call failed (IERR may be 0 with an inner code: a routine that succeeded
// after an inner failure still ends the call).
struct PsicalResult {
  std::int16_t NPASS = 0;  // passes made; 0 when the set was refused before the first pass
  std::int16_t IERR = 0;   // 0, a routine's code, or a status code 30 to 40
  std::int16_t IROUT = 0;  // inner routine's code, else 0
  IterationTable ITER = FreshIterationTable();
};

// Completes the moist-air state in `record` from the two properties and the pressure
// marked known, in degrees F outside (Rankine inside). IPRERR nonzero: on failure write
// ERRREP's lines to units.recordFile, then to units.screen. IPRITR nonzero: at the end
// write the iteration lines of the nonzero ITER slots, each to the screen, then the file.
PsicalResult PSICAL(PropertyRecord& record, std::int16_t IPRERR, std::int16_t IPRITR,
                    const ReportUnits& units = {});

// Writes the message lines for the code pair (IERR, IROUT) to `unit`.
void ERRREP(std::int16_t IERR, std::int16_t IROUT, const LineSink& unit);

// The iteration line of one ITER slot, e.g. " SUBROUTINE WITH SEQ.NO= 2 ITERATED   5 TIMES."
std::string IterationLine(const IterationSlot& slot);

// The six-character name of routine number 1 to 22 ("TDRY1 " padded with a blank).
std::string_view RoutineName(std::int16_t sequence);

// One pass of PSICAL over its component routines, on a record in degrees Rankine. False
// when a routine failed (the codes say why); codes.ICHG tells whether the pass stored anything.
[[nodiscard]] bool RunPass(PropertyRecord& record, RoutineCodes& codes, IterationTable& ITER);

// Selectors of one pass (the driver calls them when their result is missing).
void TDRYSL(PropertyRecord& record, RoutineCodes& codes, IterationTable& ITER);
void TDEWSL(PropertyRecord& record, RoutineCodes& codes, IterationTable& ITER);
void PVSEL(PropertyRecord& record, RoutineCodes& codes);

}  // namespace chart::engine
