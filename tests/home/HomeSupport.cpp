// The level screens' helpers (taps at an object's centre) for the home tests.
#include "level_screens/LevelScreensSupport.cpp"  // NOLINT: one definition, linked into this binary
