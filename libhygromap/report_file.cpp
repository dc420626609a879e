#include "libhygromap/report_file.hpp"

#include <charconv>
#include <optional>

#include "hygromap/engine/property_state.hpp"
#include "platform/cp437.hpp"
#include "platform/dos_files.hpp"
#include "platform/textfile.hpp"

namespace libhygromap {
namespace {

namespace calc = hygromap::engine;

// Where DOS text ends: the first Ctrl-Z, or the end of the file.
constexpr char kEndMark = '\x1A';

// The header of an entry: "----- Date/Time = 12-22-2026/09:05:07 -----...".
constexpr std::string_view kHeaderStart = "----- Date/Time = ";
constexpr std::size_t kDateLength = 10;  // MM-DD-YYYY
constexpr std::size_t kTimeLength = 8;   // hh:mm:ss

std::string_view TextBeforeEndMark(std::string_view report) { return report.substr(0, report.find(kEndMark)); }

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The date and time of a header line, the date made ISO 8601; false for another line.
bool ReadHeaderLine(std::string_view line, SavedState& entry) {
  if (line.substr(0, kHeaderStart.size()) != kHeaderStart) return false;
  line.remove_prefix(kHeaderStart.size());
  if (line.size() < kDateLength + 1 + kTimeLength || line[kDateLength] != '/') return false;
  const std::string_view date = line.substr(0, kDateLength), time = line.substr(kDateLength + 1, kTimeLength);
  const std::string_view month = date.substr(0, 2), day = date.substr(3, 2), year = date.substr(6, 4);
  if (!AllDigits(month) || !AllDigits(day) || !AllDigits(year) || date[2] != '-' || date[5] != '-') return false;
  if (!AllDigits(time.substr(0, 2)) || !AllDigits(time.substr(3, 2)) || !AllDigits(time.substr(6, 2)) ||
      time[2] != ':' || time[5] != ':')
    return false;
  entry.date = std::string(year) + "-" + std::string(month) + "-" + std::string(day);
  entry.time = std::string(time);
  return true;
}

// A number as the report writes it: "80.000", or "%12345678.000" where it is too wide for
// its field.
bool IsNumber(std::string_view text) {
  if (!text.empty() && text.front() == '%') text.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// The value of property p's line in the report ("      Dry-bulb Temp.     (DB)   =
// 80.000    °F", code page 437) and its unit's text; false for another line.
bool ReadPropertyLine(std::string_view line, calc::Property p, std::string& value, std::string_view& unit) {
  constexpr std::size_t kLabelStart = 6, kLabelWidth = 25;
  if (line.substr(0, kLabelStart) != "      " ||
      Trimmed(line.substr(kLabelStart, kLabelWidth)) != Trimmed(calc::Label(p)))
    return false;
  std::string_view rest = Trimmed(line.substr(std::min(line.size(), kLabelStart + kLabelWidth)));
  if (rest.substr(0, 1) != "=") return false;
  rest = Trimmed(rest.substr(1));
  const std::size_t blank = rest.find(' ');
  const std::string_view number = rest.substr(0, blank);
  const std::string_view unitText = blank == std::string_view::npos ? std::string_view() : Trimmed(rest.substr(blank));
  if (!IsNumber(number)) return false;
  value = std::string(number.front() == '%' ? number.substr(1) : number);
  unit = unitText;
  return true;
}

// Reads the lines of an entry from next on, blank ones passed over.
class EntryReader {
 public:
  explicit EntryReader(const std::vector<std::string_view>& lines) : lines_(lines) {}

  // The next line that is not blank, or false at the end.
  bool NextLine(std::string_view& line) {
    while (next_ < lines_.size() && Trimmed(lines_[next_]).empty()) ++next_;
    if (next_ == lines_.size()) return false;
    line = lines_[next_++];
    return true;
  }
  std::size_t LineNumber() const { return next_; }  // of the line NextLine gave last, from 1

 private:
  const std::vector<std::string_view>& lines_;
  std::size_t next_ = 0;
};

// The two blocks of an entry after its header: ten lines in the unit system of the first
// one's DB, ten in the other; what is wrong, or nothing.
std::optional<std::string> ReadBlocks(EntryReader& reader, SavedState& entry) {
  calc::UnitSystem first = calc::UnitSystem::English;
  for (int block = 0; block < 2; ++block) {
    for (int i = 1; i <= calc::kPropertyCount; ++i) {
      const calc::Property p = calc::PropertyAt(i);
      std::string_view line;
      if (!reader.NextLine(line)) return "the entry ends before its " + std::string(calc::Abbreviation(p)) + " line";
      std::string value;
      std::string_view unit;
      if (!ReadPropertyLine(line, p, value, unit))
        return "not the " + std::string(calc::Abbreviation(p)) + " line of an entry";
      if (block == 0 && i == 1) {
        if (unit == calc::UnitText(calc::UnitSystem::SI, p)) first = calc::UnitSystem::SI;
        else if (unit != calc::UnitText(calc::UnitSystem::English, p)) return "not a unit of the DB line: " + platform::Cp437ToUtf8(unit);
      }
      const bool english = (first == calc::UnitSystem::English) == (block == 0);
      if (unit != calc::UnitText(english ? calc::UnitSystem::English : calc::UnitSystem::SI, p))
        return "the block's units are not those of its DB line";
      (english ? entry.english : entry.si)[static_cast<std::size_t>(i - 1)] = std::move(value);
    }
  }
  return std::nullopt;
}

}  // namespace

std::string ReportFileName() { return platform::DosFileName("hygromap.rpt"); }

ReportRead ReadReportFile(const std::string& path, std::string& content) {
  switch (platform::ReadFile(path, content)) {
    case platform::ReadOutcome::Read: return ReportRead::Read;
    case platform::ReadOutcome::Missing: return ReportRead::Missing;
    case platform::ReadOutcome::NotAFile: return ReportRead::NotAFile;
    case platform::ReadOutcome::Unreadable: break;
  }
  return ReportRead::Unreadable;
}

std::string ReportText(std::string_view report) {
  std::string text;
  for (const std::string_view line : Lines(TextBeforeEndMark(report))) text += platform::Cp437ToUtf8(line) + "\n";
  return text;
}

std::variant<std::vector<SavedState>, ReportFault> ReportEntries(std::string_view report) {
  const std::vector<std::string_view> lines = Lines(TextBeforeEndMark(report));
  EntryReader reader(lines);
  std::vector<SavedState> entries;
  for (std::string_view line; reader.NextLine(line);) {
    SavedState entry;
    entry.english.resize(calc::kPropertyCount);
    entry.si.resize(calc::kPropertyCount);
    if (!ReadHeaderLine(line, entry)) return ReportFault{reader.LineNumber(), "not the date line of an entry"};
    if (auto fault = ReadBlocks(reader, entry)) return ReportFault{reader.LineNumber(), std::move(*fault)};
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace libhygromap
