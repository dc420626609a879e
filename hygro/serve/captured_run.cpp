#include "hygro/serve/captured_run.hpp"

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace hygro::serve {
namespace {

// A stream that writes into memory, its text taken when it closes.
class MemoryStream {
 public:
  MemoryStream() : stream_(open_memstream(&buffer_, &size_)) {
    if (!stream_) throw std::runtime_error("no memory for the answer");
  }
  ~MemoryStream() {
    if (stream_) std::fclose(stream_);
    std::free(buffer_);
  }
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;

  std::FILE* stream() const { return stream_; }
  std::string Take() {
    std::fclose(stream_);
    stream_ = nullptr;
    return {buffer_, size_};
  }

 private:
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* stream_;
};

}  // namespace

CapturedRun RunCaptured(const std::function<int(std::FILE* out, std::FILE* err)>& command) {
  MemoryStream out, err;
  CapturedRun run;
  run.status = command(out.stream(), err.stream());
  run.out = out.Take();
  run.err = err.Take();
  return run;
}

int WithInputStream(std::string_view text, const std::function<int(std::FILE* in)>& use) {
  // A stream opened for reading leaves its buffer as it is; an empty text still needs one.
  char none = '\0';
  char* bytes = text.empty() ? &none : const_cast<char*>(text.data());
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(fmemopen(bytes, text.size(), "r"), std::fclose);
  if (!in) throw std::runtime_error("no memory for the request");
  return use(in.get());
}

}  // namespace hygro::serve
