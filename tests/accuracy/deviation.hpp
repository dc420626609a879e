#pragma once
// How far the calculator's equations (hygromap) and the chart program's (chart) lie from
// the ASHRAE Handbook formulation of the modern engine (hygro/ashrae), measured over a grid of air states given by dry bulb
// and relative humidity: the table that the manual prints.
#include <string>
#include <vector>

namespace accuracy {

// A moist-air state in English units: temperatures in F, HR in lb/lb, EN in BTU/lb dry air.
struct EnglishState {
  double wb, dp, hr, en;
};

// The reference: the state of air at dry bulb t (F) and relative humidity rh (percent) at
// p (psia) by the modern engine (the Handbook's ideal-gas relations in double precision,
// the ice form of the psychrometer equation for a bulb below freezing).
EnglishState ReferenceState(double t, double rh, double p);

// The grid: DB 32 to 122 F in steps of 2 F, RH 5 to 95 % in steps of 5 %, at 14.696 psia.
struct Grid {
  double firstDryBulb = 32.0, lastDryBulb = 122.0, dryBulbStep = 2.0;
  double firstRh = 5.0, lastRh = 95.0, rhStep = 5.0;
  double pressure = 14.696;  // psia
};

// One calculator's state for DB t (F) and RH rh (percent) at p (psia); false when it
// finds none.
bool CalculatorState(double t, double rh, double p, EnglishState& state);
bool ChartProgramState(double t, double rh, double p, EnglishState& state);

// Deviations (program minus reference) of one quantity over the grid.
struct Spread {
  double typical = 0.0;  // median of the absolute deviations
  double max = 0.0;      // the largest absolute deviation
  double mean = 0.0;     // the signed mean: a bias up (+) or down (-)
};
struct Deviations {
  Spread wb, dp, hr, en;  // F, F, percent of the reference HR, BTU/lb dry air
  int states = 0;
};
using StateFunction = bool (*)(double, double, double, EnglishState&);
Deviations Measure(StateFunction program, const Grid& grid);

// The manual's table: a heading line and one line for each of WB, DP, HR and EN with the
// typical and largest deviation of the calculator and of the chart program.
std::vector<std::string> DeviationTable(const Grid& grid);

// The calculator's wet bulb above the Handbook's (F, mean over the grid's states) at the
// pressure of the altitude z (m) of the standard atmosphere.
double CalculatorWetBulbExcessAtAltitude(double z, const Grid& grid);

// The manual's lines of that excess at 0, 1000 and 2000 m, in K and F.
std::vector<std::string> AltitudeTable(const Grid& grid);

// The standard atmosphere's pressure (psia) at the altitude z (m).
double StandardPressure(double z);

}  // namespace accuracy
