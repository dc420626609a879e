#include "hygro/ashrae/relations.hpp"

#include <gtest/gtest.h>

namespace hygro::ashrae {
namespace {

TEST(Relations, SaturationPressureAtTwentyCelsius) {
  EXPECT_NEAR(SaturationPressure(20.0, UnitSystem::SI), 2339.2, 0.5);
}

}  // namespace
}  // namespace hygro::ashrae
