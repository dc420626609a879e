#include "hygromap/engine/property_state.hpp"
namespace hygromap::engine {
std::string_view Label(int) { return {}; }
std::string_view UnitText(int) { return {}; }
EngineState InitEngine() { return {}; }
float FahrenheitFromCelsius(float t) { return t; }
float CelsiusFromFahrenheit(float t) { return t; }
float SiEnthalpy(float, float) { return 0; }
float EnglishEnthalpy(float, float) { return 0; }
void ConvertToSI(PropertyVector&) {}
void ConvertToEnglish(PropertyVector&) {}
void ConvertToSI(EngineState&) {}
void ConvertToEnglish(EngineState&) {}
void ToggleUnits(EngineState&) {}
float RoundTo3(float x) { return x; }
void ResetState(EngineState&) {}
void SnapToSaturation(PropertyVector&) {}
}
