#include "hygro/serve/host_check.hpp"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

namespace hygro::serve {
namespace {

constexpr int kHttpPort = 80;

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string Unbracketed(std::string_view address) {
  if (address.size() >= 2 && address.front() == '[' && address.back() == ']') address = address.substr(1, address.size() - 2);
  return std::string(address);
}

bool IsIpv6(std::string_view address) {
  in6_addr parsed{};
  return inet_pton(AF_INET6, Unbracketed(address).c_str(), &parsed) == 1;
}

// An address as a Host header writes it: IPv6 in brackets, names and IPv4 as they are.
std::string HostForm(std::string_view address) {
  const std::string bare = Unbracketed(address);
  return IsIpv6(bare) ? "[" + Lower(bare) + "]" : Lower(bare);
}

// The text of a socket address: "192.168.1.5", "fe80::1"; empty for other families.
std::string AddressText(const sockaddr* address) {
  std::array<char, INET6_ADDRSTRLEN> text{};
  if (address->sa_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text.data(), text.size());
  else if (address->sa_family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text.data(), text.size());
  return text.data();
}

}  // namespace

bool IsLoopback(std::string_view address) {
  const std::string bare = Unbracketed(address);
  if (Lower(bare) == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, bare.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, bare.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

bool IsWildcard(std::string_view address) {
  const std::string bare = Unbracketed(address);
  in_addr v4{};
  if (inet_pton(AF_INET, bare.c_str(), &v4) == 1) return v4.s_addr == INADDR_ANY;
  in6_addr v6{};
  return inet_pton(AF_INET6, bare.c_str(), &v6) == 1 && IN6_IS_ADDR_UNSPECIFIED(&v6);
}

HostCheck::HostCheck(std::string_view bind, int port) : bind_(bind), port_(port) {
  for (const std::string_view own : {"localhost", "127.0.0.1", "::1"}) AddAddress(own);
  if (!IsWildcard(bind)) {
    AddAddress(bind);
    return;
  }
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return;
  const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owned(list, freeifaddrs);
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next)
    if (entry->ifa_addr) AddAddress(AddressText(entry->ifa_addr));
}

void HostCheck::AddAddress(std::string_view address) {
  if (!address.empty()) hosts_.insert(HostForm(address));
}

bool HostCheck::Allows(std::string_view host) const {
  std::string_view name = host;
  const std::size_t colon = host.rfind(':');
  // A port follows the last ':' unless that ':' lies inside an IPv6 address's brackets.
  if (colon != std::string_view::npos && host.find(']', colon) == std::string_view::npos) {
    if (host.substr(colon + 1) != std::to_string(port_)) return false;
    name = host.substr(0, colon);
  } else if (port_ != kHttpPort) {
    return false;
  }
  return hosts_.count(Lower(name)) > 0;
}

std::string HostCheck::Url() const {
  const std::string shown = IsWildcard(bind_) ? (IsIpv6(bind_) ? "[::1]" : "127.0.0.1") : HostForm(bind_);
  return "http://" + shown + ":" + std::to_string(port_) + "/";
}

}  // namespace hygro::serve
