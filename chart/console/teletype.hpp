#pragma once
// The chart program's scrolling console: whole lines out, typed lines in, as its Fortran
// runtime ran the screen.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Pc;
}

namespace chart::console {

class Teletype {
 public:
  explicit Teletype(platform::Pc& pc) : pc_(pc) {}

  // A line shown whole, from the first column.
  void Show(std::string_view cp437);
  // A line in record-file form: its first character is line control, used up and not
  // shown, so the rest starts in the first column; an empty line stays empty.
  void ShowRecord(std::string_view record);

  // One typed line, as typed (platform::EndOfInput when the input has ended).
  std::string ReadLine();
  // A list-directed reply: the next typed line that holds an item (blank lines are passed
  // over), read as a 16-bit integer or a real; nothing when its first item is not one.
  std::optional<std::int16_t> ReadInteger();
  std::optional<float> ReadReal();

 private:
  std::string ReadItemLine();

  platform::Pc& pc_;
};

}  // namespace chart::console
