// hygro: moist-air properties from the command line, from CSV files, charts as pictures,
// and the page in the browser (hygro serve).
#include <cstdio>
#include <string_view>
#include <vector>

#include "hygro/cli/commands.hpp"
#include "hygro/serve/server.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "serve") return hygro::serve::RunServe({args.begin() + 1, args.end()}, stdout, stderr);
  return hygro::cli::RunHygro(args, stdout, stderr);
}
