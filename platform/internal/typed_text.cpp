#include "platform/internal/typed_text.hpp"

namespace platform {
namespace {

// The length of the UTF-8 sequence that a byte begins; 0 for a byte that cannot
// begin one (a continuation byte, 0xC0, 0xC1 and 0xF5 to 0xFF, which only
// overlong or out-of-range sequences would use).
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The character of a whole sequence, or 0 when it is overlong, a surrogate or
// beyond U+10FFFF.
char32_t Decoded(const std::string& bytes) {
  static constexpr char32_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  char32_t ch = static_cast<unsigned char>(bytes[0]) & kLeadMask[bytes.size()];
  for (std::size_t i = 1; i < bytes.size(); ++i) ch = (ch << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
  const bool surrogate = ch >= 0xD800 && ch <= 0xDFFF;
  return ch < kSmallest[bytes.size()] || surrogate || ch > 0x10FFFF ? 0 : ch;
}

std::u32string AsLatin1(const std::string& bytes) {
  std::u32string text;
  for (const char byte : bytes) text += static_cast<char32_t>(static_cast<unsigned char>(byte));
  return text;
}

}  // namespace

std::u32string TypedTextDecoder::Feed(unsigned char byte) {
  std::u32string done;
  if (Pending() && !IsContinuation(byte)) done = Flush();
  if (!Pending()) {
    need_ = SequenceLength(byte);
    if (need_ <= 1) return done + static_cast<char32_t>(byte);
  }
  open_ += static_cast<char>(byte);
  if (open_.size() < need_) return done;
  const char32_t ch = Decoded(open_);
  done += ch ? std::u32string(1, ch) : AsLatin1(open_);
  open_.clear();
  return done;
}

std::u32string TypedTextDecoder::Flush() {
  std::u32string bytes = AsLatin1(open_);
  open_.clear();
  return bytes;
}

}  // namespace platform
