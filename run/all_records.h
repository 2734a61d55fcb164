// Every named global record of the run back at its start values. The run stands above every subsystem, so
// it is the one floor that may reach the records of all of them; each subsystem resets its own records
// (reset_*_records in its records.h).
#pragma once

namespace talvor {

// Every named record of every subsystem back to its start values: a new run in the same process (the tests
// of whole runs, the fuzz target, the benchmarks).
void reset_all_records();

}  // namespace talvor
