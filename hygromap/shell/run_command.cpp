#include "hygromap/shell/run_command.hpp"

#include <string>
#include <utility>

#include "hygromap/basic/typed_number.hpp"
#include "hygromap/engine/pair_rules.hpp"
#include "hygromap/engine/solver.hpp"
#include "hygromap/rules/entry_rules.hpp"
#include "hygromap/shell/message_row.hpp"
#include "hygromap/shell/panel.hpp"
#include "platform/pc.hpp"

namespace hygromap::shell {
namespace {

using engine::Property;

constexpr int kFieldColumn = 38;  // "? " at columns 38 and 39, the typed text from 40

bool AsksToQuit(const std::string& text) { return text.find_first_of("Qq") != std::string::npos; }

// One field: the typed text, in reverse video over the value.
std::string ReadField(platform::Pc& pc, const ColourSlots& slots, int i) {
  platform::Display& display = pc.display();
  display.SetColour(slots[0], slots[3]);
  display.SetCursor(i + 6, kFieldColumn);
  return pc.keyboard().Input(display, "", kLastInnerColumn);
}

// One field's text, the panel's colours in force after any but a quit. A number beyond the
// 32-bit range, which no property can hold, is refused on row 20 and the field asked
// for again, its value kept.
std::string ReadFieldInRange(platform::Pc& pc, const Calculator& calculator, int i) {
  platform::Display& display = pc.display();
  const ColourSlots& slots = calculator.colours.slots;
  for (;;) {
    std::string text = ReadField(pc, slots, i);
    if (AsksToQuit(text)) return text;
    display.SetColour(PanelColour(slots, calculator.engine.unit), slots[0]);
    if (basic::LeadingValue(text)) return text;
    ShowRefusalAndWait(pc, engine::Refusal{engine::RefusalReason::BeyondFloatRange});
    ClearMessageRow(display);
    PrintPropertyLine(display, calculator.engine, i);
  }
}

}  // namespace

EntryResult EnterPair(platform::Pc& pc, Calculator& calculator) {
  platform::Display& display = pc.display();
  engine::EngineState& state = calculator.engine;
  const ColourSlots& slots = calculator.colours.slots;
  EntryResult result;
  int& first = calculator.given.first;
  int& second = calculator.given.second;
  for (;;) {
    first = 0;
    second = 0;
    float oldValue = 0.0f;
    for (int i = 1; i <= engine::kPropertyCount; ++i) {
      const std::string text = ReadFieldInRange(pc, calculator, i);
      if (AsksToQuit(text)) {
        result.quit = true;
        return result;
      }
      if (text.empty()) {
        PrintPropertyLine(display, state, i);
        continue;
      }
      oldValue = state.v.At(i);
      state.v.At(i) = *basic::LeadingValue(text);
      second = first;
      first = i;
      if (first * second > 0) break;
    }
    if (first * second == 0) {
      if (first > 0) state.v.At(first) = oldValue;
      engine::SnapToSaturation(state.v);
      PropertyPanel(display, slots, state);
    }
    if (second < first) std::swap(first, second);
    if (first * second > 0) {
      if (const auto refusal = rules::EntryRefusal(state, engine::PropertyAt(first), engine::PropertyAt(second))) {
        ShowRefusalAndWait(pc, *refusal);
        result.error = true;
      }
    }
    ClearMessageRow(display);
    if (first * second > 0) return result;
  }
}

void RunPair(platform::Pc& pc, Calculator& calculator) {
  const engine::EngineState before = calculator.engine;
  EntryResult entry;
  do {
    entry = EnterPair(pc, calculator);
  } while (!entry.quit && entry.error);
  if (entry.quit) {
    if (calculator.engine.v != before.v) calculator.panelSolved = false;
    return;
  }
  const auto solved = engine::SolvePair(calculator.engine, engine::PropertyAt(calculator.given.first),
                                        engine::PropertyAt(calculator.given.second));
  if (solved.Solved()) {
    calculator.panelSolved = true;
    return;
  }
  calculator.engine = before;
  ShowRefusalAndWait(pc, engine::Refusal{engine::RefusalReason::NoSolution});
  ClearMessageRow(pc.display());
}

}  // namespace hygromap::shell
