#pragma once
// A request from outside to end the program: SIGTERM (a shutdown, a user's kill, a service manager), or a caller
// of the program that went away. The program's loop looks for the request and ends as it always ends, its files
// released; a program that does not get there within the grace (a call that waits on something that never comes)
// ends the process itself, and the system then releases its file locks.
//
// Only a program without a user installs it (one started for automation): a program with a user's unsaved work
// keeps the default end of the signal.

// Takes SIGTERM as a request to end, from now on, with the grace in seconds (at least one). The signal is also
// let through, should the starter have blocked it.
void InstallEndRequestOnTerminate(unsigned graceSeconds);
// The same request from inside the program; safe in a signal handler and from any thread.
void RequestProgramEnd();
// Whether an end was requested.
bool IsProgramEndRequested();
