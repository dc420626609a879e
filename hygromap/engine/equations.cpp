#include "hygromap/engine/equations.hpp"
namespace hygromap::engine {
std::optional<float> SaturationPressure(float) { return {}; }
float SaturationTemperature(float) { return 0; }
float DewPointFromVapourPressure(float) { return 0; }
std::optional<WetBulbCoefficients> WetBulbCorrelationSet(float, float) { return {}; }
float ClampedDewPoint(float dp) { return dp; }
std::optional<float> WetBulbFromDewPoint(float, float, float, float) { return {}; }
float ClampedLatentHeatTemperature(float T) { return T; }
float LatentHeat(float) { return 0; }
std::optional<float> SignedVapourPressureFromWetBulb(float, float, float) { return {}; }
std::optional<WetBulbVapour> VapourPressureFromWetBulb(float, float, float) { return {}; }
std::optional<float> Enthalpy(float, float, float, float) { return {}; }
std::optional<float> RelativeHumidity(float, float) { return {}; }
std::optional<float> VapourPressureFromRH(float, float) { return {}; }
std::optional<float> VapourPressureFromHR(float, float) { return {}; }
std::optional<float> VapourPressureFromSV(float, float, float) { return {}; }
std::optional<float> HumidityRatio(float, float) { return {}; }
std::optional<float> SpecificVolume(float, float, float) { return {}; }
std::optional<float> HumidityRatioFromEnthalpy(float, float) { return {}; }
std::optional<float> DryBulbFromSV(float, float, float) { return {}; }
}
