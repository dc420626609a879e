#include <libhygromap/hygromap.hpp>
#include <iostream>

// DB 75 F with WB 65 F at 1 atm, solved by the modern engine (the Handbook's relations, the
// default): every property with its value and English unit, or the engine's message.
int main() {
  using namespace libhygromap;
  const Engine engine = Engine::Ashrae;
  const Given dryBulb{*FindProperty(engine, "DB"), 75.0}, wetBulb{*FindProperty(engine, "WB"), 65.0};
  const Solution solution = Solve({engine, Units::English, dryBulb, wetBulb});
  if (!solution.solved) {
    std::cerr << solution.message << "\n";
    return 1;
  }
  const auto properties = Properties(engine);
  for (std::size_t i = 0; i < properties.size(); ++i)
    std::cout << properties[i].name << " " << solution.values[i] << " " << properties[i].englishUnit << "\n";
}
