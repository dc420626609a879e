/*
 * Passes whole lines to and from the PC's teletype screen, and turns typed replies into numbers
 * with the Fortran list readers.
 */
#include "chart/console/teletype.hpp"

#include "chart/fortran/fortran_io.hpp"
#include "platform/pc.hpp"

namespace chart::console {

void Teletype::Show(std::string_view cp437) { pc_.TeletypeLine(cp437); }

// An empty record is passed on as it is, since substr(1) on it would throw std::out_of_range.
void Teletype::ShowRecord(std::string_view record) { Show(record.empty() ? record : record.substr(1)); }

std::string Teletype::ReadLine() { return pc_.TeletypeReadLine(); }

std::string Teletype::ReadItemLine() {
  for (;;) {
    std::string line = ReadLine();
    if (!fortran::IsBlankRecord(line)) return line;
  }
}

std::optional<std::int16_t> Teletype::ReadInteger() { return fortran::ListInteger(ReadItemLine()); }

std::optional<float> Teletype::ReadReal() { return fortran::ListReal(ReadItemLine()); }

}  // namespace chart::console
