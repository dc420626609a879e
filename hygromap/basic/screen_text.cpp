#include "hygromap/basic/screen_text.hpp"

#include "hygromap/basic/print_using.hpp"

namespace hygromap::basic {
namespace {

using engine::RefusalReason;

constexpr std::string_view kPropertyLineMask =
    "      \\                       \\ =    ######.###    \\                   \\";
constexpr std::string_view kHumidityRatioLineMask =
    "      \\                       \\ =    ####.#####    \\                   \\";
constexpr std::string_view kPressureMask = "####.###    \\     \\";

constexpr std::string_view kHumidityRatioRangeMask = "Range Error : should between #####.##### and #####.##### ";
constexpr std::string_view kRangeMask = "Range Error : should between #####.### and #####.### ";
constexpr int kHumidityRatioRangeColumn = 9;
constexpr int kRangeColumn = 11;

// The range error: the bounds with five decimals at column 9 for HR, three at column 11
// for the others.
RowMessage RangeMessage(const engine::Refusal& refusal) {
  if (refusal.property == engine::Property::HR)
    return {FormatMask(kHumidityRatioRangeMask, {refusal.lowest, refusal.highest}), kHumidityRatioRangeColumn};
  return {FormatMask(kRangeMask, {refusal.lowest, refusal.highest}), kRangeColumn};
}

}  // namespace

RowMessage RefusalMessage(const engine::Refusal& refusal) {
  switch (refusal.reason) {
    case RefusalReason::InfeasiblePair:
      return {"INFEASIBLE PAIR : no unique solution", 20};
    case RefusalReason::NotPossible:
      return {"not possible to find remaining properties starting with these two", 9};
    case RefusalReason::NotSetUp:
      return {"NOT SET UP YET", 32};
    case RefusalReason::SaturationBelowVapour:
      return {"[ RANGE ERROR ], Press any key to continue..", 15};
    case RefusalReason::OutOfRange:
      return RangeMessage(refusal);
    case RefusalReason::BeyondFloatRange:
      return {"[ RANGE ERROR ] -3.4E+38 to 3.4E+38, Press any key to continue..", 9};
    case RefusalReason::NoSolution:
      break;
  }
  return {"NO SOLUTION : no air state has these two values", 17};
}

std::string_view UnitBanner(std::optional<engine::UnitSystem> converted) {
  if (!converted) return {};
  return *converted == engine::UnitSystem::SI ? "[Metric], SI " : "[ENGLISH]";
}

std::string PropertyLineLayout(engine::Property p, std::string_view label, float value, std::string_view unit) {
  return FormatMask(p == engine::Property::HR ? kHumidityRatioLineMask : kPropertyLineMask, {label, double(value), unit});
}

std::string PropertyLine(const engine::PropertyVector& v, engine::Property p, engine::UnitSystem unit) {
  return PropertyLineLayout(p, engine::Label(p), v[p], engine::UnitText(unit, p));
}

std::string PressureText(float shown, engine::UnitSystem unit) {
  return FormatMask(kPressureMask, {shown, unit == engine::UnitSystem::SI ? "kPa" : engine::UnitText(unit, engine::Property::PS)});
}

}  // namespace hygromap::basic
