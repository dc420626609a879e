#include "platform/internal/temporary_file.hpp"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

#include "platform/internal/descriptors.hpp"
#include "platform/internal/environment.hpp"

namespace platform {
namespace {

// The files that exist now, as plain characters, so that a signal handler can
// remove them without touching the heap. A slot is in use while inUse is set;
// it is set only once the paths are in place.
struct Slot {
  char path[PATH_MAX];
  char directory[PATH_MAX];
  volatile std::sig_atomic_t inUse;
};
constexpr int kSlots = 4;  // a pager and a shell's start-up file at the most, at once
Slot slots[kSlots];

int TakeSlot(const std::string& path, const std::string& directory) {
  if (path.size() >= PATH_MAX || directory.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    if (slots[i].inUse) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    std::memcpy(slots[i].directory, directory.c_str(), directory.size() + 1);
    std::atomic_signal_fence(std::memory_order_release);  // the paths are in place before the slot counts
    slots[i].inUse = 1;
    return i;
  }
  return -1;
}

}  // namespace

std::string TemporaryFolder() {
  const std::optional<std::string> chosen = EnvironmentValue("TMPDIR");
  struct stat folder {};
  if (chosen && stat(chosen->c_str(), &folder) == 0 && S_ISDIR(folder.st_mode) &&
      access(chosen->c_str(), W_OK | X_OK) == 0)
    return *chosen;
  return "/tmp";
}

TemporaryFile::TemporaryFile(std::string_view prefix, std::string_view bytes, std::string_view name) {
  std::string pattern = TemporaryFolder() + "/" + std::string(prefix) + "XXXXXX";
  int fd = -1;
  if (name.empty()) {
    fd = mkstemp(pattern.data());
    if (fd >= 0) path_ = pattern;
  } else if (mkdtemp(pattern.data())) {
    directory_ = pattern;
    path_ = directory_ + "/" + std::string(name);
    fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  }
  if (!directory_.empty() || fd >= 0) slot_ = TakeSlot(path_, directory_);
  if (fd < 0) return;
  good_ = WriteAll(fd, bytes);
  if (close(fd) != 0) good_ = false;
}

TemporaryFile::~TemporaryFile() {
  if (!path_.empty()) unlink(path_.c_str());
  if (!directory_.empty()) rmdir(directory_.c_str());
  if (slot_ >= 0) slots[slot_].inUse = 0;
}

void RemoveTemporaryFiles() {
  for (Slot& slot : slots) {
    if (!slot.inUse) continue;
    unlink(slot.path);
    if (slot.directory[0] != '\0') rmdir(slot.directory);
  }
}

}  // namespace platform
