#include "chart/graph/grchrt.hpp"

namespace chart::graph {

// The chart itself follows in the next commits; until then choice 2 returns at once.
void GRCHRT(platform::Pc&, engine::PropertyRecord&) {}

}  // namespace chart::graph
