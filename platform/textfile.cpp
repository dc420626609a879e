#include "platform/textfile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_files.hpp"
#include "platform/internal/descriptors.hpp"

namespace platform {
namespace {

constexpr mode_t kNewFileMode = 0666;  // less the user's umask

// Opens a record file for writing without following a link (O_NOFOLLOW) and
// without waiting on a FIFO (O_NONBLOCK); empties it only once it is known to be
// a regular file.
int OpenRecordFile(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, kNewFileMode);
  if (fd < 0) return -1;
  struct stat file {};
  if (fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || ftruncate(fd, 0) != 0 ||
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// O_EXCL creates a new file and never follows a link, whatever held the name.
int OpenScratchFile(const std::string& path) {
  if (!RemoveEverySpelling(path)) return -1;
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
}

}  // namespace

TextFile::TextFile(const std::string& path, Creation creation)
    : fd_(creation == Creation::Exclusive ? OpenScratchFile(path) : OpenRecordFile(path)) {}

// A file left open is closed here; whoever needs to know that it reached the disk
// calls Close() first.
TextFile::~TextFile() { static_cast<void>(Close()); }

void TextFile::Write(std::string_view bytes) {
  if (!good()) return;
  if (!WriteAll(fd_, bytes)) failed_ = true;
}

void TextFile::Line(std::string_view cp437) {
  std::string line(cp437);
  line += "\r\n";
  Write(line);
}

bool TextFile::Close() {
  if (fd_ < 0) return false;
  if (close(fd_) != 0) failed_ = true;
  fd_ = -1;
  return !failed_;
}

ReadOutcome ReadFile(const std::string& path, std::string& content) {
  content.clear();
  // O_NONBLOCK: a FIFO must not hold the program up before it is seen to be one.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Unreadable;
  struct stat file {};
  ReadOutcome outcome = ReadOutcome::Read;
  if (fstat(fd, &file) != 0) {
    outcome = ReadOutcome::Unreadable;
  } else if (!S_ISREG(file.st_mode)) {
    outcome = ReadOutcome::NotAFile;
  } else {
    content.reserve(static_cast<std::size_t>(file.st_size));
    char block[1 << 16];
    for (;;) {
      const ssize_t got = ::read(fd, block, sizeof block);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) outcome = ReadOutcome::Unreadable;
      if (got <= 0) break;
      content.append(block, static_cast<std::size_t>(got));
    }
  }
  close(fd);
  if (outcome != ReadOutcome::Read) content.clear();
  return outcome;
}

}  // namespace platform
