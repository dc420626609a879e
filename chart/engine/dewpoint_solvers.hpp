#pragma once
// Dew-point solvers: Newton iterations on the dew point, each reading its inputs from the
// record (degrees Rankine, psia) and on success storing TDP with its flag and setting ICHG.
#include <cstdint>

#include "chart/engine/record.hpp"

namespace chart::engine {

void TDEW1(PropertyRecord& record, RoutineCodes& codes, std::int16_t& ITC);  // from TWB, H
void TDEW2(PropertyRecord& record, RoutineCodes& codes, std::int16_t& ITC);  // from VOL, H
void TDEW3(PropertyRecord& record, RoutineCodes& codes, std::int16_t& ITC);  // from TDB, H
void TDEW4(PropertyRecord& record, RoutineCodes& codes, std::int16_t& ITC);  // from H, RH

}  // namespace chart::engine
