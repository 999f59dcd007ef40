#pragma once
// The client's way to a service: connect to its socket, and when nobody listens, start the
// program that its activation file names and connect as soon as its socket appears.

#include "base/UniqueFd.h"
#include "base/Wait.h"

#include <string>

namespace winlite::dde {

enum class ConnectOutcome { Connected, NobodyServes, Refused, Failed };

struct ServiceConnection {
    ConnectOutcome outcome = ConnectOutcome::Failed;
    UniqueFd fd;  // a non-blocking socket to a server of the same user when Connected
};

// `fileName` is a ServiceFileName. Refused: the socket belongs to another user, or the
// runtime folder is not private.
ServiceConnection ConnectToService(const std::string& fileName, WaitClock::time_point deadline);

// Starts `program` detached from this one (a session of its own, not our child, standard
// input from /dev/null, none of our files but the standard streams). Waits for the exec
// through base/Wait.h; false when it cannot be run.
bool StartDetached(const std::string& program, WaitClock::time_point deadline);

}  // namespace winlite::dde
