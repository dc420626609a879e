#pragma once
// Files in the current directory as DOS programs meet them: names that match
// without regard to case, text that ends at the first character 26, and the
// text copy that appends one file to another.
#include <string>
#include <vector>

namespace platform {

// The DOS name of a file in the current directory: of the existing names that
// match without regard to case, the first in byte order (so "HYGROMAP.RPT" comes
// before "hygromap.rpt", whichever spelling is asked for); the name as given when
// none matches or it has a directory part.
std::string DosFileName(const std::string& name);

// Removes every file of the current directory whose name matches without regard
// to case; false when one of them stays (a directory, or not ours to remove).
bool RemoveEverySpelling(const std::string& name);

// Holds the current directory's lock for as long as it lives, so that programs
// writing files there (a report and its temporary entry) take turns. Nested
// locks in one process are free.
class DirectoryLock {
 public:
  DirectoryLock();
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  int fd_;
};

// How often this process has listed the current directory to match names: once,
// and again only when the current directory is another one.
int DirectoryListings();

// DOS text copy of the sources into dest; false (dest unchanged) when no source
// exists, a source exists but cannot be read or is not a regular file, or the
// result cannot be written.
//
// When dest is the first source ("copy A+B A") the others are appended in place,
// into the file the name leads to (links, owner and mode stay; a symbolic link only
// when its owner is the user or the owner of the file it leads to), at a cost of the
// appended text alone once this process has read the file to its first end mark
// (TrimBehindEndMark, or the first append into it) and nobody else has changed it
// since. The old text ends at its first end mark, whatever follows it; what follows
// is cut off. The old end mark stays until all of the new text lies behind it and
// is then overwritten by its first character, so a copy stopped at any instant
// (killed, disk full, file-size limit) leaves the old text or the old and the whole
// new text. A file without write permission (DOS's read-only attribute) is refused,
// even to the superuser.
[[nodiscard]] bool DosTextCopy(const std::vector<std::string>& sources, const std::string& dest);

// Takes away what an append stopped part way (or anything else) left behind the
// first end mark of the DOS text file name, so that the bytes on disk are again the
// text and one end mark; reads the file up to that mark, so that appends into it
// afterwards cost their own text alone. Anything but a regular file that may be
// written is left alone.
void TrimBehindEndMark(const std::string& name);

}  // namespace platform
