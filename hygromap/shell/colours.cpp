#include "hygromap/shell/colours.hpp"

namespace hygromap::shell {

ColourSlots ColourSlotsFor(AdapterKind kind) {
  if (kind == AdapterKind::Mono) return {0, 15, 15, 15, 15, 15, 15, 15};
  return {0, 9, 10, 11, 12, 13, 14, 15};
}

}  // namespace hygromap::shell
