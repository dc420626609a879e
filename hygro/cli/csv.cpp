#include "hygro/cli/csv.hpp"

namespace hygro::cli {
namespace {

// LF (Unix), CR LF (DOS, Windows) or a lone CR (old Mac). WholeRecordsEnd takes a CR as an
// end before it knows whether LF follows: a CR LF split between two chunks leaves an empty
// record, which the reader skips as it skips blank lines.
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

std::size_t WholeRecordsEnd(std::string_view data) {
  bool quoted = false;
  std::size_t end = 0;
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (data[i] == '"') quoted = !quoted;
    else if (IsLineEnd(data[i]) && !quoted) end = i + 1;
  }
  return end;
}

std::string_view NextRecord(std::string_view data, std::size_t& pos) {
  const std::size_t start = pos;
  bool quoted = false;
  std::size_t i = start;
  for (; i < data.size(); ++i) {
    const char c = data[i];
    if (c == '"') quoted = !quoted;
    else if (IsLineEnd(c) && !quoted) break;
  }
  pos = i < data.size() ? i + 1 : i;
  if (i < data.size() && data[i] == '\r' && pos < data.size() && data[pos] == '\n') ++pos;
  return data.substr(start, i - start);
}

void SplitRecord(std::string_view record, std::vector<std::string>& fields) {
  std::size_t count = 0;
  std::size_t i = 0;
  for (;;) {
    if (fields.size() <= count) fields.emplace_back();
    std::string& field = fields[count++];
    field.clear();
    if (i < record.size() && record[i] == '"') {
      // Quoted: up to the closing quote, "" standing for one quote; text after it joins in.
      for (++i; i < record.size(); ++i) {
        if (record[i] != '"') {
          field += record[i];
        } else if (i + 1 < record.size() && record[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
    }
    const std::size_t comma = record.find(',', i);
    field.append(record.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
    if (comma == std::string_view::npos) break;
    i = comma + 1;
  }
  fields.resize(count);
}

void AppendField(std::string& out, std::string_view field) {
  const bool quote = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!field.empty() && (field.front() == ' ' || field.back() == ' '));
  if (!quote) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace hygro::cli
