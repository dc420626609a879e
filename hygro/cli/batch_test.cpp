#include "hygro/cli/batch.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "hygro/cli/csv.hpp"
#include "hygro/cli/number_text.hpp"
#include "libhygromap/hygromap.hpp"

namespace hygro::cli {
namespace {

struct BatchRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string Contents(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  return text;
}

BatchRun RunOn(const std::string& input, Options options = {}) {
  options.action = Action::Batch;
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  std::fwrite(input.data(), 1, input.size(), in);
  std::rewind(in);
  BatchRun run;
  run.status = RunBatch(options, in, out, err);
  run.out = Contents(out);
  run.err = Contents(err);
  for (std::FILE* f : {in, out, err}) std::fclose(f);
  return run;
}

std::vector<std::vector<std::string>> Records(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  for (std::size_t pos = 0; pos < text.size();) {
    records.emplace_back();
    SplitRecord(NextRecord(text, pos), records.back());
  }
  return records;
}

// Input columns first, then DB..PV, then status and message.
constexpr std::size_t kStatus = 3 + 10;

TEST(Batch, OneOutputRowForEachInputRowGoodOrBadInInputOrder) {
  const std::string input = std::string(kByteOrderMark) +
                            "station,DB,RH\r\n"
                            "north,75,50\r\n"
                            "\r\n"
                            "south,80,120\r\n"
                            "east,,50\r\n"
                            "west,abc,50\r\n"
                            ",,\r\n"
                            "\"far, away\",75,50\r\n"
                            "extra,75,50,1\r\n"
                            "last,70,100";
  const BatchRun run = RunOn(input);
  EXPECT_EQ(run.status, 1) << "a row failed";
  const auto records = Records(run.out);
  ASSERT_EQ(records.size(), 8u) << run.out;
  EXPECT_EQ(records[0], (std::vector<std::string>{"station", "DB", "RH", "DB", "WB", "RH", "DP", "HR", "SV", "EN",
                                                  "PS", "LH", "PV", "status", "message"}));
  const std::string stations[] = {"north", "south", "east", "west", "far, away", "extra", "last"};
  const std::string statuses[] = {"ok", "error", "error", "error", "ok", "error", "ok"};
  const std::string messages[] = {"",
                                  "Range Error : should between     0.000 and   100.000 ",
                                  "no value in column DB",
                                  "not a number in column DB: abc",
                                  "",
                                  "the row has more cells than the header names",
                                  ""};
  for (std::size_t i = 0; i < 7; ++i) {
    const auto& r = records[i + 1];
    ASSERT_EQ(r.size(), kStatus + 2) << i;
    EXPECT_EQ(r[0], stations[i]);
    EXPECT_EQ(r[kStatus], statuses[i]) << stations[i];
    EXPECT_EQ(r[kStatus + 1], messages[i]) << stations[i];
    EXPECT_EQ(r[3].empty(), statuses[i] != "ok") << "properties only for solved rows";
  }
  EXPECT_EQ(records[7][3 + 2], "100") << "saturated, as the panel shows it";
}

// The same pair gives the same values as one state by the library, to the last bit.
TEST(Batch, ValuesAreTheLibrarysStoredFloats) {
  const BatchRun run = RunOn("DB,WB\n75,65\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const auto records = Records(run.out);
  ASSERT_EQ(records.size(), 2u);
  using namespace libhygromap;
  const Solution s = Solve(Request{Engine::Calculator, Units::English, {0, 75}, {1, 65}, kStandardAtmosphere});
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(std::stof(records[1][2 + i]), s.values[i]) << i;
}

TEST(Batch, PressurePerRowInTheUnitsTyped) {
  Options si;
  si.units = libhygromap::Units::SI;
  const auto records = Records(RunOn("DB,RH,patm\n25,50,\n25,50,80\n25,50,x\n", si).out);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_NE(records[1][3 + 4], records[2][3 + 4]) << "HR differs at 80 kPa";
  EXPECT_EQ(records[3][kStatus + 1], "not a number in column patm: x");
}

TEST(Batch, ChartEngineWithItsNamesAndMessages) {
  Options chart;
  chart.engine = libhygromap::Engine::Chart;
  const BatchRun run = RunOn("TDB,RH\n70,0.5\n70,1.0\n", chart);
  EXPECT_EQ(run.status, 1);
  const auto records = Records(run.out);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0][2], "TDB");
  EXPECT_EQ(records[1][2 + 10], "ok");
  EXPECT_EQ(records[2][2 + 11], " RH IS NOT BETWEEN ZERO AND ONE.");
}

TEST(Batch, HeadersThatDoNotNameTwoPropertiesAreUsageErrors) {
  for (const char* input : {"", "\n\n", "DB,x\n75,1\n", "DB,WB,RH\n75,65,50\n", "DB,db\n1,2\n", "DB,WB,patm,PATM\n"}) {
    const BatchRun run = RunOn(input);
    EXPECT_EQ(run.status, 2) << input;
    EXPECT_TRUE(run.out.empty()) << input;
    EXPECT_FALSE(run.err.empty()) << input;
  }
}

// Three property columns: --given chooses two, the third is carried through; without it
// the message names the columns and the option.
TEST(Batch, GivenChoosesTheTwoGivenColumnsAmongMore) {
  const std::string input = "DB,RH,WB\n75,50,60\n";
  const BatchRun refused = RunOn(input);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err,
            "hygro: the header names 3 properties of the calculator engine (DB, RH, WB): choose the two given ones "
            "with --given, e.g. --given DB,RH\n");
  Options given;
  given.givenColumns = {"wb", "DB"};
  const BatchRun run = RunOn(input, given);
  EXPECT_EQ(run.status, 0) << run.err;
  const auto records = Records(run.out);
  ASSERT_EQ(records.size(), 2u);
  const auto one = libhygromap::Solve({libhygromap::Engine::Calculator, libhygromap::Units::English,
                                         {1, 60.0f}, {0, 75.0f}, libhygromap::kStandardAtmosphere});
  EXPECT_EQ(records[1][3 + 2], ShortestText(static_cast<float>(one.values[2]))) << "RH from DB with WB, not the 50 carried through";
  EXPECT_EQ(records[1][1], "50");
  Options missing;
  missing.givenColumns = {"DB", "DP"};
  EXPECT_EQ(RunOn(input, missing).err, "hygro: --given names DP, which the header does not name\n");
  Options twice;
  twice.givenColumns = {"DB", "RH"};
  EXPECT_EQ(RunOn("DB,RH,db\n75,50,1\n", twice).err, "hygro: the header names DB twice\n");
}

// Old Mac files end their lines in CR alone; a CR LF split between two chunks is one line end.
TEST(Batch, LineEndsOfEveryKindGiveTheSameRows) {
  std::string lf = "id,DB,RH\n";
  for (int i = 0; i < 20000; ++i) lf += std::to_string(i) + "," + std::to_string(40 + i % 60) + ",50\n";
  std::string cr = lf, crlf;
  std::replace(cr.begin(), cr.end(), '\n', '\r');
  for (const char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The first chunk ends where the second block of input ends: put a CR LF across it.
  const std::size_t blockEnd = 2 * kBatchChunkBytes;
  const std::size_t cut = crlf.rfind("\r\n", blockEnd - 1);
  crlf.insert(crlf.rfind('\n', cut) + 1, blockEnd - 1 - cut, '0');  // the row's id padded with zeros
  ASSERT_EQ(crlf.substr(blockEnd - 1, 2), "\r\n");
  const BatchRun expected = RunOn(lf);
  ASSERT_EQ(expected.status, 0) << expected.err;
  EXPECT_EQ(RunOn(cr).out, expected.out);
  const BatchRun split = RunOn(crlf);
  EXPECT_EQ(split.status, 0) << split.err;
  EXPECT_EQ(std::count(split.out.begin(), split.out.end(), '\n'), 20001);
}

// A directory opens as a file but cannot be read: said so, not taken for an empty CSV.
TEST(Batch, InputThatCannotBeReadIsSaidToBe) {
  Options options;
  options.action = Action::Batch;
  options.batchInput = "/";
  std::FILE* in = std::fopen("/", "rb");
  ASSERT_NE(in, nullptr);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  EXPECT_EQ(RunBatch(options, in, out, err), 2);
  EXPECT_EQ(Contents(err), "hygro: cannot read /: Is a directory\n");
  EXPECT_EQ(Contents(out), "");
  for (std::FILE* f : {in, out, err}) std::fclose(f);
}

// Many chunks on several threads come out exactly as one thread writes them.
TEST(Batch, SeveralJobsKeepTheOrderAndTheValues) {
  std::ostringstream input;
  input << "id,DB,RH\n";
  for (int i = 0; i < 30000; ++i) input << i << "," << 40 + i % 60 << "," << (i % 7 == 0 ? 150 : 5 + i % 90) << "\n";
  Options one, many;
  one.jobs = 1;
  many.jobs = 4;
  const BatchRun single = RunOn(input.str(), one);
  const BatchRun parallel = RunOn(input.str(), many);
  EXPECT_EQ(single.status, 1);
  EXPECT_EQ(parallel.status, 1);
  EXPECT_EQ(parallel.out, single.out);
  EXPECT_EQ(std::count(single.out.begin(), single.out.end(), '\n'), 30001);
}

}  // namespace
}  // namespace hygro::cli
