#pragma once
// Plain-text record files as the PC writes them: code page 437 bytes, CR LF line ends;
// whole files read, and replaced in one step.
#include <string>
#include <string_view>

namespace platform {

class TextFile {
 public:
  enum class Creation {
    // A record file: created, or an existing regular file emptied.
    Replace,
    // A scratch file: whatever holds the name in any spelling is removed first
    // and a new file is created in its place, so nothing planted there is used.
    Exclusive,
  };

  // Opens the file (in the current directory when the name has no path), never
  // through a symbolic link and only as a regular file: a link, a directory, a
  // FIFO or a device leave the TextFile not good.
  explicit TextFile(const std::string& path, Creation creation = Creation::Replace);
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // One line and its CR LF, handed to the system at once: what the screen showed
  // is in the file even when the program is ended by a signal right after.
  void Line(std::string_view cp437);
  // Raw bytes, no line end.
  void Write(std::string_view bytes);
  // Closes; false when anything failed to reach the file.
  [[nodiscard]] bool Close();
  // Whether the file is open and everything so far has been written.
  bool good() const { return fd_ >= 0 && !failed_; }

 private:
  int fd_ = -1;
  bool failed_ = false;
};

// What reading a whole file found.
enum class ReadOutcome {
  Read,        // content holds the file's bytes
  Missing,     // no file of that name
  NotAFile,    // a directory, a FIFO or a device: never read
  Unreadable,  // there, but not to be read (permissions, an error part way)
};

// The whole content of a regular file.
ReadOutcome ReadFile(const std::string& path, std::string& content);

// Makes the file at path hold bytes, keeping the mode of the file it replaces: the bytes
// are written beside it and take its name in one step, so on failure (false) the old file
// is left as it was and nothing half-written remains.
[[nodiscard]] bool ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace platform
