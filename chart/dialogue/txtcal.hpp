#pragma once
// TXTCAL, choice 1 of the chart program's menu: a question-and-answer calculation in
// scrolling text mode. The user names two properties by their sequence numbers and types
// their values; PSICAL completes the state at 14.696 psia; the results are shown and kept in
// the record file CHARTLIS.LIS until the user answers N to the continue question.
#include "chart/console/teletype.hpp"
#include "chart/engine/record.hpp"

namespace chart::dialogue {

// The record file of the dialogue, created or replaced in the current directory on entry.
inline constexpr const char* kRecordFileName = "CHARTLIS.LIS";

// Runs the dialogue on `console` with the program's property record; returns after N to
// the continue question, with CHARTLIS.LIS closed (also when the input ends).
void TXTCAL(console::Teletype& console, engine::PropertyRecord& record);

}  // namespace chart::dialogue
