#pragma once
// Counts global operator new calls in the ui_tests binary (the replacement lives in its own file).
long AllocationCount();
