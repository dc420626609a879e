#pragma once
// Which Host a request may name: the server's own names and addresses only, so that a web
// page of another site whose name was made to point here (DNS rebinding) reaches nothing.
#include <set>
#include <string>
#include <string_view>

namespace hygro::serve {

class HostCheck {
 public:
  // A server bound to bind (an address or a name) on port. A wildcard bind (0.0.0.0, ::)
  // takes the addresses of this computer's interfaces as they are when it starts.
  HostCheck(std::string_view bind, int port);

  // Whether a Host header (name or address, with ":port" unless the port is 80) names
  // this server.
  bool Allows(std::string_view host) const;

  // The URL the page is reached at: "http://127.0.0.1:8353/", "http://[::1]:8353/".
  std::string Url() const;

 private:
  void AddAddress(std::string_view address);
  std::string bind_;
  int port_;
  std::set<std::string> hosts_;  // lower case, IPv6 addresses in brackets, no port
};

// True for the addresses that only this computer can reach: 127.0.0.0/8, ::1, localhost.
bool IsLoopback(std::string_view address);

// True for 0.0.0.0 and ::, which listen on every interface.
bool IsWildcard(std::string_view address);

}  // namespace hygro::serve
