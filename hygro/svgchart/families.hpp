#pragma once
// The lines of a psychrometric chart in DB-HR space, from the engine's relations at the
// chart's pressure, each cut to the plot (its DB range, HR from 0 to hrMax).
#include <vector>

#include "hygro/svgchart/chart_config.hpp"

namespace hygro::svgchart {

// A run of points along a line, inside the plot.
using Polyline = std::vector<ChartPoint>;

// One line of a family: its value (RH in %, WB, enthalpy or volume) and the runs of it
// the plot shows, densely enough that straight pieces between the points stay on the
// curve to well under a tenth of a millimetre on A4.
struct FamilyLine {
  double value = 0.0;
  std::vector<Polyline> runs;
};

struct Families {
  std::vector<Polyline> saturation;
  std::vector<FamilyLine> rh, wb, enthalpy, volume;
  std::vector<FamilyLine> dbGrid;  // DB lines from the bottom up to saturation
  std::vector<FamilyLine> hrGrid;  // HR lines from saturation to the right edge
  std::vector<double> dbTicks, hrTicks;  // the values on the DB and HR axes
};

// Every family at the chart's pressure and spacing.
Families ComputeFamilies(const ChartConfig& config);

// The enthalpy lines carry on past the saturation curve by this much of the plot's HR
// range, as the scale on which their values are read.
inline constexpr double kEnthalpyScaleReach = 0.035;

// A round step (1, 2 or 5 times a power of ten) that puts at most mostLines lines across
// a span of values.
double RoundStep(double span, int mostLines);

// The multiples of step from lo to hi, each rounded to the step's decimals (0.76, not
// 0.7600000000000001).
std::vector<double> MultiplesOf(double step, double lo, double hi);

// The runs of a polyline inside the box [dbMin, dbMax] x [0, hrMax], cut where it crosses
// the box's edges.
std::vector<Polyline> ClipToPlot(const Polyline& line, const ChartConfig& config);

}  // namespace hygro::svgchart
