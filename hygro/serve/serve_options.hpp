#pragma once
// hygro serve's command line: where the page listens.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hygro::serve {

// The loopback address the page listens on unless another is asked for.
inline constexpr std::string_view kLoopback = "127.0.0.1";
// The port taken without --port: an unassigned one, above the well-known ports.
inline constexpr int kDefaultPort = 8353;

struct ServeOptions {
  bool help = false;
  std::string bind{kLoopback};  // an IPv4 or IPv6 address, or a host name
  int port = kDefaultPort;      // 0: any free port, said in the URL printed
};

// What makes the command line unusable, said in one line.
struct ServeUsageError {
  std::string message;
};

// Reads the arguments after "serve": --port N (0 to 65535), --bind ADDR, --help.
std::variant<ServeOptions, ServeUsageError> ParseServeOptions(const std::vector<std::string_view>& args);

// The text of hygro serve --help.
std::string ServeHelpText();

}  // namespace hygro::serve
