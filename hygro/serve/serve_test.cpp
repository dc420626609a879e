#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "hygro/serve/api.hpp"
#include "hygro/serve/host_check.hpp"
#include "hygro/serve/serve_options.hpp"
#include "hygro/serve/server.hpp"
#include "tests/support/case_name.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/scratch_directory.hpp"

namespace hygro::serve {
namespace {

using test_support::CaseName;

TEST(Query, KeepsTheOrderWrittenAndDecodes) {
  const Query expected = {{"RH", "50"}, {"DB", "75"}, {"label", "north side"}, {"x", "a+b&c"}, {"flag", ""}, {"e", ""}};
  EXPECT_EQ(ParseQuery("RH=50&DB=75&label=north+side&x=a%2Bb%26c&&flag&e="), expected);
  // A '%' without two hex digits is taken as it is.
  EXPECT_EQ(ParseQuery("v=5%&w=%4"), (Query{{"v", "5%"}, {"w", "%4"}}));
}

TEST(ServeOptions, PortAndBind) {
  const auto parse = [](std::vector<std::string_view> args) { return ParseServeOptions(args); };
  const auto options = std::get<ServeOptions>(parse({"--port", "0", "--bind=::1"}));
  EXPECT_EQ(options.port, 0);
  EXPECT_EQ(options.bind, "::1");
  EXPECT_EQ(std::get<ServeOptions>(parse({})).bind, "127.0.0.1");
  for (const auto& bad : std::vector<std::vector<std::string_view>>{
           {"--port", "65536"}, {"--port", "-1"}, {"--port", "80x"}, {"--port"}, {"--bind="}, {"DB=75"}}) {
    EXPECT_TRUE(std::holds_alternative<ServeUsageError>(parse(bad))) << bad.front();
  }
}

struct HostCase {
  std::string name;
  std::string bind;
  int port;
  std::string host;
  bool allowed;
};

class HostChecks : public testing::TestWithParam<HostCase> {};

TEST_P(HostChecks, OnlyTheServersOwnNames) {
  const HostCase& c = GetParam();
  EXPECT_EQ(HostCheck(c.bind, c.port).Allows(c.host), c.allowed) << c.host;
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, HostChecks,
    testing::Values(HostCase{"LoopbackAddress", "127.0.0.1", 8353, "127.0.0.1:8353", true},
                    HostCase{"LocalhostAnyCase", "127.0.0.1", 8353, "LocalHost:8353", true},
                    HostCase{"Ipv6Loopback", "127.0.0.1", 8353, "[::1]:8353", true},
                    HostCase{"OtherPort", "127.0.0.1", 8353, "127.0.0.1:8354", false},
                    HostCase{"NoPort", "127.0.0.1", 8353, "127.0.0.1", false},
                    HostCase{"NoPortOnPort80", "127.0.0.1", 80, "localhost", true},
                    HostCase{"RebindingName", "127.0.0.1", 8353, "attacker.example:8353", false},
                    HostCase{"NameEndingInLocalhost", "127.0.0.1", 8353, "evil-localhost:8353", false},
                    HostCase{"Empty", "127.0.0.1", 8353, "", false},
                    HostCase{"BoundName", "myhost.lan", 8353, "MyHost.lan:8353", true},
                    HostCase{"BoundIpv6", "fd00::5", 8353, "[FD00::5]:8353", true},
                    HostCase{"WildcardTakesLoopback", "0.0.0.0", 8353, "127.0.0.1:8353", true},
                    HostCase{"WildcardNotAName", "0.0.0.0", 8353, "attacker.example:8353", false}),
    CaseName());

// The state a query asks for, and the hygro command line that asks the same.
struct StateCase {
  std::string name;
  std::string query;
  std::string arguments;
};

class StateLikeHygro : public testing::TestWithParam<StateCase> {};

TEST_P(StateLikeHygro, ByteForByte) {
  const StateCase& c = GetParam();
  const Answer answer = StateAnswer(ParseQuery(c.query));
  EXPECT_EQ(answer.status, 200) << answer.body;
  EXPECT_EQ(answer.contentType, "application/json");
  const std::string printed = test_support::CommandOutput(test_support::Program("hygro") + " --format json " + c.arguments);
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(answer.body, printed);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, StateLikeHygro,
    testing::Values(StateCase{"DefaultsAndEmptyParameters", "engine=&units=&patm=&DB=75&WB=65", "DB=75 WB=65"},
                    StateCase{"OrderAsTyped", "RH=50&DB=75", "RH=50 DB=75"},
                    StateCase{"SiAtAPressure", "units=si&patm=95&DB=25&RH=50", "--si --patm 95 DB=25 RH=50"},
                    StateCase{"SiAtAnAltitude", "units=si&altitude=1500&DB=25&RH=50", "--si --altitude 1500 DB=25 RH=50"},
                    StateCase{"ChartEngine", "engine=chart&TDB=70&TWB=60", "--engine chart TDB=70 TWB=60"},
                    StateCase{"NamesInAnyCase", "db=75&hr=0.01", "db=75 hr=0.01"}),
    CaseName());

// Refusals: each a 4xx with the message hygro gives for the same command line (its name
// in front and its pointer to --help behind left out), 400 where hygro calls it a usage
// error, 422 where it refuses the pair; never a 5xx.
struct RefusalCase {
  std::string name;
  std::string query;
  std::string arguments;  // hygro's command line; none for the server's own refusals
  int status;
  std::string message = {};  // the server's own refusals
};

class StateRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(StateRefusals, SayWhatIsWrong) {
  const RefusalCase& c = GetParam();
  std::string message = c.message;
  if (!c.arguments.empty()) {
    std::string said = test_support::CommandOutput(test_support::Program("hygro") + " " + c.arguments +
                                                   " 2>&1 >/dev/null | sed 's/^hygro: //; s/ (try hygro --help)$//'");
    ASSERT_FALSE(said.empty());
    message = said.substr(0, said.size() - 1);
  }
  const Answer answer = StateAnswer(ParseQuery(c.query));
  EXPECT_EQ(answer.status, c.status);
  EXPECT_EQ(answer.contentType, "application/json");
  EXPECT_EQ(answer.body, JsonError(message));
}

INSTANTIATE_TEST_SUITE_P(
    Queries, StateRefusals,
    testing::Values(RefusalCase{"RefusedPair", "DB=60&WB=70", "DB=60 WB=70", 422},
                    RefusalCase{"OnePropertyOnly", "DB=75", "DB=75", 400},
                    RefusalCase{"NotANumber", "DB=warm&RH=50", "DB=warm RH=50", 400},
                    RefusalCase{"NoSuchProperty", "DB=75&XX=1", "DB=75 XX=1", 422},
                    RefusalCase{"UnknownEngine", "engine=steam&DB=75&RH=50", "--engine steam DB=75 RH=50", 400},
                    RefusalCase{"PressureNoAtmosphereHas", "patm=0.5&DB=75&RH=50", "--patm=0.5 DB=75 RH=50", 400},
                    RefusalCase{"UnknownUnits", "units=metric&DB=75&RH=50", "", 400,
                                "units is si or english, not 'metric'"},
                    // A name that hygro would read as an option or a file is no property's name.
                    RefusalCase{"OptionAsName", "--batch=x&DB=75", "", 400, "'--batch' is no property's name"},
                    RefusalCase{"PathAsName", "../x=1&DB=75", "", 400, "'../x' is no property's name"}),
    CaseName());

// A process a query asks for, and the hygro process command line that asks the same.
class ProcessLikeHygro : public testing::TestWithParam<StateCase> {};

// Whether this build's hygro has its process command yet.
bool HygroProcesses() {
  return test_support::CommandOutput(test_support::Program("hygro") + " process --help >/dev/null 2>&1; echo $?") ==
         "0\n";
}

TEST_P(ProcessLikeHygro, ByteForByte) {
  if (!HygroProcesses()) GTEST_SKIP() << "this build's hygro has no process command";
  const StateCase& c = GetParam();
  const Answer answer = ProcessAnswer(ParseQuery(c.query));
  EXPECT_EQ(answer.status, 200) << answer.body;
  const std::string printed =
      test_support::CommandOutput(test_support::Program("hygro") + " process " + c.arguments + " --format json");
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(answer.body, printed);
}

INSTANTIATE_TEST_SUITE_P(
    Processes, ProcessLikeHygro,
    testing::Values(StateCase{"MixTwoStreams", "kind=mix&in=DB%3D95,WB%3D75&flow=1000&in=DB%3D75,RH%3D50&flow=3000",
                              "mix --in DB=95,WB=75 --flow 1000 --in DB=75,RH=50 --flow 3000"},
                    StateCase{"HeatInSi", "units=si&kind=heat&in=DB%3D10,RH%3D80&flow=2&to=DB%3D25",
                              "heat --si --in DB=10,RH=80 --flow 2 --to DB=25"},
                    StateCase{"SteamWithoutATemperature", "kind=humidify&in=DB%3D20,RH%3D20&flow=1000&steam=&to=RH%3D40",
                              "humidify --in DB=20,RH=20 --flow 1000 --steam --to RH=40"}),
    CaseName());

TEST(Process, RefusesWhatIsNoProcessOption) {
  // --sequence names a file, which no request reaches.
  EXPECT_EQ(ProcessAnswer({{"sequence", "/etc/passwd"}}).body,
            JsonError("a process takes kind, its states and options, not 'sequence'"));
  EXPECT_EQ(ProcessAnswer({{"kind", "--batch"}}).body, JsonError("'--batch' is no process's name"));
  if (!HygroProcesses()) GTEST_SKIP() << "this build's hygro has no process command";
  // A process that cannot be is refused as hygro refuses it, exit 1: 422.
  EXPECT_EQ(ProcessAnswer({{"kind", "heat"}, {"in", "DB=75,RH=50"}, {"flow", "-1"}, {"to", "DB=90"}}).status, 422);
}

TEST(Batch, AsHygroBatchGivesIt) {
  const test_support::ScratchDirectory dir;
  const std::string csv = "station,DB,RH\nnorth,75,50\nsouth,80,120\n\"east, roof\",68,45\n";
  test_support::WriteAll(dir.File("readings.csv"), csv);
  const Answer answer = BatchAnswer({}, csv);
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.contentType, "text/csv; charset=utf-8");
  EXPECT_EQ(answer.body, test_support::CommandOutput(test_support::Program("hygro") + " --batch " + dir.File("readings.csv")));

  const Answer si = BatchAnswer({{"units", "si"}, {"patm", "95"}, {"given", "DB,RH"}}, "DB,RH,WB\n25,50,\n");
  test_support::WriteAll(dir.File("si.csv"), "DB,RH,WB\n25,50,\n");
  EXPECT_EQ(si.body, test_support::CommandOutput(test_support::Program("hygro") + " --batch " + dir.File("si.csv") +
                                                 " --si --patm 95 --given DB,RH"));
}

TEST(Batch, InputThatCannotBeUsedIsRefused) {
  EXPECT_EQ(BatchAnswer({}, "").body, JsonError("the CSV has no header"));
  EXPECT_EQ(BatchAnswer({}, "a,b\n1,2\n").status, 400);
  EXPECT_EQ(BatchAnswer({{"jobs", "4"}}, "DB,RH\n75,50\n").body,
            JsonError("a batch takes engine, units, patm, altitude and given, not 'jobs'"));
}

// A server on a free loopback port for the length of a test.
class Served : public testing::Test {
 protected:
  Served() : server_(ServeOptions{false, "127.0.0.1", 0}) {
    if (const auto failure = server_.Bind()) ADD_FAILURE() << *failure;
    thread_ = std::thread([this] { server_.Run(); });
  }
  ~Served() override {
    server_.Stop();
    thread_.join();
  }

  httplib::Client Client() const {
    httplib::Client client("127.0.0.1", server_.port());
    client.set_read_timeout(60);
    return client;
  }
  std::string Host() const { return "127.0.0.1:" + std::to_string(server_.port()); }

 private:
  PageServer server_;
  std::thread thread_;
};

void ExpectGuarded(const httplib::Result& result) {
  ASSERT_TRUE(result);
  EXPECT_EQ(result->get_header_value("Content-Security-Policy"), kContentSecurityPolicy);
  EXPECT_EQ(result->get_header_value("X-Content-Type-Options"), "nosniff");
  EXPECT_LT(result->status, 500);
}

TEST_F(Served, PageAndApiWithTheirHeaders) {
  auto client = Client();
  const auto page = client.Get("/");
  ExpectGuarded(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_NE(page->body.find("<script type=\"module\" src=\"main.js\">"), std::string::npos);
  const auto script = client.Get("/form.js");
  ExpectGuarded(script);
  EXPECT_EQ(script->get_header_value("Content-Type"), "text/javascript; charset=utf-8");

  const auto state = client.Get("/api/state?DB=75&WB=65");
  ExpectGuarded(state);
  EXPECT_EQ(state->body, StateAnswer({{"DB", "75"}, {"WB", "65"}}).body);
  const auto batch = client.Post("/api/batch?units=si", "DB,RH\n25,50\n", "text/csv");
  ExpectGuarded(batch);
  EXPECT_EQ(batch->body, BatchAnswer({{"units", "si"}}, "DB,RH\n25,50\n").body);
}

TEST_F(Served, RefusalsAreJsonAndGuarded) {
  auto client = Client();
  const std::string longQuery = "/api/state?DB=" + std::string(9000, '7') + "&RH=50";
  const std::string bigBatch = "DB,RH\n" + std::string(kBatchBodyLimit, '\n');
  struct Refused {
    httplib::Result result;
    int status;
  };
  Refused refused[] = {
      {client.Get("/api/state?DB=60&WB=70"), 422},
      {client.Get("/api/state?DB=75"), 400},
      {client.Get("/../../etc/passwd"), 404},
      {client.Get("/%2e%2e/CMakeLists.txt"), 404},
      {client.Get("/api/nothing"), 404},
      {client.Get(longQuery), 414},
      {client.Post("/api/batch", bigBatch, "text/csv"), 413},
      {client.Get("/api/state?DB=75&WB=65", {{"Host", "attacker.example" + Host().substr(Host().find(':'))}}), 403},
      {client.Get("/", {{"Host", "rebound.example"}}), 403},
      {client.Get("/api/state?DB=75&WB=65", {{"Origin", "http://attacker.example"}}), 403},
  };
  for (const Refused& r : refused) {
    ExpectGuarded(r.result);
    if (!r.result) continue;
    EXPECT_EQ(r.result->status, r.status) << r.result->body;
    EXPECT_EQ(r.result->get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(r.result->body.rfind("{\"error\": \"", 0), 0u) << r.result->body;
  }
  // The page's own requests name the server as their origin.
  const auto own = client.Get("/api/state?DB=75&WB=65", {{"Origin", "http://" + Host()}});
  ASSERT_TRUE(own);
  EXPECT_EQ(own->status, 200);
}

// Many clients at once, each on its own connection with several requests: every one is
// answered, and with its own state.
TEST_F(Served, ManyClientsEachAnswered) {
  constexpr int kClients = 48;
  constexpr int kRequests = 20;
  std::vector<std::string> expected;
  for (int i = 0; i < kRequests; ++i)
    expected.push_back(StateAnswer({{"DB", std::to_string(60 + i)}, {"RH", std::to_string(20 + i)}}).body);
  std::atomic<int> answered = 0, wrong = 0;
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      auto client = Client();
      client.set_keep_alive(c % 2 == 0);
      for (int i = 0; i < kRequests; ++i) {
        const auto result = client.Get("/api/state?DB=" + std::to_string(60 + i) + "&RH=" + std::to_string(20 + i));
        ++(result && result->status == 200 && result->body == expected[static_cast<std::size_t>(i)] ? answered : wrong);
      }
    });
  }
  for (auto& client : clients) client.join();
  EXPECT_EQ(answered, kClients * kRequests);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace hygro::serve
