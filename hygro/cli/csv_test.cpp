#include "hygro/cli/csv.hpp"

#include <gtest/gtest.h>

namespace hygro::cli {
namespace {

std::vector<std::string> Fields(std::string_view record) {
  std::vector<std::string> fields{"left over", "from", "before", "x", "y"};
  SplitRecord(record, fields);
  return fields;
}

TEST(Csv, SplitsFieldsAsSpreadsheetsQuoteThem) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Fields("75,65"), (V{"75", "65"}));
  EXPECT_EQ(Fields(""), (V{""}));
  EXPECT_EQ(Fields("a,,"), (V{"a", "", ""}));
  EXPECT_EQ(Fields("\"Station, north\",75"), (V{"Station, north", "75"}));
  EXPECT_EQ(Fields("\"say \"\"hi\"\"\",1"), (V{"say \"hi\"", "1"}));
  EXPECT_EQ(Fields("\"two\nlines\",1"), (V{"two\nlines", "1"}));
}

// Records end at line ends outside quotes; CR LF loses its CR; a last record may lack its end.
TEST(Csv, RecordsAndWholeRecords) {
  const std::string data = "a,b\r\n\"x\ny\",2\nlast";
  EXPECT_EQ(WholeRecordsEnd(data), data.size() - 4);
  EXPECT_EQ(WholeRecordsEnd("\"open\nquote"), 0u);
  std::size_t pos = 0;
  EXPECT_EQ(NextRecord(data, pos), "a,b");
  EXPECT_EQ(NextRecord(data, pos), "\"x\ny\",2");
  EXPECT_EQ(NextRecord(data, pos), "last");
  EXPECT_EQ(pos, data.size());
}

// Unix, DOS and old Mac line ends, alone or mixed, end the same records; a CR inside
// quotes stays in its field.
TEST(Csv, EveryKindOfLineEndEndsARecord) {
  struct Case {
    const char* name;
    std::string_view data;
  };
  for (const Case& c : {Case{"LF", "a,b\n1,2\n"}, Case{"CR LF", "a,b\r\n1,2\r\n"}, Case{"CR", "a,b\r1,2\r"},
                        Case{"mixed", "a,b\r1,2\n"}, Case{"no last end", "a,b\r1,2"}}) {
    std::vector<std::string_view> records;
    for (std::size_t pos = 0; pos < c.data.size();) records.push_back(NextRecord(c.data, pos));
    EXPECT_EQ(records, (std::vector<std::string_view>{"a,b", "1,2"})) << c.name;
  }
  EXPECT_EQ(WholeRecordsEnd("a,b\r1,2"), 4u) << "a lone CR ends the header";
  EXPECT_EQ(WholeRecordsEnd("\"x\ry\",1"), 0u);
  std::size_t pos = 0;
  EXPECT_EQ(NextRecord("\"x\ry\",1\r2", pos), "\"x\ry\",1");
}

// A quote opens a quoted field only where the field starts; elsewhere it is one of the
// field's characters and leaves the line ends after it alone (inches, "5 ft 3"").
TEST(Csv, AQuoteInsideAFieldIsACharacter) {
  using V = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string_view data;
    std::vector<V> records;
  };
  const Case cases[] = {
      {"inches", "pipe 5\" north,70,50\nnext,1,2\n", {{"pipe 5\" north", "70", "50"}, {"next", "1", "2"}}},
      {"after a blank", "a, \"b\n1,2\n", {{"a", " \"b"}, {"1", "2"}}},
      {"after the closing quote", "\"a\"b\"c,1\n2,3\n", {{"ab\"c", "1"}, {"2", "3"}}},
      {"doubled in quotes", "\"x\"\"\ny\",1\n2,3\n", {{"x\"\ny", "1"}, {"2", "3"}}},
  };
  for (const Case& c : cases) {
    std::vector<V> records;
    for (std::size_t pos = 0; pos < c.data.size();) records.push_back(Fields(NextRecord(c.data, pos)));
    EXPECT_EQ(records, c.records) << c.name;
    EXPECT_EQ(WholeRecordsEnd(c.data), c.data.size()) << c.name;
  }
}

// Text handed in as it arrives, a byte at a time, ends the same records as the whole; a
// CR LF cut between two arrivals ends one record, and the text taken away is not scanned again.
TEST(Csv, ScannerFollowsGrowingText) {
  const std::string data = "a,\"x\r\ny\"\r\nb,c\rd\"e,f\n\"open";
  RecordScanner scanner;
  std::string pending;
  std::vector<std::string> whole;
  for (const char c : data) {
    pending += c;
    const std::size_t end = scanner.WholeRecordsEnd(pending);
    if (end == 0) continue;
    whole.push_back(pending.substr(0, end));
    pending.erase(0, end);
    scanner.Consumed(end);
  }
  EXPECT_EQ(whole, (std::vector<std::string>{"a,\"x\r\ny\"\r", "\nb,c\r", "d\"e,f\n"}));
  EXPECT_EQ(scanner.RecordsEnded(), 3u);
  EXPECT_EQ(pending, "\"open");
  scanner.GiveUpRecord();
  EXPECT_EQ(scanner.RecordsEnded(), 4u);
  EXPECT_EQ(scanner.WholeRecordsEnd("1,2\n"), 4u) << "a record starts after the one given up";
}

TEST(Csv, FieldsAreQuotedOnlyWhenTheyMustBe) {
  std::string out;
  for (std::string_view f : {"plain", "a,b", "say \"hi\"", "two\nlines", " padded", ""}) {
    AppendField(out, f);
    out += '|';
  }
  EXPECT_EQ(out, "plain|\"a,b\"|\"say \"\"hi\"\"\"|\"two\nlines\"|\" padded\"||");
  // What is written reads back as it was.
  std::vector<std::string> fields;
  std::string line;
  AppendField(line, "x, \"y\"");
  SplitRecord(line, fields);
  EXPECT_EQ(fields.at(0), "x, \"y\"");
}

}  // namespace
}  // namespace hygro::cli
