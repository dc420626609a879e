#include "hygromap/shell/calculator.hpp"
#include "platform/pc.hpp"

int main() { return platform::runProgram("hygromap", hygromap::RunCalculator); }
