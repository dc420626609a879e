// hygro: moist-air properties from the command line, from CSV files, and charts as pictures.
#include <cstdio>
#include <string_view>
#include <vector>

#include "hygro/cli/commands.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return hygro::cli::RunHygro(args, stdout, stderr);
}
