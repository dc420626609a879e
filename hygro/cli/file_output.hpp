#pragma once
// Files that hygro reads and writes whole (a sequence, a chart's PNG): a failed write leaves
// what was there.
#include <optional>
#include <string>
#include <string_view>

namespace hygro::cli {

// Writes bytes as the whole file path. A regular file (or a new one) is written beside
// itself under a hidden name, flushed to the disk and renamed over the old one, which keeps
// its mode, so that a full disk or the file-size limit leaves the old file untouched; a
// link is followed to its file. Anything else (a device, a pipe) is written in place.
// Nothing when done, otherwise the reason ("No space left on device").
std::optional<std::string> ReplaceFile(const std::string& path, std::string_view bytes);

// The whole of a file, or of standard input for "-"; nothing when it cannot be opened.
std::optional<std::string> ReadWhole(const std::string& path);

}  // namespace hygro::cli
