#include "platform/dos_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "charset/letter_case.hpp"
#include "platform/cp437.hpp"
#include "platform/textfile.hpp"

namespace platform {
namespace {

constexpr mode_t kWriteBits = 0222;
constexpr mode_t kNewFileMode = 0666;  // less the user's umask

int lockDepth = 0;  // DirectoryLocks held by this process: only the outermost one locks
int listings = 0;   // how often the current directory was listed

// The current directory's names, listed once and then kept true by the kernel's
// word of every name made, removed or renamed in it (inotify), by this process or
// any other: a save looks its report and its entry up five times, and in a folder
// of thousands of files each listing would cost milliseconds. Listed again when the
// current directory is another one, or the word was lost (its queue overflowed,
// the directory went); listed at every look where inotify is not to be had.
class KeptListing {
 public:
  // The names that match name without regard to case.
  std::vector<std::string> Spellings(const std::string& name) {
    const auto found = Names().find(charset::LowerLetters(name));
    return found == spellings_.end() ? std::vector<std::string>{} : found->second;
  }

 private:
  using ByFoldedName = std::unordered_map<std::string, std::vector<std::string>>;

  void Add(const char* name) {
    std::vector<std::string>& same = spellings_[charset::LowerLetters(name)];
    if (std::find(same.begin(), same.end(), name) == same.end()) same.emplace_back(name);
  }

  void Remove(const char* name) {
    const auto found = spellings_.find(charset::LowerLetters(name));
    if (found == spellings_.end()) return;
    std::erase(found->second, name);
    if (found->second.empty()) spellings_.erase(found);
  }

  const ByFoldedName& Names() {
    struct stat here {};
    const bool known = stat(".", &here) == 0;
    if (!known || !watching_ || here.st_dev != device_ || here.st_ino != inode_ || !TakeChanges()) {
      Watch();
      device_ = here.st_dev;
      inode_ = here.st_ino;
      List();
    }
    return spellings_;
  }

  // Starts the word on the current directory (before its listing, so nothing made
  // meanwhile is missed); watching_ false when there is none.
  void Watch() {
    if (notify_ < 0) notify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watching_) inotify_rm_watch(notify_, watch_);
    TakeChanges();
    watch_ = notify_ < 0 ? -1
                         : inotify_add_watch(notify_, ".", IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                                                IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
    watching_ = watch_ >= 0;
  }

  void List() {
    spellings_.clear();
    ++listings;
    if (DIR* entries = opendir(".")) {
      while (dirent* entry = readdir(entries)) Add(entry->d_name);
      closedir(entries);
    }
  }

  // Applies the changes told since the last look; false when the names can no
  // longer be known from them.
  bool TakeChanges() {
    alignas(inotify_event) char buffer[1 << 14];
    bool whole = true;
    for (;;) {
      const ssize_t got = notify_ < 0 ? -1 : read(notify_, buffer, sizeof buffer);
      if (got <= 0) return whole && (got == 0 || errno == EAGAIN);
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        if (event->wd != watch_) continue;  // a directory watched before
        if ((event->mask & (IN_Q_OVERFLOW | IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) || event->len == 0) {
          whole = false;
        } else if (event->mask & (IN_CREATE | IN_MOVED_TO)) {
          Add(event->name);
        } else {
          Remove(event->name);
        }
      }
    }
  }

  int notify_ = -1;
  int watch_ = -1;
  bool watching_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  ByFoldedName spellings_;
};

// The names in the current directory that match name without regard to case.
std::vector<std::string> Spellings(const std::string& name) {
  static KeptListing listing;
  return listing.Spellings(name);
}

// An open file descriptor, closed when it goes.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int Descriptor() const { return fd_; }

 private:
  int fd_;
};

bool WriteAt(int fd, std::string_view bytes, off_t at) {
  while (!bytes.empty()) {
    const ssize_t written = pwrite(fd, bytes.data(), bytes.size(), at);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
    at += written;
  }
  return true;
}

// The position of the first end mark, or size when there is none; nullopt when
// the file cannot be read.
std::optional<off_t> FirstEndMark(int fd, off_t size) {
  char block[1 << 16];
  for (off_t at = 0; at < size;) {
    const ssize_t got = pread(fd, block, sizeof block, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    if (const void* mark = std::memchr(block, kEndOfFile, static_cast<std::size_t>(got)))
      return at + (static_cast<const char*>(mark) - block);
    at += got;
  }
  return size;
}

// Where the text of the DOS text file this process last appended to or trimmed
// ends, with what identifies the file (device and inode) and its state then (size,
// and the times of its last change and of its last status change).
//
// A file whose last byte is an end mark may hold another before it (an editor's or
// another program's copy put it there); its text ends at the first, which only
// reading the file up to it finds, at the cost of the file's size. So the end is
// read once, when the calculator starts (TrimBehindEndMark) or at the first save
// into a file not seen yet, and trusted afterwards while the file stays as this
// process left it: repeated saves cost the entry alone. Any other writer changes
// the size or the times (the status-change time even when the modification time is
// put back), and the file is read again. Times are as fine as the file system
// keeps them; a change of the same size within one tick would pass unseen.
struct KnownText {
  dev_t device;
  ino_t inode;
  off_t size;
  timespec modified;
  timespec changed;
  off_t textEnd;
};
std::optional<KnownText> knownText;

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool StillAsKnown(const struct stat& file) {
  return knownText && knownText->device == file.st_dev && knownText->inode == file.st_ino &&
         knownText->size == file.st_size && SameTime(knownText->modified, file.st_mtim) &&
         SameTime(knownText->changed, file.st_ctim);
}

// Notes where the text of the file in fd ends, as the file now is.
void RememberTextEnd(int fd, off_t textEnd) {
  struct stat file {};
  if (fstat(fd, &file) != 0) {
    knownText.reset();
    return;
  }
  knownText = KnownText{file.st_dev, file.st_ino, file.st_size, file.st_mtim, file.st_ctim, textEnd};
}

// Where the text of a DOS text file ends: at its first end mark, else at its size.
std::optional<off_t> TextEnd(int fd, const struct stat& file) {
  if (StillAsKnown(file)) return knownText->textEnd;
  return FirstEndMark(fd, file.st_size);
}

// Cuts the file back to length. Should that fail, the old end mark still stands
// in front of what lies behind it, and every reader sees the old text alone.
void CutBack(int fd, off_t length) { static_cast<void>(ftruncate(fd, length) == 0); }

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the name leads to the file opened through a link that may be followed:
// one whose owner is the user or the owner of that file (a shared report linked
// by its owner). A link another user planted in a shared directory would lead the
// writes into any file of the user's (the superuser's: anyone's). The name is
// looked at after the open, so a link or file put in its place meanwhile is caught.
bool TrustedName(const std::string& path, const struct stat& opened) {
  struct stat name {};
  if (lstat(path.c_str(), &name) != 0) return false;
  if (!S_ISLNK(name.st_mode)) return SameFile(name, opened);
  struct stat target {};
  return (name.st_uid == geteuid() || name.st_uid == opened.st_uid) && stat(path.c_str(), &target) == 0 &&
         SameFile(target, opened);
}

// Opens an existing file through a link that may lead to it (TrustedName), for
// reading and writing in place: only a regular file that has write permission,
// locked for this writer alone. -1 with errno ENOENT when there is no file.
int OpenForUpdate(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat file {};
  if (fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || (file.st_mode & kWriteBits) == 0 ||
      !TrustedName(path, file) ||
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 || flock(fd, LOCK_EX) != 0) {
    close(fd);
    errno = EACCES;
    return -1;
  }
  return fd;
}

// Appends text (which holds no end mark) to the DOS text in fd. The old end mark
// is the point of no return: the new text goes in behind it, all but its first
// character, and only then does that character overwrite the mark; up to that
// one-byte write every reader sees the old text alone. What an append stopped
// before it left behind the mark is cut off by the next one.
bool AppendText(int fd, std::string_view text) {
  struct stat file {};
  if (fstat(fd, &file) != 0) return false;
  const std::optional<off_t> end = TextEnd(fd, file);
  knownText.reset();
  if (!end) return false;
  const bool marked = *end < file.st_size;
  if (!marked && !WriteAt(fd, std::string_view(&kEndOfFile, 1), *end)) return false;
  // What lies behind the first end mark is no part of the text: cut off, it leaves the
  // text every reader sees as it was.
  if (marked && file.st_size > *end + 1 && ftruncate(fd, *end + 1) != 0) return false;
  if (!text.empty() && (!WriteAt(fd, text.substr(1), *end + 1) || !WriteAt(fd, text.substr(0, 1), *end))) {
    CutBack(fd, *end + 1);
    return false;
  }
  const off_t textEnd = *end + static_cast<off_t>(text.size());
  // The new end mark. Without it the text is whole all the same, and the next
  // append sets one first, so a full disk here loses nothing.
  if (!text.empty()) WriteAt(fd, std::string_view(&kEndOfFile, 1), textEnd);
  RememberTextEnd(fd, textEnd);
  return true;
}

// The text of the sources up to their end marks; false when one that exists
// cannot be read. anyFound tells whether any exists.
bool JoinSources(const std::vector<std::string>& sources, std::string& joined, bool& anyFound) {
  for (const auto& source : sources) {
    std::string content;
    const ReadOutcome outcome = ReadFile(DosFileName(source), content);
    if (outcome == ReadOutcome::Missing) continue;
    if (outcome != ReadOutcome::Read) return false;
    anyFound = true;
    joined += content.substr(0, content.find(kEndOfFile));
  }
  return true;
}

// "copy A+B+... A": the other sources appended to A in place; A is created when
// it does not exist yet and another source does.
bool AppendToFirstSource(const std::string& target, const std::vector<std::string>& others) {
  std::string text;
  bool anyOther = false;
  if (!JoinSources(others, text, anyOther)) return false;
  int fd = OpenForUpdate(target);
  if (fd < 0 && errno == ENOENT && anyOther)
    fd = open(target.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
  const OpenFile file(fd);
  return fd >= 0 && AppendText(fd, text);
}

// The permissions a replacing file takes: those of the file it replaces, else the
// usual ones for a new file.
mode_t ReplacedFileMode(const std::string& path) {
  struct stat existing {};
  if (stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return kNewFileMode & ~mask;
}

// Any other copy: the joined text replaces the destination whole.
bool ReplaceWithJoined(const std::vector<std::string>& sources, const std::string& target) {
  std::string joined;
  bool anySource = false;
  if (!JoinSources(sources, joined, anySource) || !anySource) return false;
  joined += kEndOfFile;
  return ReplaceFile(target, joined);
}

}  // namespace

int DirectoryListings() { return listings; }

// The bytes go to a fresh file beside the target, which then takes the target's place in
// one step, so a failure leaves the old one whole.
bool ReplaceFile(const std::string& path, std::string_view bytes) {
  std::string partial = path + ".XXXXXX";
  const int fd = mkstemp(partial.data());
  if (fd < 0) return false;
  fchmod(fd, ReplacedFileMode(path));
  const bool written = WriteAt(fd, bytes, 0);
  if (close(fd) != 0 || !written || std::rename(partial.c_str(), path.c_str()) != 0) {
    unlink(partial.c_str());
    return false;
  }
  return true;
}

std::string DosFileName(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  std::string first;
  for (const auto& spelling : Spellings(name))
    if (first.empty() || spelling < first) first = spelling;
  return first.empty() ? name : first;
}

bool RemoveEverySpelling(const std::string& name) {
  const std::vector<std::string> spellings =
      name.find('/') != std::string::npos ? std::vector<std::string>{name} : Spellings(name);
  bool removed = true;
  for (const auto& spelling : spellings)
    if (unlink(spelling.c_str()) != 0 && errno != ENOENT) removed = false;
  return removed;
}

DirectoryLock::DirectoryLock() : fd_(lockDepth == 0 ? open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1) {
  ++lockDepth;
  if (fd_ >= 0) flock(fd_, LOCK_EX);
}

DirectoryLock::~DirectoryLock() {
  --lockDepth;
  if (fd_ >= 0) close(fd_);
}

bool DosTextCopy(const std::vector<std::string>& sources, const std::string& dest) {
  if (sources.empty()) return false;
  const DirectoryLock lock;
  const std::string target = DosFileName(dest);
  if (DosFileName(sources.front()) == target) return AppendToFirstSource(target, {sources.begin() + 1, sources.end()});
  return ReplaceWithJoined(sources, target);
}

void TrimBehindEndMark(const std::string& name) {
  const DirectoryLock lock;
  const OpenFile file(OpenForUpdate(DosFileName(name)));
  struct stat status {};
  if (file.Descriptor() < 0 || fstat(file.Descriptor(), &status) != 0) return;
  const std::optional<off_t> end = TextEnd(file.Descriptor(), status);
  if (!end) return;
  if (*end + 1 < status.st_size) CutBack(file.Descriptor(), *end + 1);
  RememberTextEnd(file.Descriptor(), *end);
}

}  // namespace platform
