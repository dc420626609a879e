// Mass and energy balances of every process, over random entering states, flows and
// settings with the modern engine: the water and the energy that enter leave, to 1e-9 of
// what flows through. The leaving states' enthalpies are taken afresh from the engine at
// their dry bulb and humidity ratio, so a leaving state that does not hold the balance shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "hygro/process/processes.hpp"
#include "hygro/process/test_air.hpp"

namespace hygro::process {
namespace {

constexpr double kClosure = 1e-9;
constexpr int kDraws = 150;

class Balances : public ::testing::TestWithParam<UnitSystem> {
 protected:
  Balances() : engine_(GetParam()), units_(GetParam()) {}

  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
  double Celsius(double c) const { return units_ == UnitSystem::SI ? c : 1.8 * c + 32.0; }
  double Patm() { return Uniform(0.7, 1.1) * ashrae::StandardAtmosphere(units_); }

  // The IP value of an SI quantity: kW in Btu/h, kg/h in lb/h, m^3/s in cfm, kg/s in lb/h.
  double HeatRate(double kW) const { return units_ == UnitSystem::SI ? kW : kW * 3412.14; }
  double Water(double kgPerHour) const { return units_ == UnitSystem::SI ? kgPerHour : kgPerHour * 2.20462; }
  double Volume(double m3PerSecond) const { return units_ == UnitSystem::SI ? m3PerSecond : m3PerSecond * 2118.88; }
  double Mass(double kgPerSecond) const { return units_ == UnitSystem::SI ? kgPerSecond : kgPerSecond * 7936.64; }

  // Air at a dry bulb between lo and hi C, at an RH between rhLo and rhHi.
  Air Random(double lo, double hi, double patm, double rhLo = 5, double rhHi = 95) {
    const double db = Celsius(Uniform(lo, hi));
    return engine_.At(db, test_air::HumidityRatioAtRelativeHumidity(db, Uniform(rhLo, rhHi), patm, units_), patm);
  }
  Stream RandomStream(double lo, double hi, double patm) {
    const Air air = Random(lo, hi, patm);
    if (Uniform(0, 1) < 0.5) return {air, {Flow::Kind::Volume, Volume(Uniform(0.1, 10))}};
    return {air, {Flow::Kind::DryAirMass, Mass(Uniform(0.1, 10))}};
  }

  double Enthalpy(const Air& air) const { return engine_.At(air.db, air.hr, air.patm).en; }
  double WaterPerAirFlow() const { return units_ == UnitSystem::SI ? 3600.0 : 1.0; }

  // Water and energy into and out of the process, each to 1e-9 of what passes through it.
  void ExpectClosed(const ProcessResult& r) const {
    double waterIn = 0.0, energyIn = 0.0, scaleW = 0.0, scaleH = 0.0, ma = 0.0;
    for (std::size_t i = 0; i < r.in.size(); ++i) {
      waterIn += r.inFlow[i] * r.in[i].hr;
      energyIn += r.inFlow[i] * Enthalpy(r.in[i]);
      scaleH += r.inFlow[i] * std::abs(Enthalpy(r.in[i]));
      ma += r.inFlow[i];
    }
    const double maOut = r.exhaust ? r.loads.dryAirFlow : ma;
    double waterOut = maOut * r.out.hr, energyOut = maOut * Enthalpy(r.out);
    if (r.exhaust) {
      waterOut += r.inFlow[1] * r.exhaust->hr;
      energyOut += r.inFlow[1] * Enthalpy(*r.exhaust);
    }
    scaleW = std::max(waterIn, waterOut);
    scaleH = std::max({scaleH, std::abs(energyOut), std::abs(r.loads.heat)});
    const double water = r.loads.water / WaterPerAirFlow();
    const double addedByDevice = r.exhaust ? 0.0 : r.loads.heat + water * r.loads.waterEnthalpy;
    EXPECT_NEAR(waterIn + (r.exhaust ? 0.0 : water), waterOut, kClosure * scaleW);
    EXPECT_NEAR(energyIn + addedByDevice, energyOut, kClosure * scaleH);
    EXPECT_NEAR(r.loads.sensible + r.loads.latent, r.loads.total, kClosure * scaleH);
  }

  // Every draw either closes its balances or is refused; enough of them run for the test to
  // mean something.
  template <class Run>
  void Draws(Run run, int atLeast) {
    int closed = 0;
    for (int draw = 0; draw < kDraws; ++draw) {
      const Outcome<ProcessResult> result = run();
      if (!result.Ok()) continue;
      ++closed;
      SCOPED_TRACE("draw " + std::to_string(draw));
      ExpectClosed(result.Value());
    }
    EXPECT_GE(closed, atLeast);
  }

  test_air::TestAir engine_;
  UnitSystem units_;
  std::mt19937 random_{20261222};
};

TEST_P(Balances, Mix) {
  Draws([&] {
    const double p = Patm();
    return Mix(engine_, MixRequest{{RandomStream(-10, 40, p), RandomStream(-10, 40, p), RandomStream(10, 30, p)}});
  }, kDraws * 9 / 10);
}

TEST_P(Balances, HeatToADryBulbAndByARate) {
  Draws([&] {
    const Stream in = RandomStream(-20, 50, Patm());
    if (Uniform(0, 1) < 0.5) return Heat(engine_, HeatRequest{in, Given{Property::DB, in.air.db + Uniform(-5, 40)}, {}, false});
    return Heat(engine_, HeatRequest{in, {}, HeatRate(Uniform(-10, 100)), false});
  }, kDraws / 2);
}

TEST_P(Balances, CoolAndCoil) {
  Draws([&] {
    const double p = Patm();
    const Stream in = RandomStream(20, 45, p);
    if (Uniform(0, 1) < 0.5) {
      const Outcome<Air> to =
          engine_.AtDryBulbAndHumidityRatio(in.air.db - Celsius(Uniform(1, 15)) + Celsius(0), in.air.hr * Uniform(0.5, 1), p);
      if (!to.Ok()) return Outcome<ProcessResult>::Refused(to.Refusal());
      return Cool(engine_, CoolRequest{in, to.Value()});
    }
    return Coil(engine_, CoilRequest{in, in.air.dp - Celsius(Uniform(0.5, 12)) + Celsius(0), Uniform(0, 1), {}});
  }, kDraws / 2);
}

TEST_P(Balances, Humidify) {
  Draws([&] {
    const Stream in = RandomStream(-10, 40, Patm());
    const auto medium = Uniform(0, 1) < 0.5 ? HumidifyRequest::Medium::Steam : HumidifyRequest::Medium::Water;
    if (Uniform(0, 1) < 0.5)
      return Humidify(engine_, HumidifyRequest{in, medium, {}, Given{Property::RH, Uniform(in.air.rh, 100)}, {}});
    return Humidify(engine_, HumidifyRequest{in, medium, {}, {}, Water(Uniform(0, 20))});
  }, kDraws / 2);
}

TEST_P(Balances, Supply) {
  Draws([&] {
    const Air room = Random(20, 28, Patm(), 30, 70);
    const double sensible = HeatRate(Uniform(1, 20)), latent = sensible * Uniform(0, 0.4);
    if (Uniform(0, 1) < 0.5)
      return Supply(engine_, SupplyRequest{room, sensible, latent, room.db - Celsius(Uniform(4, 12)) + Celsius(0), {}});
    return Supply(engine_, SupplyRequest{room, sensible, latent, {}, Flow{Flow::Kind::Volume, Volume(Uniform(0.5, 3))}});
  }, kDraws / 2);
}

TEST_P(Balances, Recover) {
  Draws([&] {
    const double p = Patm();
    return Recover(engine_, RecoverRequest{RandomStream(-15, 35, p), RandomStream(18, 26, p), Uniform(0, 1), Uniform(0, 1) < 0.5});
  }, kDraws / 2);
}

INSTANTIATE_TEST_SUITE_P(BothUnitSystems, Balances, ::testing::Values(UnitSystem::SI, UnitSystem::IP),
                         [](const ::testing::TestParamInfo<UnitSystem>& unitSystem) {
                           return unitSystem.param == UnitSystem::SI ? std::string("SI") : std::string("IP");
                         });

}  // namespace
}  // namespace hygro::process
