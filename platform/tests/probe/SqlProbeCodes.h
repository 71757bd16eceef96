#pragma once
// Exit codes of the database probe, a second user of a database file in
// the tests of the engine wrapper.

namespace sqlprobe {

enum ExitCode {
    Ok = 0,        // opened and read
    Usage = 2,
    Busy = 3,      // held by another user
    NotFound = 4,
    Failed = 5,    // any other failure
};

} // namespace sqlprobe
