#pragma once
// Air processes by mass and energy balance on moist-air states: mixing, sensible heating
// and cooling, cooling and dehumidifying, a coil by its apparatus dew point, humidifying
// with steam or water, the supply state of a room's loads and heat recovery between two
// streams. Pure computation over a Psychrometrics engine; every impossible process is
// refused with a sentence that names what cannot hold.
//
// Signs and definitions (units as in air.hpp):
//   total     ma (h2 - h1): the change in the air's enthalpy flow; heat and water added
//             to the air count positive.
//   sensible  ma (h(t2, Wlow) - h(t1, Wlow)), Wlow the lower of the two humidity ratios:
//             the dry-bulb change at constant humidity ratio, along a line of real states.
//   latent    total - sensible.
//   water     ma (W2 - W1), the water added to the air (negative: condensate).
//   heat      what the heater or coil exchanges: total less the enthalpy the water brings,
//             heat = total - water hw; condensate leaves at the leaving dry bulb with
//             hw = 4.186 t kJ/kg (IP t - 32 Btu/lb), spray water at its temperature, steam
//             as saturated vapour of the steam tables. Mixing and humidifying exchange none.
//   shr       sensible / total; none where the total is zero.
#include <optional>
#include <vector>

#include "hygro/process/air.hpp"

namespace hygro::process {

// An air flow: the volume flow of the moist air at its own state (m^3/s or cfm), or the
// dry-air mass flow (kg/s or lb/h).
struct Flow {
  enum class Kind { Volume, DryAirMass };
  Kind kind = Kind::Volume;
  double value = 0.0;
};

// A state and its flow.
struct Stream {
  Air air;
  Flow flow;
};

// The dry-air mass flow of a stream (kg/s or lb/h); refused when negative.
Outcome<double> DryAirFlow(const Stream& stream, UnitSystem units);

struct Loads {
  double dryAirFlow = 0.0;  // kg/s or lb/h, through the process
  double sensible = 0.0;    // kW or Btu/h
  double latent = 0.0;
  double total = 0.0;
  double water = 0.0;           // kg/h or lb/h
  double waterEnthalpy = 0.0;   // kJ/kg or Btu/lb of the water added or removed
  double heat = 0.0;            // kW or Btu/h through the device
  std::optional<double> shr;
};

struct ProcessResult {
  std::vector<Air> in;         // the entering states (mix: every stream; recover: supply, exhaust)
  std::vector<double> inFlow;  // their dry-air flows
  Air out;                     // the leaving state (recover: of the supply stream)
  std::optional<Air> exhaust;  // recover: the exhaust stream's leaving state
  Loads loads;                 // of the leaving stream (recover: the supply side)
};

// Two or more streams mixed adiabatically.
struct MixRequest {
  std::vector<Stream> streams;
};
Outcome<ProcessResult> Mix(const Psychrometrics& engine, const MixRequest& request);

// Sensible heating or cooling at constant humidity ratio: to a leaving DB (or WB, RH, EN,
// SV), or by a heat rate (kW or Btu/h). A heating-only step (reheat, fan heat) refuses a
// colder leaving state.
struct HeatRequest {
  Stream in;
  std::optional<Given> to;
  std::optional<double> rate;
  bool heatingOnly = false;
};
Outcome<ProcessResult> Heat(const Psychrometrics& engine, const HeatRequest& request);

// Cooling and dehumidifying to a given leaving state.
struct CoolRequest {
  Stream in;
  Air to;
};
Outcome<ProcessResult> Cool(const Psychrometrics& engine, const CoolRequest& request);

// A wet coil by its apparatus dew point: the leaving state on the straight line from the
// entering state to saturation at the ADP, a fraction bypass of the way from the ADP
// (t2 = tadp + b (t1 - tadp), W2 = Wadp + b (W1 - Wadp)); or by the ADP and the leaving DB.
struct CoilRequest {
  Stream in;
  double adp = 0.0;
  std::optional<double> bypass;
  std::optional<double> leavingDryBulb;
};
Outcome<ProcessResult> Coil(const Psychrometrics& engine, const CoilRequest& request);

// Humidifying with steam (saturated, at its temperature: 100 C by default) or adiabatically
// with water (at the entering wet bulb by default, or at a given temperature): to a leaving
// RH, HR, DP, WB, DB or EN, or by a water rate (kg/h or lb/h).
struct HumidifyRequest {
  enum class Medium { Steam, Water };
  Stream in;
  Medium medium = Medium::Steam;
  std::optional<double> waterTemperature;  // steam's or the water's; default as above
  std::optional<Given> to;
  std::optional<double> waterRate;
};
Outcome<ProcessResult> Humidify(const Psychrometrics& engine, const HumidifyRequest& request);

// The supply state that carries a room's sensible and latent gains (kW or Btu/h) away as it
// warms to the room state, at a supply DB or with a supply air flow (at the supply state).
// in is the room, out the supply; the loads are those of the air from room to supply, the
// gains with their signs turned: what the plant takes out of the room air.
struct SupplyRequest {
  Air room;
  double sensible = 0.0;
  double latent = 0.0;
  std::optional<double> supplyDryBulb;
  std::optional<Flow> flow;
};
Outcome<ProcessResult> Supply(const Psychrometrics& engine, const SupplyRequest& request);

// A heat recovery wheel or plate between a supply and an exhaust stream by its
// effectiveness (0 to 1): the supply stream's dry bulb, and with an enthalpy wheel also its
// humidity ratio, moves that fraction of the way to the exhaust's, scaled by the smaller
// dry-air flow over the supply's; the exhaust takes the opposite heat and water.
struct RecoverRequest {
  Stream supply;
  Stream exhaust;
  double effectiveness = 0.0;
  bool enthalpy = false;
};
Outcome<ProcessResult> Recover(const Psychrometrics& engine, const RecoverRequest& request);

// The enthalpy of liquid water at t (kJ/kg or Btu/lb), and of saturated steam at t from the
// steam tables (100 to 200 C); nothing for steam outside them.
double LiquidWaterEnthalpy(double t, UnitSystem units);
std::optional<double> SteamEnthalpy(double t, UnitSystem units);

}  // namespace hygro::process
