// Keys are read with read(2) into the key decoder, and every wait sleeps in
// ppoll through sleep_in_poll, so that a signal is never missed and an idle
// program uses no CPU.
#include "input_reader.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <span>

#include "console/shutdown.h"
#include "process/terminal_signals.h"

namespace console {
namespace {

using Clock = KeyDecoder::Clock;

// Reads one poll may make before it gives up on bytes it cannot use and says
// "nothing yet" (remembering that more may be waiting).
constexpr int reads_per_poll = 64;
constexpr std::size_t read_size = 256;

timespec timespec_of(std::chrono::nanoseconds left) {
  left = std::max(left, std::chrono::nanoseconds(0));
  return timespec{static_cast<time_t>(left.count() / 1'000'000'000),
                  static_cast<long>(left.count() % 1'000'000'000)};
}

}  // namespace

InputReader::InputReader(const KeyDecoderSetup& setup, KeySource source)
    : decoder_(setup), source_(source) {}

std::optional<Key> InputReader::poll(bool& refused) {
  const auto next_key = [&]() -> std::optional<Key> {
    while (const std::optional<Decoded> decoded = decoder_.next()) {
      if (!decoded->refused) return decoded->key;
      refused = true;
    }
    return std::nullopt;
  };
  std::optional<Key> key = next_key();
  for (int reads = 0; !key; ++reads) {
    if (reads == reads_per_poll) {
      more_waiting_ = true;
      break;
    }
    if (!read_input()) {
      // Nothing was there to read: an Esc whose delay is over is a key now.
      more_waiting_ = false;
      decoder_.idle(Clock::now());
      key = next_key();
      if (!key && input_ended_) throw Shutdown();
      break;
    }
    key = next_key();
  }
  return key;
}

bool InputReader::drop_decoded() {
  bool refused = false;
  while (const std::optional<Decoded> decoded = decoder_.next()) refused |= decoded->refused;
  return refused;
}

// Hands what the terminal has sent to the decoder, without waiting; false
// when nothing came. The end of a pipe or a file, or a terminal gone away,
// ends the input: what is decoded still comes out, then the program ends.
bool InputReader::read_input() {
  if (input_ended_) return false;
  pollfd input{source_.descriptor, POLLIN, 0};
  if (::poll(&input, 1, 0) <= 0) return false;  // nothing there, or a signal (seen next time)
  if ((input.revents & POLLNVAL) != 0) throw Shutdown();
  std::array<std::uint8_t, read_size> bytes{};
  const ssize_t count = ::read(source_.descriptor, bytes.data(), bytes.size());
  if (count > 0) {
    decoder_.feed(std::span(bytes.data(), static_cast<std::size_t>(count)), Clock::now());
    return true;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  input_ended_ = true;
  decoder_.finish();
  return true;
}

void InputReader::wait() {
  if (more_waiting_ || decoder_.has_output()) return;
  // An unfinished sequence is taken as it stands when its delay is over.
  const std::optional<Clock::time_point> deadline = decoder_.deadline();
  timespec timeout{};
  if (deadline) timeout = timespec_of(*deadline - Clock::now());
  pollfd input{source_.descriptor, POLLIN, 0};
  if (sleep_in_poll(&input, 1, deadline ? &timeout : nullptr) < 0 && errno != EINTR)
    throw Shutdown();
}

bool InputReader::sleep_until(Clock::time_point until) {
  const auto left = until - Clock::now();
  if (left <= Clock::duration::zero()) return false;
  const timespec timeout = timespec_of(left);
  // Keys stay unread; only a terminal's hang-up (reported even for no
  // events) ends the sleep early. A pipe's end waits until its keys are read.
  pollfd input{source_.descriptor, 0, 0};
  const nfds_t watched = source_.terminal ? 1 : 0;
  if (sleep_in_poll(&input, watched, &timeout) > 0 &&
      (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
    throw Shutdown();
  return true;
}

// A plain poll, not sleep_in_poll: a resize or a continue that comes
// meanwhile is the backend's to act on once this short wait is over, and
// would make sleep_in_poll return at once, again and again.
void InputReader::await_answers(Clock::time_point until) {
  while (!decoder_.answers().device_attributes && !termination_requested()) {
    if (read_input()) continue;
    if (input_ended_) return;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) return;
    pollfd input{source_.descriptor, POLLIN, 0};
    ::poll(&input, 1, static_cast<int>(left.count()));
  }
}

void InputReader::discard() {
  if (source_.terminal) tcflush(source_.descriptor, TCIFLUSH);
  decoder_.reset();
  more_waiting_ = false;
}

}  // namespace console
