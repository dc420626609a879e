#include "hygro/serve/serve_options.hpp"

#include <charconv>

namespace hygro::serve {
namespace {

constexpr int kHighestPort = 65535;

std::variant<ServeOptions, ServeUsageError> Fail(std::string message) { return ServeUsageError{std::move(message)}; }

}  // namespace

std::variant<ServeOptions, ServeUsageError> ParseServeOptions(const std::vector<std::string_view>& args) {
  ServeOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view name = args[i];
    std::string_view value;
    bool hasValue = false;
    if (const auto equals = name.find('='); name.substr(0, 2) == "--" && equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
      hasValue = true;
    }
    if (name == "--help" || name == "-h") {
      options.help = true;
      continue;
    }
    if (name != "--port" && name != "--bind") return Fail("serve: unexpected argument '" + std::string(args[i]) + "'");
    if (!hasValue) {
      if (i + 1 == args.size()) return Fail("serve: " + std::string(name) + " needs a value");
      value = args[++i];
    }
    if (name == "--bind") {
      if (value.empty()) return Fail("serve: --bind needs an address, e.g. --bind 0.0.0.0");
      options.bind = std::string(value);
      continue;
    }
    int port = -1;
    const auto parsed = std::from_chars(value.data(), value.data() + value.size(), port);
    if (value.empty() || parsed.ec != std::errc() || parsed.ptr != value.data() + value.size() || port < 0 ||
        port > kHighestPort)
      return Fail("serve: --port needs a port number from 0 to 65535, not '" + std::string(value) + "'");
    options.port = port;
  }
  return options;
}

std::string ServeHelpText() {
  return "Usage: hygro serve [--port N] [--bind ADDR]\n"
         "\n"
         "Serves the psychrometric page: type two properties, read the others, follow the\n"
         "chart with the pointer, keep states and export them. Open the URL it prints.\n"
         "\n"
         "Options:\n"
         "  --port N      the TCP port (default 8353; 0 takes any free one)\n"
         "  --bind ADDR   the address to listen on (default 127.0.0.1, this computer only);\n"
         "                0.0.0.0 or :: lets every computer that reaches this one use the page\n"
         "  --help\n"
         "\n"
         "Ctrl-C or SIGTERM ends it (status 0). The page and its API answer only requests\n"
         "addressed to this server by its own name or address (localhost, 127.0.0.1, [::1],\n"
         "the bound address).\n";
}

}  // namespace hygro::serve
