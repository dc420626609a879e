#pragma once
// Writing through an open file descriptor.
#include <string_view>

namespace platform {

// Writes all of bytes, going on after partial writes and interruptions; false when
// the system takes no more (disk full, file-size limit, a closed pipe).
bool WriteAll(int fd, std::string_view bytes);

}  // namespace platform
