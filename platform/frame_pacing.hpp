#pragma once
// Pacing a run of drawings that the user is meant to see one after another.
namespace platform {

class Pc;

// Shows the current frame and, in a terminal, holds it for one frame of the PC
// display (1/70 s); headless and test PCs go straight on.
void PresentPaced(Pc& pc);

}  // namespace platform
