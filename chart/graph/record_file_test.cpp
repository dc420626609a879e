/*
 * Compares whole blocks line by line with the expected text, once with a mix of known and unknown
 * properties and once with none.
 */
#include "chart/graph/record_file.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace chart::graph {
namespace {

namespace prop = engine::prop;

TEST(RecordFile, BlockOfKnownChartVariables) {
  engine::PropertyRecord values;
  values.Set(prop::TDB, 75.0f);
  // Writing through V() stores the value without marking it known, which Set does.
  values.V(prop::TWB) = 60.0f;  // not known: no line
  values.Set(prop::TDP, 50.5f);
  values.Set(prop::PSDB, 0.43f);  // no chart variable
  values.Set(prop::PV, 0.1234f);
  values.Set(prop::H, -3.03f);
  values.Set(prop::W, 0.0093f);
  // With 4 decimals this needs 17 characters, so the field is filled with asterisks, as Fortran
  // does.
  values.Set(prop::RH, 1.0e12f);  // too wide for 16 columns
  const std::vector<std::string> expected = {
      " VALUES CALCULATED AT PT.   4   ",
      "       1)DRY BULB T.F   =         75.0000",
      "       3)DEW POINT T.F  =         50.5000",
      "       4)PSI @ DEW PT.  =          0.1234",
      "       5)ENTALPY BTU/#  =         -3.0300",
      "       6)ABS.HUMIDITY   =          0.0093",
      "       8)REL. HUMIDITY  =****************",
      "             ",
  };
  EXPECT_EQ(RecordBlock({"VALUES CALCULATED AT PT. ", "  4   "}, values), expected);
}

TEST(RecordFile, BlockWithNothingKnown) {
  // The first blank is added by RecordBlock, the second belongs to TITLE. With nothing known, only
  // the heading and the closing blank line remain.
  const std::vector<std::string> expected = {"  DIFFERENCE :  POINTS     1- 2 ", "             "};
  EXPECT_EQ(RecordBlock({" DIFFERENCE :  POINTS    ", " 1- 2 "}, engine::PropertyRecord{}), expected);
}

}  // namespace
}  // namespace chart::graph
