#include "hygromap/shell/calculator.hpp"
#include "platform/pc.hpp"

int main() { return platform::RunProgram("hygromap", hygromap::RunCalculator); }
