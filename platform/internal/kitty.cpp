#include "platform/internal/kitty.hpp"

#include <zlib.h>

#include <string_view>
#include <vector>

#include "platform/palette.hpp"

namespace platform {
namespace {

// The protocol carries at most 4096 bytes of base64 in one escape sequence.
constexpr std::size_t kChunk = 4096;
constexpr int kWindowBits = 10;   // a 1 KB window: a tile row is at most a few hundred bytes
constexpr int kMemoryLevel = 2;

std::string Base64(const std::vector<unsigned char>& data) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((data.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < data.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, data.size() - i);
    std::uint32_t group = static_cast<std::uint32_t>(data[i]) << 16;
    if (n > 1) group |= static_cast<std::uint32_t>(data[i + 1]) << 8;
    if (n > 2) group |= data[i + 2];
    for (std::size_t k = 0; k < 4; ++k) text += k <= n ? kDigits[(group >> (18 - 6 * k)) & 63] : '=';
  }
  return text;
}

// The rect's pixels as 24-bit RGB rows, compressed with zlib (o=z): a chart's
// runs of one colour shrink to a few per cent.
std::vector<unsigned char> CompressedRgb(const Picture& picture, PixelRect rect) {
  std::vector<unsigned char> rgb;
  rgb.reserve(static_cast<std::size_t>(rect.right - rect.left) * static_cast<std::size_t>(rect.bottom - rect.top) * 3);
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) {
      const Rgb c = kPcColours[picture.ColourAt(x, y)];
      rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
  // A small window and little memory: a tile is a few kilobytes, and setting up
  // zlib's defaults (256 KB) would cost more than compressing it.
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, kWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY);
  std::vector<unsigned char> packed(deflateBound(&stream, static_cast<uLong>(rgb.size())));
  stream.next_in = rgb.data();
  stream.avail_in = static_cast<uInt>(rgb.size());
  stream.next_out = packed.data();
  stream.avail_out = static_cast<uInt>(packed.size());
  deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

}  // namespace

void AppendKittyImage(const Picture& picture, PixelRect rect, std::uint32_t id, std::string& out) {
  if (rect.Empty()) return;
  const std::string payload = Base64(CompressedRgb(picture, rect));
  // a=T transmit and place, f=24 RGB, o=z zlib, p=1 the image's one placement
  // (placing it again replaces it), C=1 cursor stays, q=2 no answers.
  std::string keys = "a=T,f=24,o=z,s=" + std::to_string(rect.right - rect.left) +
                     ",v=" + std::to_string(rect.bottom - rect.top) + ",i=" + std::to_string(id) +
                     ",p=1,C=1,q=2,";
  for (std::size_t at = 0; at < payload.size() || at == 0; at += kChunk) {
    const bool more = at + kChunk < payload.size();
    out += "\x1b_G" + keys + (more ? "m=1;" : "m=0;");
    out.append(std::string_view(payload).substr(at, kChunk));
    out += "\x1b\\";
    keys = "q=2,";  // later chunks carry only the continuation flag
  }
}

void AppendKittyClear(std::string& out) { out += "\x1b_Ga=d,q=2\x1b\\"; }

}  // namespace platform
