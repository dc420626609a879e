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

// The atmospheric pressure of every calculation, psia.
constexpr float kAtmosphericPressure = 14.696f;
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

bool offeredForInput(std::int16_t n) { return n >= kFirstInput && n <= kLastInput; }

// One run of the dialogue between opening and closing the record file.
class TextCalculation {
 public:
  TextCalculation(Teletype& console, platform::TextFile& file, engine::PropertyRecord& record)
      : console_(console), file_(file), record_(record) {}

  // Runs the states from Reset until End.
  void run() {
    for (State state = State::Reset; state != State::End;) state = step(state);
  }

 private:
  State step(State state) {
    switch (state) {
      case State::Reset: return reset();
      case State::List: return list();
      case State::FirstNumber:
        return number(" ENTER SEQUENCE NO. OF FIRST VARIABLE  ", N1_, State::List, State::FirstValue);
      case State::FirstValue: return value(N1_, State::FirstValue, State::SecondNumber);
      case State::SecondNumber:
        return number(" ENTER SEQ.NO. OF SECOND VARIABLE;", N2_, State::SecondNumber, State::SecondValue);
      case State::SecondValue: return value(N2_, State::SecondValue, State::Calculate);
      case State::Calculate: return calculate();
      case State::Results: return results();
      case State::ContinueQuestion: return continueQuestion();
      case State::End: break;
    }
    return State::End;
  }

  State reset() {
    for (int i = 1; i < prop::P; ++i) {
      record_.V(i) = 0.0f;
      record_.ISTAT(i) = engine::kMissing;
    }
    record_.set(prop::P, kAtmosphericPressure);
    return State::List;
  }

  State list() {
    console_.showRecord(" THIS IS THE LIST OF ACCEPTABLE VARIABLES FOR INPUT:");
    for (int i = kFirstInput; i <= kLastInput; ++i) console_.showRecord(listLine(i));
    return State::FirstNumber;
  }

  // A sequence number into `N`: `refused` for an unreadable reply or a number not offered,
  // else `next`.
  State number(std::string_view prompt, int& N, State refused, State next) {
    console_.showRecord(prompt);
    const auto n = console_.readInteger();
    if (!n || !offeredForInput(*n)) return refused;
    N = *n;
    return next;
  }

  // The value of variable n: `again` for an unreadable reply, the continue question for the
  // restart value, else `next` with the value given.
  State value(int n, State again, State next) {
    console_.showRecord(" ENTER " + variableName(n) + " ; TO RESTART,TYPE -9999.0");
    const auto typed = console_.readReal();
    if (!typed) return again;
    record_.V(n) = *typed;
    if (*typed == kRestartValue) return State::ContinueQuestion;
    record_.ISTAT(n) = engine::kKnown;
    return next;
  }

  // PSICAL with its failure messages into the record file, then on the screen.
  State calculate() {
    const engine::ReportUnits units{[this](std::string_view line) { file_.line(line); },
                                    [this](std::string_view line) { console_.showRecord(line); }};
    engine::PSICAL(record_, kReportFailures, kNoIterationReport, units);
    return State::Results;
  }

  State results() {
    for (const std::string& line : headingLines(N1_, record_.V(N1_), N2_, record_.V(N2_))) {
      file_.line(line);
      console_.showRecord(line);
    }
    for (int i = 1; i <= prop::kCount; ++i) {
      if (!record_.known(i)) continue;
      const std::string line = valueLine(i, record_.V(i));
      console_.showRecord(line);
      file_.line(line);
    }
    return State::ContinueQuestion;
  }

  State continueQuestion() {
    console_.showRecord(" DO YOU WANT TO CONTINUE ? (Y/N)");
    const std::string reply = console_.readLine();
    const char ANS = reply.empty() ? ' ' : reply.front();
    if (ANS == 'N') return State::End;
    if (ANS == 'Y') return State::Reset;
    return State::ContinueQuestion;
  }

  Teletype& console_;
  platform::TextFile& file_;
  engine::PropertyRecord& record_;
  int N1_ = kFirstInput;  // sequence number of the first given variable
  int N2_ = kFirstInput;  // sequence number of the second given variable
};

void showIntroduction(Teletype& console) {
  for (std::string_view line : kIntroduction) console.showRecord(line);
}

// The closing note; `kept` false when the record file could not be written in full.
void showRecordFileNote(Teletype& console, bool kept) {
  console.showRecord(kRule);
  console.showRecord(" THE HARD-COPY OF THE RESULTS OF THIS SESSION");
  console.showRecord(std::string(kept ? " ARE IN FILE :" : " COULD NOT BE WRITTEN TO FILE :") + kRecordFileName);
  console.showRecord(kRule);
}

}  // namespace

void TXTCAL(Teletype& console, engine::PropertyRecord& record) {
  showIntroduction(console);
  platform::TextFile file(kRecordFileName);
  if (!file.good()) console.showRecord(std::string(" CANNOT CREATE FILE :") + kRecordFileName);
  TextCalculation(console, file, record).run();
  showRecordFileNote(console, file.close());
}

}  // namespace chart::dialogue
