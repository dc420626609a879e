#include "hygromap/basic/typed_number.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace hygromap::basic {
namespace {

TEST(TypedNumber, ReadsTheLeadingNumberAsBasicDoes) {
  struct Case {
    const char* text;
    std::optional<float> value;  // nullopt: beyond the 32-bit range
  };
  const float largest = std::numeric_limits<float>::max();
  for (const Case c : {Case{"80", 80}, Case{"  -12.5", -12.5f}, Case{"95abc", 95}, Case{"abc", 0}, Case{"", 0},
                       Case{".5", 0.5f}, Case{"5.", 5}, Case{"-", 0}, Case{".", 0}, Case{"1.5E2", 150},
                       Case{"2d-1", 0.2f}, Case{"3e", 3}, Case{"3e+", 3}, Case{"+7", 7}, Case{"1 2", 1},
                       Case{"3.4028234e38", largest}, Case{"-3.4028234e38", -largest}, Case{"1e-50", 0},
                       Case{"1e39", std::nullopt}, Case{"1e80", std::nullopt}, Case{"-1e99999", std::nullopt}})
    EXPECT_EQ(LeadingValue(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace hygromap::basic
