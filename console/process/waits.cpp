// The process's own waits: the signal flags and the sleep that cannot miss
// them.
#include "waits.h"

#include "terminal_signals.h"

namespace console {
namespace {

class SignalWaits final : public Waits {
 public:
  bool termination_requested() const override { return console::termination_requested(); }
  int sleep_in_poll(pollfd* fds, nfds_t count, const timespec* timeout) const override {
    return console::sleep_in_poll(fds, count, timeout);
  }
};

}  // namespace

const Waits& signal_waits() {
  static const SignalWaits waits;
  return waits;
}

}  // namespace console
