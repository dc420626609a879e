// The module libhygromap loads when a chart is first rendered: the renderer's functions
// behind one C entry point, everything else of it hidden.
#include "hygro/render/render.hpp"

namespace {

constexpr hygro::render::RenderModule kModule{&hygro::render::Png, &hygro::render::Pdf, &hygro::render::Save};

}  // namespace

// Its name is kRenderModuleEntry, the one that dlsym looks up.
extern "C" __attribute__((visibility("default"))) const hygro::render::RenderModule* HygromapRenderModule() {  // NOLINT(readability-identifier-naming)
  return &kModule;
}
