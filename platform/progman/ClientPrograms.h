#pragma once
// Client programs as the system knows them: a process id and the time the process started,
// so that a later process that gets the same id is another client.

#include "progman/ProgramGroups.h"

namespace winlite::progman {

// The client program of a running process; its start time is 0 when the process has ended
// (or cannot be seen) already.
ClientProgram ClientProgramOf(int pid);
// Whether the client's process still runs: the same id, started at the same time.
bool IsRunning(const ClientProgram& client);

}  // namespace winlite::progman
