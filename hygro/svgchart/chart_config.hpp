#pragma once
// What a psychrometric chart shows and how it looks, as one value: the unit system and
// pressure it is drawn for, its ranges, the families of lines and their spacing, the
// style, and what is drawn over it (states, processes, readings, zones).
//
// Every quantity is in the chart's units, those of the modern engine (hygro/ashrae/units.hpp):
// SI temperatures in C, humidity ratio in kg/kg, enthalpy in kJ/kg, volume in m^3/kg,
// pressure in Pa; IP in F, lb/lb, Btu/lb, ft^3/lb and psia.
#include <optional>
#include <string>
#include <vector>

#include "hygro/ashrae/units.hpp"

namespace hygro::svgchart {

using ashrae::UnitSystem;

// A point of the chart: dry bulb and humidity ratio.
struct ChartPoint {
  double db = 0.0;
  double hr = 0.0;
};

// A state marked with a dot and its label ("S1", "Outdoor").
struct MarkedState {
  ChartPoint at;
  std::string label;
};

// A process drawn as an arrow from one state to another, with its label ("Coil").
struct ProcessArrow {
  ChartPoint from;
  ChartPoint to;
  std::string label;
};

// A zone (a comfort or storage zone) bounded by two dry bulbs and two relative
// humidities (percent), shaded, with its label.
struct Zone {
  double dbMin = 0.0, dbMax = 0.0;
  double rhMin = 0.0, rhMax = 100.0;
  std::string label;
};

// The colour (CSS) and line width (SVG user units) of one family of lines.
struct LineStyle {
  std::string colour;
  double width = 0.6;
};

// How the chart looks. Written into the SVG's <style> block as classes, so a style sheet
// of the user's can override any of it.
struct Style {
  std::string fontFamily = "DejaVu Sans, Arial, Helvetica, sans-serif";
  double fontSize = 11.0;  // user units; 11 of 1123 across is about 8 pt on A4 landscape
  LineStyle saturation{"#1b1b1b", 1.6};
  LineStyle rh{"#2a6ebb", 0.7};
  LineStyle wb{"#2e8b57", 0.6};
  LineStyle enthalpy{"#c0392b", 0.6};
  LineStyle volume{"#8e44ad", 0.6};
  LineStyle grid{"#bdbdbd", 0.5};
  LineStyle state{"#111111", 1.0};
  LineStyle process{"#d35400", 1.6};
  std::string zoneFill = "#f5c542";
  std::string densityFill = "#1f4e9c";
};

// The spacing of a family's lines, in its units; 0 lets the chart choose a round step
// that keeps the family readable over the range drawn.
struct Spacing {
  double rh = 10.0;  // percent
  double wb = 0.0;
  double enthalpy = 0.0;
  double volume = 0.0;
  double db = 0.0;  // the dry-bulb grid
  double hr = 0.0;  // the humidity-ratio grid and its axis
};

struct ChartConfig {
  UnitSystem units = UnitSystem::SI;
  double patm = ashrae::kStandardAtmospherePa;  // Pa or psia
  std::optional<double> altitude;               // metres, named in the title when given
  double dbMin = -10.0, dbMax = 50.0;
  double hrMax = 0.030;
  Spacing spacing;
  Style style;
  // The SVG's size in user units, and printed (mm): A4 landscape at 96 units per inch.
  double width = 1123.0, height = 794.0;
  double printedWidth = 297.0, printedHeight = 210.0;
  // More readings than this are drawn as shaded density, fewer as dots.
  std::size_t densityThreshold = 1000;
};

// The chart for a unit system at its usual range, sea level: -10 to 50 C and up to
// 0.030 kg/kg, or 20 to 120 F and up to 0.030 lb/lb.
ChartConfig ChartPreset(UnitSystem units);

// What is drawn over the lines.
struct Overlays {
  std::vector<MarkedState> states;
  std::vector<ProcessArrow> processes;
  std::vector<ChartPoint> readings;
  std::vector<Zone> zones;
};

// Whether a point lies inside the chart's plot (its DB range, HR from 0 to hrMax).
bool OnChart(const ChartConfig& config, ChartPoint point);

}  // namespace hygro::svgchart
