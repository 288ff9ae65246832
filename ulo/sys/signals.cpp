// Interrupt and terminate requests: SetConsoleCtrlHandler over POSIX SIGINT and SIGTERM.
#include <csignal>

#include "ulo/sys/sys.h"

namespace ulo_sys {
namespace {

volatile std::sig_atomic_t g_quit_signal = 0;

extern "C" void note_quit_signal(int signal_number) { g_quit_signal = signal_number; }

}  // namespace

bool catch_quit_signals() {
  struct sigaction action {};
  action.sa_handler = note_quit_signal;
  sigemptyset(&action.sa_mask);
  // A second signal of the same kind finds the default action again and ends the process at once.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  const bool interrupt = sigaction(SIGINT, &action, nullptr) == 0;
  const bool terminate = sigaction(SIGTERM, &action, nullptr) == 0;
  return interrupt && terminate;
}

bool quit_signalled() { return g_quit_signal != 0; }

int quit_signal() { return static_cast<int>(g_quit_signal); }

void clear_quit_signal() { g_quit_signal = 0; }

}  // namespace ulo_sys
