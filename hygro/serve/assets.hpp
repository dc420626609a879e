#pragma once
// The page's files, compiled into the program (assets.cpp is generated from page/ when
// building), so that serving them never reads the file system.
#include <span>
#include <string_view>

namespace hygro::serve {

struct Asset {
  std::string_view path;         // "/index.html", "/form.js"
  std::string_view contentType;  // "text/html; charset=utf-8"
  std::string_view bytes;
};

// Every file of the page.
std::span<const Asset> Assets();

// The file at a request's path ("/" is "/index.html"); nothing for any other path.
const Asset* FindAsset(std::string_view path);

}  // namespace hygro::serve
