#include "hygro/cli/batch.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <thread>

#include "hygro/cli/csv.hpp"
#include "hygro/cli/number_text.hpp"
#include "libhygromap/hygromap.hpp"

namespace hygro::cli {
namespace {

// What one run leaves behind. The status starts at -1, which RunBatch does not return.
struct BatchRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The rewind is needed twice over: the position stands at the end after writing, and C asks for a
// repositioning between writing and reading the same stream.
std::string Contents(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  return text;
}

// The calculator's engine: most of these rows are written as its panel shows them.
Options Calculator() {
  Options options;
  options.engine = libhygromap::Engine::Calculator;
  return options;
}

BatchRun RunOn(const std::string& input, Options options = Calculator()) {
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

// Keeps blank records, which SolveRecords skips, so a stray empty line in the output shows up in
// the size checks.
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
  EXPECT_EQ(records[0], (std::vector<std::string>{"station", "DB", "RH", "DB [F]", "WB [F]", "RH [%]", "DP [F]",
                                                  "HR [lb water/lb dry air]", "SV [ft3/lb dry air]",
                                                  "EN [BTU/lb dry air]", "PS [psi]", "LH [BTU/lb dry air]", "PV [psi]",
                                                  "status", "message"}));
  const std::string stations[] = {"north", "south", "east", "west", "far, away", "extra", "last"};
  const std::string statuses[] = {"ok", "error", "error", "error", "ok", "error", "ok"};
  const std::string messages[] = {"",
                                  "RH=120 is out of range: with DB=80 the calculator takes RH from 0.000 to 100.000 "
                                  "%: Range Error : should between     0.000 and   100.000 ",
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
  Options si = Calculator();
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
  EXPECT_EQ(records[0][2], "TDB [F]");
  EXPECT_EQ(records[1][2 + 10], "ok");
  EXPECT_EQ(records[2][2 + 11], " RH IS NOT BETWEEN ZERO AND ONE.");
}

TEST(Batch, HeadersThatDoNotNameTwoPropertiesAreUsageErrors) {
  // In turn: no input, blank lines only, one property, three without --given, one property twice
  // in different case, and two pressure columns.
  for (const char* input : {"", "\n\n", "DB,x\n75,1\n", "DB,WB,RH\n75,65,50\n", "DB,db\n1,2\n", "DB,WB,patm,PATM\n"}) {
    const BatchRun run = RunOn(input);
    EXPECT_EQ(run.status, 2) << input;
    // The output header is written only once the layout is accepted, so a refused header leaves
    // the output empty.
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
  Options given = Calculator();
  given.givenColumns = {"wb", "DB"};
  const BatchRun run = RunOn(input, given);
  EXPECT_EQ(run.status, 0) << run.err;
  const auto records = Records(run.out);
  ASSERT_EQ(records.size(), 2u);
  const auto one = libhygromap::Solve({libhygromap::Engine::Calculator, libhygromap::Units::English,
                                         {1, 60.0f}, {0, 75.0f}, libhygromap::kStandardAtmosphere});
  EXPECT_EQ(records[1][3 + 2], ShortestText(static_cast<float>(one.values[2]))) << "RH from DB with WB, not the 50 carried through";
  EXPECT_EQ(records[1][1], "50");
  Options missing = Calculator();
  missing.givenColumns = {"DB", "DP"};
  EXPECT_EQ(RunOn(input, missing).err, "hygro: --given names DP, which the header does not name\n");
  Options twice = Calculator();
  twice.givenColumns = {"DB", "RH"};
  EXPECT_EQ(RunOn("DB,RH,db\n75,50,1\n", twice).err, "hygro: the header names DB twice\n");
}

// Every column has its own name, as a data frame needs: the properties with their units,
// an input column whose name is taken already numbered after it.
TEST(Batch, EveryColumnNamedOnce) {
  struct Case {
    const char* name;
    std::string input;
    Options options;
    std::vector<std::string> expected;  // the input's columns and the first property's
  };
  Options calculator, si, chart;
  calculator.engine = si.engine = libhygromap::Engine::Calculator;
  si.units = libhygromap::Units::SI;
  chart.engine = libhygromap::Engine::Chart;
  const Case cases[] = {
      {"given names", "DB,RH\n", calculator, {"DB", "RH", "DB [F]"}},
      {"SI", "db,rh\n", si, {"db", "rh", "DB [C]"}},
      {"chart engine", "TDB,RH\n", chart, {"TDB", "RH", "TDB [F]"}},
      {"hygro's own names", "DB,RH,status,message,DB [F]\n", calculator, {"DB", "RH", "status_2", "message_2", "DB [F]_2", "DB [F]"}},
      {"twice in the input", "note,DB,RH,note,note_2\n", calculator, {"note", "DB", "RH", "note_2", "note_2_2", "DB [F]"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> header;
    SplitRecord(c.input.substr(0, c.input.size() - 1), header);
    const auto layout = ReadHeader(c.options, header);
    ASSERT_TRUE(std::holds_alternative<BatchLayout>(layout)) << c.name;
    const auto columns = OutputColumns(std::get<BatchLayout>(layout));
    EXPECT_EQ(std::vector<std::string>(columns.begin(), columns.begin() + static_cast<long>(c.expected.size())),
              c.expected)
        << c.name;
    EXPECT_EQ(std::set<std::string>(columns.begin(), columns.end()).size(), columns.size()) << c.name;
  }
  const auto chartColumns = OutputColumns(std::get<BatchLayout>(ReadHeader(chart, {"TDB", "RH"})));
  EXPECT_EQ(chartColumns.at(2 + 9), "RH [-]") << "the chart engine's RH is a fraction";
}

// The modern engine, the default: every double in its shortest round-trip text, the same
// as one state by the library; a refusal in its own words. The calculator's state at 36 F
// and 85 %, with WB and DP above DB, is written as the engine gives it, with a warning.
TEST(Batch, ModernEngineRowsAndTheCalculatorsWarnings) {
  const BatchRun run = RunOn("DB,RH\n75,50\n25,120\n", Options{});
  EXPECT_EQ(run.status, 1);
  const auto records = Records(run.out);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0][2 + 14], "status");
  using namespace libhygromap;
  const Solution s = Solve(Request{Engine::Ashrae, Units::English, {0, 75}, {2, 50}, kEngineAtmosphere});
  for (std::size_t i = 0; i < 14; ++i) EXPECT_EQ(std::stod(records[1][2 + i]), s.values[i]) << i;
  EXPECT_EQ(records[1][2 + 14], "ok");
  EXPECT_EQ(records[2][2 + 14], "error");
  EXPECT_EQ(records[2][2 + 15], "RH=120 % is above 100 %: air holds no more water vapour than at saturation");

  const BatchRun legacy = RunOn("DB,RH\n36,85\n75,50\n");
  EXPECT_EQ(legacy.status, 0) << "a warning is no failure";
  const auto rows = Records(legacy.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1][kStatus - 1], "warning");
  EXPECT_EQ(rows[1][kStatus].rfind("WB=36.974 F lies above DB=36.000 F", 0), 0u) << rows[1][kStatus];
  EXPECT_EQ(rows[2][kStatus - 1], "ok");
}

// Old Mac files end their lines in CR alone; a CR LF split between two chunks is one line end.
TEST(Batch, LineEndsOfEveryKindGiveTheSameRows) {
  std::string lf = "id,DB,RH\n";
  // 20,000 rows make about 229,000 bytes, more than the two blocks of the first chunk, so every
  // variant is solved in several chunks.
  for (int i = 0; i < 20000; ++i) lf += std::to_string(i) + "," + std::to_string(40 + i % 60) + ",50\n";
  std::string cr = lf, crlf;
  std::replace(cr.begin(), cr.end(), '\n', '\r');
  for (const char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The first chunk ends where the second block of input ends: put a CR LF across it.
  const std::size_t blockEnd = 2 * kBatchChunkBytes;
  // Finds the last CR LF that starts within the first two blocks. The zeros put in at the start of
  // its row push the CR to the last byte of the second block and the LF to the first byte of the
  // third. With cut at 131,060, for example, 11 zeros move it to 131,071.
  const std::size_t cut = crlf.rfind("\r\n", blockEnd - 1);
  crlf.insert(crlf.rfind('\n', cut) + 1, blockEnd - 1 - cut, '0');  // the row's id padded with zeros
  ASSERT_EQ(crlf.substr(blockEnd - 1, 2), "\r\n");
  const BatchRun expected = RunOn(lf);
  ASSERT_EQ(expected.status, 0) << expected.err;
  // The output ends its lines in LF whatever the input used, so the texts can be compared whole.
  EXPECT_EQ(RunOn(cr).out, expected.out);
  const BatchRun split = RunOn(crlf);
  EXPECT_EQ(split.status, 0) << split.err;
  // Only the lines are counted, since the padded id makes one row differ from the expected text:
  // 20,000 rows and the header.
  EXPECT_EQ(std::count(split.out.begin(), split.out.end(), '\n'), 20001);
}

// A quote inside a field loses no rows: every record of the input gives one output row.
TEST(Batch, AQuoteInsideAFieldLosesNoRows) {
  const BatchRun run = RunOn("note,DB,RH\npipe 5\" north,70,50\nsouth,75,50\n\"a \"\"b\"\",c\",80,50\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const auto records = Records(run.out);
  ASSERT_EQ(records.size(), 4u) << run.out;
  EXPECT_EQ(records[1][0], "pipe 5\" north");
  EXPECT_EQ(records[2][0], "south");
  EXPECT_EQ(records[3][0], "a \"b\",c");
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(records[i][kStatus], "ok") << i;
}

// A record longer than the bound (a quote never closed, a file without line ends) is
// given up with an error row that names it, and reading goes on after its line end; a
// header that long is refused. (The bound is checked as blocks arrive: a record whose
// line end comes within the block that crosses it is still read.)
TEST(Batch, ARecordTooLongIsGivenUpAndReadingGoesOn) {
  const std::size_t beyond = kLongestRecord + kBatchChunkBytes;
  const std::string tooLong(beyond, '\0');
  const std::string unclosed = "\"" + std::string(beyond, 'x');
  for (const std::string& row : {tooLong, unclosed}) {
    const BatchRun run = RunOn("DB,RH\n\n75,50\n" + row + "\n80,50\n");
    EXPECT_EQ(run.status, 1);
    const auto records = Records(run.out);
    ASSERT_EQ(records.size(), 4u) << run.err;
    const std::string message = "row 4 is longer than 1048576 bytes, the longest a row may be: skipped to its line end";
    EXPECT_TRUE(records[2][0].empty());
    EXPECT_EQ(records[2][2 + 10], "error");
    EXPECT_EQ(records[2][2 + 11], message);
    EXPECT_EQ(records[3][0], "80");
    EXPECT_EQ(records[3][2 + 10], "ok");
    EXPECT_EQ(run.err, "hygro: " + message + "\nhygro: 1 of 3 rows failed (status error, the message column says why)\n");
  }
  const BatchRun header = RunOn(tooLong);
  EXPECT_EQ(header.status, 2);
  EXPECT_EQ(header.err, "hygro: the header is longer than 1048576 bytes\n");
}

std::string ManyRows(int count) {
  std::string input = "id,DB,RH\n";
  for (int i = 0; i < count; ++i) input += std::to_string(i) + "," + std::to_string(40 + i % 60) + ",50\n";
  return input;
}

// Progress shows on standard error while it is a terminal and the output goes elsewhere,
// and is erased before the count of failed rows; a file or pipe never sees it.
TEST(Batch, ProgressOnlyOnATerminalAndErasedAtTheEnd) {
  int terminal = -1, side = -1;
  ASSERT_EQ(openpty(&terminal, &side, nullptr, nullptr, nullptr), 0);
  std::FILE* err = fdopen(side, "w");
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  const std::string input = "DB,RH\n75,50\n75,150\n";
  std::fwrite(input.data(), 1, input.size(), in);
  std::rewind(in);
  Options options;
  EXPECT_EQ(RunBatch(options, in, out, err), 1);
  std::fclose(err);
  std::string shown;
  fcntl(terminal, F_SETFL, O_NONBLOCK);
  char buffer[4096];
  for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) shown.append(buffer, static_cast<std::size_t>(n));
  close(terminal);
  std::fclose(in);
  std::fclose(out);
  EXPECT_EQ(shown,
            "\rhygro: 2 rows solved, 1 failed\r\033[Khygro: 1 of 2 rows failed (status error, the message column "
            "says why)\r\n");
  const BatchRun piped = RunOn(input);
  EXPECT_EQ(piped.err, "hygro: 1 of 2 rows failed (status error, the message column says why)\n");
}

// Once the output cannot be written, the input is read no further.
TEST(Batch, StopsReadingWhenTheOutputFails) {
  const std::string input = ManyRows(100000);
  std::FILE* in = std::tmpfile();
  std::fwrite(input.data(), 1, input.size(), in);
  std::rewind(in);
  std::FILE* full = std::fopen("/dev/full", "wb");
  std::FILE* err = std::tmpfile();
  Options options;
  options.jobs = 2;
  EXPECT_EQ(RunBatch(options, in, full, err), 1);
  EXPECT_EQ(Contents(err), kUnwritableOutput);
  EXPECT_LT(std::ftell(in), static_cast<long>(input.size()) / 2);
  for (std::FILE* f : {in, full, err}) std::fclose(f);
}

// A directory opens as a file but cannot be read: said so, not taken for an empty CSV.
TEST(Batch, InputThatCannotBeReadIsSaidToBe) {
  Options options;
  options.action = Action::Batch;
  options.batchInput = "/";
  // Opening a directory for reading succeeds on Linux; it is the first read that fails, and the
  // reason in the message is the system's text for that error.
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
  Options one = Calculator(), many = Calculator();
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
