#pragma once
// Dry-bulb and wet-bulb solvers: each reads its inputs from the record (degrees Rankine,
// psia) and on success stores its result with its flag and sets ICHG. ITC is the step count
// of the iterative ones; the selector passes it in as 0.
#include <cstdint>

#include "chart/engine/record.hpp"

namespace chart::engine {

void TDRY1(PropertyRecord& record, RoutineCodes& codes, std::int16_t& ITC);   // from TWB, PSWB, RH
void TDRY2(PropertyRecord& record, RoutineCodes& codes);                      // from TWB, PSWB, VOL
void TDRY3(PropertyRecord& record, RoutineCodes& codes, std::int16_t& ITC);   // from RH, VOL
void TDRY4(PropertyRecord& record, RoutineCodes& codes);                      // from TDP, PV, H
void TDRY5(PropertyRecord& record, RoutineCodes& codes);                      // from TWB, PSWB, PV
void TDRY6(PropertyRecord& record, RoutineCodes& codes);                      // from PV, VOL
void TWETCL(PropertyRecord& record, RoutineCodes& codes, std::int16_t& ITC);  // TWB from TDB, PV

}  // namespace chart::engine
