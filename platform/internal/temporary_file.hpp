#pragma once
// Files the shell runner hands to a child program for as long as it runs (the text
// the pager shows, the interactive shell's start-up file), in the temporary folder
// (TemporaryFolder()). They go when the child is done, and also when a signal
// ends the program while it runs (RemoveTemporaryFiles from the signal handler).
#include <string>
#include <string_view>

namespace platform {

class TemporaryFile {
 public:
  // A new file $TMPDIR/<prefix>XXXXXX, readable by this user alone, holding bytes;
  // with a name, the file is that name inside a new directory $TMPDIR/<prefix>XXXXXX,
  // so that a viewer shows the name of what it shows.
  TemporaryFile(std::string_view prefix, std::string_view bytes, std::string_view name = {});
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Whether the file exists and holds all of the bytes.
  bool good() const { return good_; }
  const std::string& path() const { return path_; }
  // The directory made for a named file; empty for a file made without a name.
  const std::string& Directory() const { return directory_; }

 private:
  std::string path_;
  std::string directory_;
  int slot_ = -1;  // its place among the files that a signal takes away
  bool good_ = false;
};

// The folder for the platform's temporary files: $TMPDIR when it names a directory
// this user can make files in, else /tmp (a TMPDIR that does not exist must not
// cost the shell its start-up file).
std::string TemporaryFolder();

// Removes every TemporaryFile that exists now; safe to call from a signal handler.
void RemoveTemporaryFiles();

}  // namespace platform
