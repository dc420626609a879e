#include "platform/textfile.hpp"

#include <fstream>
#include <iterator>

namespace platform {

TextFile::TextFile(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {}

// A file left open is closed here; whoever needs to know that it reached the disk
// calls Close() first.
TextFile::~TextFile() { static_cast<void>(Close()); }

void TextFile::Write(std::string_view bytes) {
  if (!file_ || failed_) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
}

void TextFile::Line(std::string_view cp437) {
  Write(cp437);
  Write("\r\n");
}

bool TextFile::Close() {
  if (!file_) return false;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

bool ReadFile(const std::string& path, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace platform
