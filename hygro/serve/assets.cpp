#include "hygro/serve/assets.hpp"

#include <algorithm>

namespace hygro::serve {

const Asset* FindAsset(std::string_view path) {
  if (path == "/") path = "/index.html";
  const auto assets = Assets();
  const auto found = std::find_if(assets.begin(), assets.end(), [&](const Asset& a) { return a.path == path; });
  return found == assets.end() ? nullptr : &*found;
}

}  // namespace hygro::serve
