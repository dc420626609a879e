#pragma once
// Scratch folders for tests: a fresh directory made for one test and removed after it,
// optionally the current directory while the test runs; whole files read, written and
// split into lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// A fresh directory under the system's temporary folder, removed with all it holds.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A test that runs in a scratch directory of its own, the current directory while it runs.
class InScratchDirectory : public ::testing::Test {
 protected:
  InScratchDirectory();
  ~InScratchDirectory() override;

  const ScratchDirectory& Scratch() const { return scratch_; }

 private:
  ScratchDirectory scratch_;
  std::filesystem::path previous_;
};

// The whole content of a file, byte for byte; empty when it cannot be read.
std::string ReadAll(const std::string& path);
// Writes bytes as the whole content of a file.
void WriteAll(const std::string& path, const std::string& bytes);
// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace test_support
