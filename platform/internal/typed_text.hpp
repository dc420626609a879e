#pragma once
// The bytes a terminal sends for typed text, turned into characters.
#include <string>

namespace platform {

// UTF-8 sequences become their character. A byte that is not part of a whole,
// well-formed sequence (a Latin-1 paste, an Alt key sending 8-bit meta, a lone
// lead byte) becomes the Latin-1 character of its value, which is what such a
// byte means on a terminal that sends it; the reader drops those it cannot use.
// A byte never waits for more than the rest of its own sequence.
class TypedTextDecoder {
 public:
  // The characters complete after this byte: none while a sequence is still
  // open; a broken sequence gives its bytes one by one, then this byte's result.
  std::u32string Feed(unsigned char byte);
  // Gives up an open sequence (its remaining bytes did not come): its bytes.
  std::u32string Flush();
  // A sequence is open and waits for its next byte.
  bool Pending() const { return !open_.empty(); }

 private:
  std::string open_;     // the bytes of the open sequence, its lead byte first
  std::size_t need_ = 0;  // the length of the open sequence, in bytes
};

}  // namespace platform
