#include "hygro/cli/csv.hpp"

namespace hygro::cli {

std::size_t WholeRecordsEnd(std::string_view data) {
  bool quoted = false;
  std::size_t end = 0;
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (data[i] == '"') quoted = !quoted;
    else if (data[i] == '\n' && !quoted) end = i + 1;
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
    else if (c == '\n' && !quoted) break;
  }
  pos = i < data.size() ? i + 1 : i;
  std::size_t end = i;
  if (end > start && data[end - 1] == '\r') --end;
  return data.substr(start, end - start);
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
