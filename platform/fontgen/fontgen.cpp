// Build-time generator of the 640x480 mode's 8x16 PC character set.
//
//   hyg_fontgen <output.cpp> <font.psf.gz>...
//
// Reads gzip'ed console fonts and writes a C++ source holding one glyph for each
// of the 256 codes of code page 437. Each code is looked up by the Unicode
// character the PC screen shows for it, in the fonts in the order given: the
// first font whose Unicode table lists that character supplies the glyph. Glyph
// positions inside a font are never trusted, because console fonts do not keep
// code page order. Fails, naming the codes, when some character is in no font.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "platform/fontgen/console_font.hpp"

int main(int argc, char** argv) {
  using namespace platform::fontgen;
  if (argc < 3) {
    std::cerr << "usage: hyg_fontgen <output.cpp> <font.psf.gz>...\n";
    return 2;
  }
  try {
    std::vector<ConsoleFont> fonts;
    for (int i = 2; i < argc; ++i) fonts.push_back(ReadConsoleFont(argv[i]));
    const std::string source = GeneratedSource(fonts);
    std::ofstream out(argv[1], std::ios::binary);
    out << source;
    if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& error) {
    std::remove(argv[1]);  // no half-written source that the build would take as current
    std::cerr << "hyg_fontgen: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
