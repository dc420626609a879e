#pragma once
// The calculator's screen texts from the engine's results: the row-20 messages and their
// columns, the status row's unit banner, and the panel's property and pressure lines laid
// out by their PRINT USING masks (code page 437 bytes).
#include <optional>
#include <string>
#include <string_view>

#include "hygromap/engine/pair_rules.hpp"
#include "hygromap/engine/property_state.hpp"

namespace hygromap::basic {

// A message shown on screen row 20, starting at the given 1-based column.
struct RowMessage {
  std::string text;
  int column;

  bool operator==(const RowMessage&) const = default;
};

inline constexpr int kMessageRow = 20;

// The row-20 message of a refusal of the Run command; a range error names the bounds with
// five decimals for HR, three for the others.
RowMessage RefusalMessage(const engine::Refusal& refusal);

// The status row's banner for the unit system of the last conversion: "[ENGLISH]",
// "[Metric], SI " (with its blank), or nothing before the first conversion.
std::string_view UnitBanner(std::optional<engine::UnitSystem> converted);

// One property line from label, value and unit text: 6 blanks, the label in 25
// characters, " =    ", the value in 10 (three decimals, five for HR), four blanks, the
// unit in 21 (72 characters).
std::string PropertyLineLayout(engine::Property p, std::string_view label, float value, std::string_view unit);
// The line of property p of v in the given unit system: its label, value and unit text.
std::string PropertyLine(const engine::PropertyVector& v, engine::Property p, engine::UnitSystem unit);

// The panel's pressure, shown (psi, or kPa to three decimals in SI), in its mask: value in
// 8 with 3 decimals, four blanks, the unit in 7.
std::string PressureText(float shown, engine::UnitSystem unit);

}  // namespace hygromap::basic
