// What a device needs of the process while it waits for a printer or a
// spooler: whether the program has been told to end, and a sleep that a
// signal cuts short. Handed to the devices, so that they reach no globals;
// the process's own, over its signals, is signal_waits().
#pragma once

#include <poll.h>
#include <time.h>

namespace console {

class Waits {
 public:
  virtual ~Waits() = default;
  // A termination signal has arrived: the wait should end, by Shutdown.
  virtual bool termination_requested() const = 0;
  // poll(2) that fails with EINTR at once when a signal that concerns the
  // program is pending or arrives (sleep_in_poll of terminal_signals.h).
  virtual int sleep_in_poll(pollfd* fds, nfds_t count, const timespec* timeout) const = 0;
};

// The waits of this process, cut short by the signals terminal_signals.h
// catches.
const Waits& signal_waits();

}  // namespace console
