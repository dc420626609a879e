#pragma once
// Names of parameterised test cases, so that the test list shows what each case is.
#include <gtest/gtest.h>

#include <string>

namespace test_support {

// The case's own `name` member as its test name (letters, digits and '_' only):
// INSTANTIATE_TEST_SUITE_P(Group, Suite, Values(...), test_support::CaseName()).
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace test_support
