#include "chart/dialogue/txtcal.hpp"

#include <array>
#include <cstdint>
#include <string_view>

#include "chart/dialogue/layouts.hpp"
#include "chart/engine/driver.hpp"
#include "platform/textfile.hpp"

namespace chart::dialogue {
namespace {

namespace prop = engine::prop;

// A typed value that abandons the pair being entered.
constexpr float kRestartValue = -9999.0f;
// Sequence numbers offered for input; 11, the pressure, is fixed.
constexpr int kFirstInput = 1;
constexpr int kLastInput = 10;
// PSICAL's switches: failure messages to the record file and the screen, no iteration report.
constexpr std::int16_t kReportFailures = 1;
constexpr std::int16_t kNoIterationReport = 0;

constexpr std::array<std::string_view, 10> kIntroduction = {
    " *************************************************",
    " THIS PROGRAM IS A PSYCHROMETRIC CHART IN COMPUTER.",
    " YOU SHOULD USE IT AS YOU WOULD A PSYCHR. CHART.",
    " TO LOCATE A POINT ON THE CHART, YOU NEED AT LEAST",
    " 2 THERMODYNAMICALLY INDEPENDENT PROPERTIES OF THE",
    " MOIST AIR. THE PROGRAM WILL SHOW YOU THE LIST OF ",
    " ACCEPTABLE INPUT VARIABLES.",
    " TRY TO GIVE MEANINGFUL VALUES ; DON'T FORGET :",
    "             GARBAGE IN = GARBAGE OUT.",
    " *************************************************"};

constexpr std::string_view kRule = " -------------------------------------------------";

enum class State { Reset, List, FirstNumber, FirstValue, SecondNumber, SecondValue, Calculate, Results,
                   ContinueQuestion, End };

bool OfferedForInput(std::int16_t n) { return n >= kFirstInput && n <= kLastInput; }

// One run of the dialogue between opening and closing the record file.
class TextCalculation {
 public:
  TextCalculation(console::Teletype& console, platform::TextFile& file, engine::PropertyRecord& record)
      : console_(console), file_(file), record_(record) {}

  // Runs the states from Reset until End.
  void Run() {
    for (State state = State::Reset; state != State::End;) state = Step(state);
  }

 private:
  State Step(State state) {
    switch (state) {
      case State::Reset: return Reset();
      case State::List: return List();
      case State::FirstNumber:
        return Number(" ENTER SEQUENCE NO. OF FIRST VARIABLE  ", N1_, State::List, State::FirstValue);
      case State::FirstValue: return Value(N1_, State::FirstValue, State::SecondNumber);
      case State::SecondNumber:
        return Number(" ENTER SEQ.NO. OF SECOND VARIABLE;", N2_, State::SecondNumber, State::SecondValue);
      case State::SecondValue: return Value(N2_, State::SecondValue, State::Calculate);
      case State::Calculate: return Calculate();
      case State::Results: return Results();
      case State::ContinueQuestion: return ContinueQuestion();
      case State::End: break;
    }
    return State::End;
  }

  State Reset() {
    record_.ClearAllButPressure();
    record_.Set(prop::P, engine::kAtmosphericPressure);
    return State::List;
  }

  State List() {
    console_.ShowRecord(" THIS IS THE LIST OF ACCEPTABLE VARIABLES FOR INPUT:");
    for (int i = kFirstInput; i <= kLastInput; ++i) console_.ShowRecord(ListLine(i));
    return State::FirstNumber;
  }

  // A sequence number into `N`: `refused` for an unreadable reply or a number not offered,
  // else `next`.
  State Number(std::string_view prompt, int& N, State refused, State next) {
    console_.ShowRecord(prompt);
    const auto n = console_.ReadInteger();
    if (!n || !OfferedForInput(*n)) return refused;
    N = *n;
    return next;
  }

  // The value of variable n: `again` for an unreadable reply, the continue question for the
  // restart value, else `next` with the value given.
  State Value(int n, State again, State next) {
    console_.ShowRecord(" ENTER " + VariableName(n) + " ; TO RESTART,TYPE -9999.0");
    const auto typed = console_.ReadReal();
    if (!typed) return again;
    record_.V(n) = *typed;
    if (*typed == kRestartValue) return State::ContinueQuestion;
    record_.ISTAT(n) = engine::kKnown;
    return next;
  }

  // PSICAL with its failure messages into the record file, then on the screen.
  State Calculate() {
    const engine::ReportUnits units{[this](std::string_view line) { file_.Line(line); },
                                    [this](std::string_view line) { console_.ShowRecord(line); }};
    engine::PSICAL(record_, kReportFailures, kNoIterationReport, units);
    return State::Results;
  }

  State Results() {
    for (const std::string& line : HeadingLines(N1_, record_.V(N1_), N2_, record_.V(N2_))) {
      file_.Line(line);
      console_.ShowRecord(line);
    }
    for (int i = 1; i <= prop::kCount; ++i) {
      if (!record_.Known(i)) continue;
      const std::string line = ValueLine(i, record_.V(i));
      console_.ShowRecord(line);
      file_.Line(line);
    }
    return State::ContinueQuestion;
  }

  State ContinueQuestion() {
    console_.ShowRecord(" DO YOU WANT TO CONTINUE ? (Y/N)");
    const std::string reply = console_.ReadLine();
    const char ANS = reply.empty() ? ' ' : reply.front();
    if (ANS == 'N') return State::End;
    if (ANS == 'Y') return State::Reset;
    return State::ContinueQuestion;
  }

  console::Teletype& console_;
  platform::TextFile& file_;
  engine::PropertyRecord& record_;
  int N1_ = kFirstInput;  // sequence number of the first given variable
  int N2_ = kFirstInput;  // sequence number of the second given variable
};

void ShowIntroduction(console::Teletype& console) {
  for (std::string_view line : kIntroduction) console.ShowRecord(line);
}

// The closing note; `kept` false when the record file could not be written in full.
void ShowRecordFileNote(console::Teletype& console, bool kept) {
  console.ShowRecord(kRule);
  console.ShowRecord(" THE HARD-COPY OF THE RESULTS OF THIS SESSION");
  console.ShowRecord(std::string(kept ? " ARE IN FILE :" : " COULD NOT BE WRITTEN TO FILE :") + kRecordFileName);
  console.ShowRecord(kRule);
}

}  // namespace

void TXTCAL(console::Teletype& console, engine::PropertyRecord& record) {
  ShowIntroduction(console);
  platform::TextFile file(kRecordFileName);
  if (!file.good()) console.ShowRecord(std::string(" CANNOT CREATE FILE :") + kRecordFileName);
  TextCalculation(console, file, record).Run();
  ShowRecordFileNote(console, file.Close());
}

}  // namespace chart::dialogue
