/*
 * Passes dialogue text to and from the platform's teletype calls, turning typed lines into
 * optional numbers.
 */
#include "chart/dialogue/teletype.hpp"

#include "chart/dialogue/fortran_io.hpp"
#include "platform/pc.hpp"

namespace chart::dialogue {

void Teletype::show(std::string_view cp437) { pc_.teletypeLine(cp437); }

// Drops the line-control blank; the empty case is split off because substr(1) would throw on it.
void Teletype::showRecord(std::string_view record) { show(record.empty() ? record : record.substr(1)); }

std::string Teletype::readLine() { return pc_.teletypeReadLine(); }

std::string Teletype::readItemLine() {
  for (;;) {
    std::string line = readLine();
    if (!isBlankRecord(line)) return line;
  }
}

std::optional<std::int16_t> Teletype::readInteger() { return listInteger(readItemLine()); }

std::optional<float> Teletype::readReal() { return listReal(readItemLine()); }

}  // namespace chart::dialogue
