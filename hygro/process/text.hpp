#pragma once
// Numbers and named values in the sentences of a refusal, in the units typed.
#include <string>
#include <string_view>

#include "hygro/process/air.hpp"

namespace hygro::process {

// A typed value as typed: its shortest round-trip text ("24", "0.0093").
std::string TypedText(double value);
// A computed value to 6 significant digits ("13.8716").
std::string ComputedText(double value);

// "DB=24 °C", "RH=50 %": a property's short name, its value and unit; typed values as
// typed, computed ones to 6 digits.
std::string TypedValue(Property property, double value, UnitSystem units);
std::string ComputedValue(Property property, double value, UnitSystem units);

// The units of the quantities of a process: air flows, heat rates, water rates.
std::string_view VolumeFlowUnit(UnitSystem units);   // "m³/s", "cfm"
std::string_view MassFlowUnit(UnitSystem units);     // "kg/s", "lb/h"
std::string_view HeatUnit(UnitSystem units);         // "kW", "Btu/h"
std::string_view WaterUnit(UnitSystem units);        // "kg/h", "lb/h"
std::string_view WaterEnthalpyUnit(UnitSystem units);  // "kJ/kg", "Btu/lb"

}  // namespace hygro::process
