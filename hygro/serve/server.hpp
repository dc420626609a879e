#pragma once
// hygro serve: the page and its API over HTTP, on a bounded pool of threads.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hygro/serve/serve_options.hpp"

namespace hygro::serve {

// Threads that answer requests, each with one connection at a time; connections beyond
// them wait, at most kWaitingConnections of them, before the server stops accepting more
// for a while (the system queues them meanwhile).
inline constexpr std::size_t kWaitingConnections = 64;

// The headers of every answer: the page's own files only, no framing by other sites, no
// guessing of types. Styles may be inline: the chart's SVG carries its own style sheet.
inline constexpr std::string_view kContentSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data: blob:; "
    "connect-src 'self'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'";

class PageServer {
 public:
  explicit PageServer(ServeOptions options);
  ~PageServer();
  PageServer(const PageServer&) = delete;
  PageServer& operator=(const PageServer&) = delete;

  // Takes the address and port; the reason when it cannot ("Address already in use").
  std::optional<std::string> Bind();
  // The port taken (the one asked for, or the free one found for port 0), after Bind.
  int port() const;
  // The page's URL, after Bind.
  std::string Url() const;
  // Answers requests until Stop; from one thread.
  void Run();
  // Ends Run, from any thread, once the requests being answered are done.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// hygro serve with the arguments after "serve": the URL on out, a warning on err when other
// computers can reach it; until SIGINT or SIGTERM (status 0). Status 2 for a usage error,
// 1 when the port cannot be taken.
int RunServe(const std::vector<std::string_view>& args, std::FILE* out, std::FILE* err);

}  // namespace hygro::serve
