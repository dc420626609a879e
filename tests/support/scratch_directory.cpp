/*
 * Creates and removes temporary directories and moves whole files in and out of strings. The
 * fixture builds on the directory class, and its order of construction and destruction matters
 * because it changes the current directory.
 */
#include "tests/support/scratch_directory.hpp"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test_support {

ScratchDirectory::ScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "hyg-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern holds the real name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory");
  path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;  // a test that failed half-way may leave files behind; remove what is there
  std::filesystem::remove_all(path_, ignored);
}

InScratchDirectory::InScratchDirectory() : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(scratch_.path());
}

// Runs before the member scratch_ is destroyed, so the directory is no longer the current one when
// it is removed.
InScratchDirectory::~InScratchDirectory() { std::filesystem::current_path(previous_); }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A closing line end adds no empty line: "a\nb" and "a\nb\n" both give two lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace test_support
