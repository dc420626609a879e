#include "hygro/cli/report_listing.hpp"

#include <cerrno>
#include <cstring>

#include "hygro/cli/state_output.hpp"
#include "libhygromap/hygromap.hpp"

namespace hygro::cli {
namespace {

using libhygromap::Engine;
using libhygromap::SavedState;
using libhygromap::Units;

void AppendHeaderNames(std::string& header, Units units) {
  for (const auto& property : libhygromap::Properties(Engine::Calculator))
    header += "," + CsvColumnName(property, units);
}

void AppendJsonBlock(std::string& json, const std::vector<std::string>& texts, bool quoted) {
  const auto properties = libhygromap::Properties(Engine::Calculator);
  json += "{";
  for (std::size_t i = 0; i < properties.size(); ++i) {
    json += (i == 0 ? "\"" : ", \"") + std::string(properties[i].name) + "\": ";
    json += quoted ? "\"" + texts[i] + "\"" : texts[i];
  }
  json += "}";
}

std::vector<std::string> UnitsOf(Units units) {
  std::vector<std::string> texts;
  for (const auto& property : libhygromap::Properties(Engine::Calculator))
    texts.emplace_back(units == Units::SI ? property.siUnit : property.englishUnit);
  return texts;
}

int WriteWhole(std::FILE* out, const std::string& text, std::FILE* err) {
  if (std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0) return 0;
  std::fputs(kUnwritableOutput, err);
  return 1;
}

}  // namespace

std::string EntriesCsv(const std::vector<SavedState>& entries) {
  std::string csv = "date,time";
  AppendHeaderNames(csv, Units::English);
  AppendHeaderNames(csv, Units::SI);
  csv += "\n";
  for (const SavedState& entry : entries) {
    csv += entry.date + "," + entry.time;
    for (const std::string& value : entry.english) csv += "," + value;
    for (const std::string& value : entry.si) csv += "," + value;
    csv += "\n";
  }
  return csv;
}

std::string EntriesJson(const std::vector<SavedState>& entries) {
  std::string json = "{\"units\": {\"english\": ";
  AppendJsonBlock(json, UnitsOf(Units::English), true);
  json += ", \"si\": ";
  AppendJsonBlock(json, UnitsOf(Units::SI), true);
  json += "}, \"entries\": [";
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const SavedState& entry = entries[k];
    json += (k == 0 ? "\n" : ",\n");
    json += "{\"date\": \"" + entry.date + "\", \"time\": \"" + entry.time + "\", \"english\": ";
    AppendJsonBlock(json, entry.english, false);
    json += ", \"si\": ";
    AppendJsonBlock(json, entry.si, false);
    json += "}";
  }
  return json + "\n]}\n";
}

int ShowReport(const Options& options, std::FILE* out, std::FILE* err) {
  const std::string path = options.reportFile.empty() ? libhygromap::ReportFileName() : options.reportFile;
  std::string report;
  const libhygromap::ReportRead read = libhygromap::ReadReportFile(path, report);
  if (read != libhygromap::ReportRead::Read) {
    const char* reason = read == libhygromap::ReportRead::Missing    ? std::strerror(ENOENT)
                         : read == libhygromap::ReportRead::NotAFile ? "not a regular file"
                                                                     : "not readable (its permissions, or a read error)";
    std::fprintf(err, "hygro: cannot read %s: %s\n", path.c_str(), reason);
    return 2;
  }
  if (options.format == Format::Table) return WriteWhole(out, libhygromap::ReportText(report), err);
  const auto entries = libhygromap::ReportEntries(report);
  if (const auto* fault = std::get_if<libhygromap::ReportFault>(&entries)) {
    std::fprintf(err, "hygro: %s, line %zu: %s\n", path.c_str(), fault->line, fault->what.c_str());
    return 1;
  }
  const auto& states = std::get<std::vector<SavedState>>(entries);
  return WriteWhole(out, options.format == Format::Csv ? EntriesCsv(states) : EntriesJson(states), err);
}

}  // namespace hygro::cli
