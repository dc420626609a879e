#pragma once
// A report as the calculator's Sv writes it (code page 437, CR LF line ends, the end mark):
// the start-up state saved in English units, then after Unit in SI, each entry with both
// blocks, as the tests that read reports back take it.
#include <string>

namespace test_support {

inline const std::string kTwoSavedStates =
    "----- Date/Time = 12-22-2026/09:05:07 ----------------------------------\r\n"
    "\r\n"
    "      Dry-bulb Temp.     (DB)   =        32.000    \xF8" "F                   \r\n"
    "      Wet-bulb Temp.     (WB)   =        32.000    \xF8" "F                   \r\n"
    "      Relative Humidity  (RH)   =       100.000    %                    \r\n"
    "      Dew-point Temp     (DP)   =        32.000    \xF8" "F                   \r\n"
    "      Humidity Ratio     (HR)   =       0.00378    Lb water/Lb dry air  \r\n"
    "      Air Specific Volume(SV)   =        12.471    ft^3/Lb dry air      \r\n"
    "      Enthalpy           (EN)   =        11.743    BTU/Lb dry air       \r\n"
    "      Satur.Vap.Pressure (PS)   =         0.089    psi                  \r\n"
    "      Latent Heat of vap.(LH)   =      1075.896    BTU/Lb dry air       \r\n"
    "      Vapor Pressure     (PV)   =         0.089    psi                  \r\n"
    "\r\n"
    "\r\n"
    "      Dry-bulb Temp.     (DB)   =         0.000    \xF8" "C                   \r\n"
    "      Wet-bulb Temp.     (WB)   =         0.000    \xF8" "C                   \r\n"
    "      Relative Humidity  (RH)   =       100.000    %                    \r\n"
    "      Dew-point Temp     (DP)   =         0.000    \xF8" "C                   \r\n"
    "      Humidity Ratio     (HR)   =       0.00378    kg water/kg dry air  \r\n"
    "      Air Specific Volume(SV)   =         0.779    m^3/kg dry air       \r\n"
    "      Enthalpy           (EN)   =         9.450    kJ/kg dry air        \r\n"
    "      Satur.Vap.Pressure (PS)   =       612.015    Pascal               \r\n"
    "      Latent Heat of vap.(LH)   =      2510.427    kJ/kg dry air        \r\n"
    "      Vapor Pressure     (PV)   =       612.015    Pascal               \r\n"
    "\r\n"
    "\r\n"
    "----- Date/Time = 01-02-2027/17:30:00 ----------------------------------\r\n"
    "\r\n"
    "      Dry-bulb Temp.     (DB)   =         0.000    \xF8" "C                   \r\n"
    "      Wet-bulb Temp.     (WB)   =         0.000    \xF8" "C                   \r\n"
    "      Relative Humidity  (RH)   =       100.000    %                    \r\n"
    "      Dew-point Temp     (DP)   =         0.000    \xF8" "C                   \r\n"
    "      Humidity Ratio     (HR)   =       0.00378    kg water/kg dry air  \r\n"
    "      Air Specific Volume(SV)   =         0.779    m^3/kg dry air       \r\n"
    "      Enthalpy           (EN)   =         9.450    kJ/kg dry air        \r\n"
    "      Satur.Vap.Pressure (PS)   =       612.015    Pascal               \r\n"
    "      Latent Heat of vap.(LH)   =      2510.427    kJ/kg dry air        \r\n"
    "      Vapor Pressure     (PV)   =       612.015    Pascal               \r\n"
    "\r\n"
    "\r\n"
    "      Dry-bulb Temp.     (DB)   =        32.000    \xF8" "F                   \r\n"
    "      Wet-bulb Temp.     (WB)   =        32.000    \xF8" "F                   \r\n"
    "      Relative Humidity  (RH)   =       100.000    %                    \r\n"
    "      Dew-point Temp     (DP)   =        32.000    \xF8" "F                   \r\n"
    "      Humidity Ratio     (HR)   =       0.00378    Lb water/Lb dry air  \r\n"
    "      Air Specific Volume(SV)   =        12.471    ft^3/Lb dry air      \r\n"
    "      Enthalpy           (EN)   =        11.743    BTU/Lb dry air       \r\n"
    "      Satur.Vap.Pressure (PS)   =         0.089    psi                  \r\n"
    "      Latent Heat of vap.(LH)   =      1075.896    BTU/Lb dry air       \r\n"
    "      Vapor Pressure     (PV)   =         0.089    psi                  \r\n"
    "\r\n"
    "\r\n"
    "\x1A";

}  // namespace test_support
