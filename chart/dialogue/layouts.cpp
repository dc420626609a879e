/*
 * Builds the text lines of the calculation dialogue by joining fixed literals, padded names and
 * fixed-width number fields. VariableName supplies the name part of the other three functions, so
 * its constant width is what keeps the columns aligned. Nothing here prints or keeps state;
 * callers send the returned strings to screen or file.
 */
#include "chart/dialogue/layouts.hpp"

#include "chart/fortran/fortran_io.hpp"

namespace chart::dialogue {
namespace {

// Names in the order of the property record, units as the names abbreviate them.
constexpr std::array<std::string_view, 11> kVariableNames = {
    "DRY BULB DEG.F",        "WET BULB DEG.F",      "DEW POINT DEG.F",    "VAP.PRES.@ DB. PSIA",
    "VAP.PRES.@ WB. PSIA",   "VAP.PRES.@ DP. PSIA", "ENTALPY. BTU/#BD.AIR", "HUMIDITY #H2O/#BD.AIR",
    "VOLUME FT3/#BD.AIR",    "RELATIVE HUMIDITY",   "PATM. PSIA"};

// Sequence numbers take I2, given values F9.4, listed values G16.4.
constexpr int kNumberColumns = 2;
constexpr int kGivenValueColumns = 9;
constexpr int kGivenValueDecimals = 4;
constexpr int kListedValueColumns = 16;

}  // namespace

std::string VariableName(int i) {
  // Property 1 sits at index 0. An i of 0 wraps to a huge index in the cast, so at() throws
  // out_of_range, as it does for 12.
  std::string name(kVariableNames.at(static_cast<std::size_t>(i - 1)));
  // HUMIDITY #H2O/#BD.AIR fills all 21 columns; resize would silently cut a longer name.
  name.resize(kNameColumns, ' ');
  return name;
}

std::string ListLine(int i) { return "    " + fortran::IntegerField(i, kNumberColumns) + "  " + VariableName(i); }

std::array<std::string, 4> HeadingLines(int N1, float valueN1, int N2, float valueN2) {
  const std::string given = " FOR " + VariableName(N1) + " =" +
                            fortran::FixedField(valueN1, kGivenValueColumns, kGivenValueDecimals) + " AND " +
                            VariableName(N2) + " =" +
                            fortran::FixedField(valueN2, kGivenValueColumns, kGivenValueDecimals);
  return {"", given, "", ""};
}

std::string ValueLine(int i, float value) {
  return "  " + fortran::IntegerField(i, kNumberColumns) + "   " + VariableName(i) + "  =" +
         fortran::GeneralField(value, kListedValueColumns);
}

}  // namespace chart::dialogue
