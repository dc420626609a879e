#include <cstdio>
#include <hygromap/hygromap.hpp>

int main() {
  using namespace hygromap::api;
  const Request request{Engine::Calculator, Units::English, {*FindProperty(Engine::Calculator, "DB"), 75.0f},
                        {*FindProperty(Engine::Calculator, "WB"), 65.0f}, kStandardAtmosphere};
  const Solution state = Solve(request);
  if (!state.solved) return std::fprintf(stderr, "%s\n", state.message.c_str()), 1;
  for (int i = 0; i < kPropertyCount; ++i) {
    const PropertyInfo& p = Properties(request.engine)[i];
    std::printf("%.*s %g %.*s\n", int(p.name.size()), p.name.data(), state.values[i], int(p.englishUnit.size()),
                p.englishUnit.data());
  }
}
