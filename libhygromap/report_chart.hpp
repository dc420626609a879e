#pragma once
// The psychrometric chart for reports and pages: drawn from the modern engine at any
// pressure in English or SI units, with states, processes, readings and zones over it, as
// an SVG document that is data too, and as PNG and PDF rendered from that same SVG.
//
// The SVG's root carries data-db-range="MIN MAX", data-hr-range="MIN MAX" (the chart's
// units), data-plot="X Y WIDTH HEIGHT" (the plot box in user units; DB grows to the right,
// HR upwards from its bottom edge), data-units ("SI" or "IP") and data-patm (kPa or
// psia); each family is a <g> of
// class saturation, rh, wb, enthalpy or volume holding <path>s of absolute M and L
// commands, each with data-value (RH in %, WB, enthalpy or volume in the chart's units);
// states are <circle class="state"> with data-db, data-hr and data-label; each process a
// <g class="process"> with data-label.
//
// Units: English F, lb/lb, Btu/lb, ft^3/lb, pressure in psia; SI C, kg/kg, kJ/kg,
// m^3/kg, pressure in kPa.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libhygromap/charts.hpp"
#include "libhygromap/hygromap.hpp"
#include "libhygromap/processes.hpp"

namespace libhygromap {

// A state marked on the chart, with its label ("Outdoor"); at is its DB and HR.
struct ChartState {
  ChartPoint at;
  std::string label;
};

// A process drawn as an arrow from one state to the next, with its label ("coil").
struct ChartProcess {
  ChartPoint from;
  ChartPoint to;
  std::string label;
};

// A zone (comfort, storage) between two dry bulbs and two relative humidities in %.
struct ChartZone {
  double dbMin = 0.0, dbMax = 0.0;
  double rhMin = 0.0, rhMax = 100.0;
  std::string label;
};

struct ChartRequest {
  Units units = Units::English;
  std::optional<double> patm;      // psia or kPa; the standard atmosphere when empty
  std::optional<double> altitude;  // metres, named in the title
  // The ranges; each one not given is the units' usual one (20 to 120 F or -10 to 50 C,
  // HR up to 0.030), widened to hold every state and process.
  std::optional<double> dbMin, dbMax, hrMax;
  std::vector<ChartState> states;
  std::vector<ChartProcess> processes;
  std::vector<ChartPoint> readings;  // as dots, or shaded density where there are over 1000
  std::vector<ChartZone> zones;
};

// A sequence's run (RunSequence with the modern engine) drawn over the chart: its entering
// states and each step's leaving state, numbered on from the states there are, and each
// step an arrow from each of its entering states to its leaving state, labelled by its kind
// ("mix", "coil"). The chart takes the sequence's units and pressure.
void AddSequence(ChartRequest& request, const SequenceOutcome& sequence);

// Why the chart cannot be drawn as asked, in one line: a pressure or range outside the
// engine's, an empty range, a state or process outside a range given. Nothing when it can.
std::optional<std::string> ChartRefusal(const ChartRequest& request);

// The chart as an SVG document (A4 landscape, 297 x 210 mm). A refused request draws what
// it can: states and processes off the plot are left out.
std::string ChartSvg(const ChartRequest& request);

// How many of the readings lie off the chart (not drawn).
std::size_t ReadingsOffChart(const ChartRequest& request);

enum class ChartFormat { Svg, Png, Pdf };
// The format a file name asks for by its ending: .svg, .png or .pdf in any letter case.
std::optional<ChartFormat> ChartFormatOfName(std::string_view path);

// A PNG's width unless one is asked for: A4 at 150 dots per inch.
inline constexpr int kChartPngWidth = 1754;
// The widest PNG drawn.
inline constexpr int kMostChartPngWidth = 20000;

// The chart file's bytes, or why there are none.
struct ChartFile {
  std::string bytes;
  std::string error;  // empty when bytes hold the file
};
// The SVG document as a file of the format: itself, a PNG pngWidth pixels wide (as tall
// as A4's proportions make it), or one PDF page of A4 with its lines and text as vectors.
ChartFile RenderChart(std::string_view svg, ChartFormat format, int pngWidth = kChartPngWidth);
// The same saved at path in one step, so a failure leaves the old file; why not, if not.
std::optional<std::string> SaveChart(std::string_view svg, ChartFormat format, const std::string& path,
                                     int pngWidth = kChartPngWidth);

// A state typed as "NAME=VALUE,NAME=VALUE[,label=TEXT]" (any two properties of the modern
// engine, as hygro takes them), solved at the chart's units and pressure; without a label
// it is named S1, S2, ... by its number. The refusal in words when it is no state.
struct ParsedChartState {
  std::optional<ChartState> state;
  std::string error;
};
ParsedChartState ParseChartState(std::string_view text, Units units, std::optional<double> patm, int number);

// A zone typed as "DB=MIN..MAX,RH=MIN..MAX[,label=TEXT]" (either bound may be left out:
// "RH=..60" is 0 to 60 %; DB in the chart's units).
struct ParsedChartZone {
  std::optional<ChartZone> zone;
  std::string error;
};
ParsedChartZone ParseChartZone(std::string_view text);

}  // namespace libhygromap
