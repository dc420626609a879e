#include "platform/internal/environment.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform {
namespace {

constexpr const char* kVariable = "HYG_ENVIRONMENT_TEST";

TEST(EnvironmentValue, AnEmptyValueCountsAsUnset) {
  unsetenv(kVariable);
  EXPECT_EQ(EnvironmentValue(kVariable), std::nullopt);
  setenv(kVariable, "", 1);
  EXPECT_EQ(EnvironmentValue(kVariable), std::nullopt);
  setenv(kVariable, " ", 1);
  EXPECT_EQ(EnvironmentValue(kVariable), " ");
  setenv(kVariable, "0", 1);
  EXPECT_EQ(EnvironmentValue(kVariable), "0");
  unsetenv(kVariable);
}

}  // namespace
}  // namespace platform
