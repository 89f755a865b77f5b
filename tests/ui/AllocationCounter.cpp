// The ui_tests binary's allocation counter: the shared replacement of the global operator new.
#include "ui/AllocationCounter.h"

#include "../AllocationCounter.h"

long AllocationCount() { return test_alloc::count.load(); }
