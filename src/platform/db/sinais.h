#pragma once
// The end of a program on a stop signal. On SIGINT, SIGTERM or SIGHUP the program closes every database
// attachment through the Firebird client (what a transaction had not committed is rolled back) and exits
// with 128 + the signal's number, wherever it was: a modal window, a message, a query under way. Nothing
// is asked and nothing is saved.

namespace db {

// Takes the stop signals for the program. Call it first in main, before any database is attached: the
// client library installs handlers of its own at the first attach, which keep calling this one; the
// shutdown they start (which would leave the program running without its connections) is refused through
// the library's shutdown callback. A hang-up ignored when the program starts (nohup) stays ignored.
void endOnStopSignals();

// While one lives, a stop waits for it, a few seconds at most, before the databases are closed: for a
// step that must not be cut in two (the two phases of a commit over several databases, files put in
// place together). Once a stop has begun, a new one waits for the end of the process.
class StopDeferral {
public:
    StopDeferral();
    ~StopDeferral();
    StopDeferral(const StopDeferral&) = delete;
    StopDeferral& operator=(const StopDeferral&) = delete;
};

}  // namespace db
