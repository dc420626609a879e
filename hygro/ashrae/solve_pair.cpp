#include "hygro/ashrae/solve_pair.hpp"

namespace hygro::ashrae {

PairResult SolvePair(Given first, Given second, double patm, UnitSystem /*units*/) {
  PairResult result;
  result.refusal = Refusal{RefusalKind::NoState, first, second, patm, BoundSource::Fixed, 0.0, false, {}};
  return result;
}

std::string RefusalText(const Refusal& /*refusal*/, UnitSystem /*units*/) { return "no state"; }

}  // namespace hygro::ashrae
