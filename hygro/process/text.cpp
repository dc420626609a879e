#include "hygro/process/text.hpp"

#include <array>
#include <charconv>
#include <cstdio>

namespace hygro::process {

std::string TypedText(double value) {
  std::array<char, 32> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return std::string(buffer.data(), end);
}

std::string ComputedText(double value) {
  std::array<char, 32> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.6g", value);
  return buffer.data();
}

namespace {
std::string NamedValue(Property property, const std::string& value, UnitSystem units) {
  std::string text(ashrae::Describe(property).name);
  text += '=';
  text += value;
  text += ' ';
  text += ashrae::UnitOf(property, units);
  return text;
}
}  // namespace

std::string TypedValue(Property property, double value, UnitSystem units) {
  return NamedValue(property, TypedText(value), units);
}

std::string ComputedValue(Property property, double value, UnitSystem units) {
  return NamedValue(property, ComputedText(value), units);
}

std::string_view VolumeFlowUnit(UnitSystem units) { return units == UnitSystem::SI ? "m³/s" : "cfm"; }
std::string_view MassFlowUnit(UnitSystem units) { return units == UnitSystem::SI ? "kg/s" : "lb/h"; }
std::string_view HeatUnit(UnitSystem units) { return units == UnitSystem::SI ? "kW" : "Btu/h"; }
std::string_view WaterUnit(UnitSystem units) { return units == UnitSystem::SI ? "kg/h" : "lb/h"; }
std::string_view WaterEnthalpyUnit(UnitSystem units) { return units == UnitSystem::SI ? "kJ/kg" : "Btu/lb"; }

}  // namespace hygro::process
