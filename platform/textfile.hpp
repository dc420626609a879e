#pragma once
// Plain-text record files as the PC writes them: code page 437 bytes, CR LF line ends.
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

class TextFile {
 public:
  // Creates or replaces the file (in the current directory when the name has no path).
  explicit TextFile(const std::string& path);
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // One line and its CR LF.
  void Line(std::string_view cp437);
  // Raw bytes, no line end.
  void Write(std::string_view bytes);
  // Flushes and closes; false when anything failed to reach the disk.
  [[nodiscard]] bool Close();
  // Whether everything so far has been written.
  bool good() const { return file_ != nullptr && !failed_; }

 private:
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

// The whole content of a file, or nothing when it cannot be read.
bool ReadFile(const std::string& path, std::string& content);

}  // namespace platform
