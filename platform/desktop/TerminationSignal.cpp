/*
 * Keeps the number of the latest caught or simulated signal in one volatile sig_atomic_t, a type
 * that a handler may write while the interrupted code polls it.
 */
#include "TerminationSignal.h"

#include <signal.h>

#include <initializer_list>

namespace {
volatile sig_atomic_t receivedSignal = 0;

void note(int signal) { receivedSignal = signal; }
}  // namespace

void TerminationSignal::install() {
  struct sigaction action = {};
  action.sa_handler = note;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

int TerminationSignal::received() { return receivedSignal; }

void TerminationSignal::simulate(int signal) { receivedSignal = signal; }
