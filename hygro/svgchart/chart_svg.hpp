#pragma once
// A psychrometric chart as an SVG document, for reports (A4 landscape) and for pages and
// scripts that read it back.
//
// The document is data as well as a picture:
//   - the root <svg> carries data-db-range="MIN MAX" and data-hr-range="MIN MAX" (the
//     chart's units), data-plot="X Y WIDTH HEIGHT" (the plot box in user units: DB grows
//     to the right from X, HR upwards from the box's bottom edge Y + HEIGHT), data-units
//     ("SI" or "IP") and data-patm (kPa or psia);
//   - each family is a <g> of class saturation, rh, wb, enthalpy or volume holding one
//     <path> a line, of absolute M and L commands only, each line with data-value (its RH
//     in %, WB, enthalpy or volume in the chart's units);
//   - states are <circle class="state"> at their DB and HR, with data-label; each process
//     a <g class="process"> with data-label, its arrow's path running from state to state;
//   - readings are <circle class="reading">, or <rect class="cell"> with data-count where
//     they are shaded as density; zones <g class="zone">.
// The <style> block names every colour and width by class, so a style sheet can override it.
#include <string>

#include "hygro/svgchart/chart_config.hpp"

namespace hygro::svgchart {

std::string DrawChart(const ChartConfig& config, const Overlays& overlays);

}  // namespace hygro::svgchart
