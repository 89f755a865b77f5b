#pragma once
// The jigsaw's counters (the piece wallet, `total_piece`, the tool stocks) are integer variables
// stored in the key-value store under the variable asset's name right after every change, and read
// back from there; a stored value below 0 reads as 0.
#include <cstdint>

namespace game {

class IntVariable;

namespace jigsaw_counters {

/// Sets the variable to max(0, value) and stores it under its name.
void Store(IntVariable* v, int32_t value);
/// Adds `delta` (saturating, not below 0) and stores the result.
void Add(IntVariable* v, int32_t delta);
/// Loads the stored value (the variable's current value when nothing is stored), clamped at 0.
void Load(IntVariable* v);
int32_t Value(IntVariable* v);

}  // namespace jigsaw_counters
}  // namespace game
