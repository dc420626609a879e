#include "hygro/cli/csv.hpp"

namespace hygro::cli {
namespace {

using State = RecordScanner::State;

// One byte of a record's scan: the state after c, and whether c ended the record. A quote
// opens a quoted stretch only at a field's start; in it, a quote followed by another
// stands for one quote, and one followed by anything else closes it. LF (Unix), CR LF
// (DOS, Windows) and a lone CR (old Mac) end a record outside quotes; the LF of a CR LF
// is swallowed by AfterCr, so that it ends nothing more.
State Step(State state, char c, bool& ended) {
  ended = false;
  if (state == State::AfterCr) {
    if (c == '\n') return State::FieldStart;
    state = State::FieldStart;
  }
  if (state == State::Quoted) return c == '"' ? State::QuoteInQuoted : State::Quoted;
  if (state == State::QuoteInQuoted && c == '"') return State::Quoted;
  if (c == ',') return State::FieldStart;
  if (c == '\n' || c == '\r') {
    ended = true;
    return c == '\r' ? State::AfterCr : State::FieldStart;
  }
  if (state == State::FieldStart && c == '"') return State::Quoted;
  return State::Unquoted;
}

}  // namespace

std::size_t RecordScanner::WholeRecordsEnd(std::string_view data) {
  for (; scanned_ < data.size(); ++scanned_) {
    bool ended = false;
    state_ = Step(state_, data[scanned_], ended);
    if (ended) {
      wholeEnd_ = scanned_ + 1;
      ++records_;
    }
  }
  return wholeEnd_;
}

void RecordScanner::Consumed(std::size_t n) {
  scanned_ -= n;
  wholeEnd_ -= n;
}

void RecordScanner::GiveUpRecord() {
  state_ = State::FieldStart;
  scanned_ = wholeEnd_ = 0;
  ++records_;
}

std::size_t WholeRecordsEnd(std::string_view data) { return RecordScanner().WholeRecordsEnd(data); }

std::string_view NextRecord(std::string_view data, std::size_t& pos) {
  const std::size_t start = pos;
  State state = State::FieldStart;
  bool ended = false;
  std::size_t i = start;
  for (; i < data.size(); ++i) {
    state = Step(state, data[i], ended);
    if (ended) break;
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
