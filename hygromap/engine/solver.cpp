#include "hygromap/engine/solver.hpp"
namespace hygromap::engine {
bool CompleteFromDryBulb(PropertyVector&, float, Property) { return false; }
bool IsSpecialPair(Property, Property) { return false; }
bool SolveSpecialPair(PropertyVector&, float, Property, Property) { return false; }
HeldTarget HeldAndTarget(Property a, Property b) { return {a, b}; }
bool SecantSearch(PropertyVector&, float, HeldTarget, float) { return false; }
bool BracketSearch(PropertyVector&, float, HeldTarget, float, float) { return false; }
bool IsPhysicalState(const PropertyVector&, float) { return false; }
SolveResult SolvePair(EngineState&, Property, Property) { return {SolveStatus::NoSolution}; }
}
