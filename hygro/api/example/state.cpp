#include <hygromap/hygromap.hpp>
#include <iostream>
using namespace hygromap::api;

int main() {  // DB 75 F with WB 65 F at 14.696 psia, by the calculator's engine
  const Engine e = Engine::Calculator;
  const Solution s = Solve({e, Units::English, {*FindProperty(e, "DB"), 75.0f}, {*FindProperty(e, "WB"), 65.0f}});
  if (!s.solved) return std::cerr << s.message << "\n", 1;
  for (int i = 0; i < kPropertyCount; ++i)
    std::cout << Properties(e)[i].name << " " << s.values[i] << " " << Properties(e)[i].englishUnit << "\n";
}
