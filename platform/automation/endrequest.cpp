#include "platform/automation/endrequest.h"

#include <signal.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t g_endRequested = 0;
volatile sig_atomic_t g_graceSeconds = 0;  // none before the install: a request then only marks the end

// The exit code of a process ended by its grace: it did not end as asked, but it ended.
constexpr int kEndedByGrace = 3;

void OnGraceOver(int) { _exit(kEndedByGrace); }

void OnTerminate(int) { RequestProgramEnd(); }

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallEndRequestOnTerminate(unsigned graceSeconds) {
  g_graceSeconds = sig_atomic_t(graceSeconds == 0 ? 1 : graceSeconds);
  Handle(SIGALRM, &OnGraceOver);
  Handle(SIGTERM, &OnTerminate);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGALRM);
  pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

// The first request starts the grace; a later one does not put the end off.
void RequestProgramEnd() {
  if (g_endRequested) return;
  g_endRequested = 1;
  if (g_graceSeconds > 0) alarm(unsigned(g_graceSeconds));
}

bool IsProgramEndRequested() { return g_endRequested != 0; }
