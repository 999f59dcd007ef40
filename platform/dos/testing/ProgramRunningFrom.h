#pragma once
// While it lives, the running program's own path is the given host path, as if the program had
// been started from there; afterwards it is the real one again.
//
//     const winlite::testing::ProgramRunningFrom program(drive.HostPath("DISK1/setup"));

#include "dos/Module.h"

#include <string>

namespace winlite::testing {

class ProgramRunningFrom {
public:
    explicit ProgramRunningFrom(const std::string& hostPath) { dos::SetModuleHostPathForTesting(hostPath); }
    ~ProgramRunningFrom() { dos::SetModuleHostPathForTesting(""); }
    ProgramRunningFrom(const ProgramRunningFrom&) = delete;
    ProgramRunningFrom& operator=(const ProgramRunningFrom&) = delete;
};

}  // namespace winlite::testing
