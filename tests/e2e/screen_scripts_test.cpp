// The programs' screens as a user sees them, kept as data files in screens/PROGRAM/:
// NAME.keys the keys typed, NAME.screen the snapshots that follow (see
// tests/support/screen_script.hpp).
#include <gtest/gtest.h>

#include "tests/support/case_name.hpp"
#include "tests/support/screen_script.hpp"

namespace e2e {
namespace {

class ScreenScripts : public testing::TestWithParam<test_support::ScreenScript> {};

TEST_P(ScreenScripts, ShowTheScreensOfTheirFile) { test_support::ExpectScreens(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Screens, ScreenScripts, testing::ValuesIn(test_support::ScreenScriptsIn(HYG_SCREEN_SCRIPTS)),
                         test_support::CaseName());

}  // namespace
}  // namespace e2e
