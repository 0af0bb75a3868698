// One job per report on a CUPS queue, and the spooler's answers as device
// errors. Every request may wait on the spooler: each one is given the same
// stall limit as a printer write, and a termination signal ends the wait.
#include "spooler_printer.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "console/error.h"
#include "console/shutdown.h"
#include "cp437.h"
#include "terminal_signals.h"

namespace console {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto stall_limit = std::chrono::seconds(30);
// How long libcups waits before it asks whether to go on waiting, in seconds:
// the longest a termination signal waits for an answer.
constexpr double wait_step = 0.25;
constexpr int connect_step_ms = 250;

void append_utf8(std::string& text, char32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A connection to the spooler, for one lookup or one job. Made with
// httpConnect2 on cupsServer(), as libcups' own default connection is, so
// that CUPS_SERVER (a socket path too) and client.conf are honoured; being
// ours, it can be given a timeout that looks at the termination flag.
class Session {
 public:
  explicit Session(const CupsLibrary& cups) : cups_(cups) {
    const auto give_up = Clock::now() + stall_limit;
    while (!termination_requested() && Clock::now() < give_up) {
      const auto started = Clock::now();
      http_ = cups_.httpConnect2(cups_.cupsServer(), cups_.ippPort(), nullptr, cups::af_unspec,
                                 cups_.cupsEncryption(), 1, connect_step_ms, nullptr);
      if (http_ != nullptr) break;
      // A refusal comes at once; only a connection attempt that timed out
      // is worth another.
      if (Clock::now() - started < std::chrono::milliseconds(connect_step_ms / 2)) break;
    }
    if (http_ != nullptr) cups_.httpSetTimeout(http_, wait_step, keep_waiting, &deadline_);
  }
  ~Session() {
    if (http_ != nullptr) cups_.httpClose(http_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  cups::Http* http() const { return http_; }
  // Before each request: the stall limit counts from here.
  void next_request() { deadline_ = Clock::now() + stall_limit; }
  // After a failure: when a termination signal caused it, the program ends.
  static void end_if_terminated() {
    if (termination_requested()) throw Shutdown();
  }

 private:
  static int keep_waiting(cups::Http*, void* deadline) {
    if (termination_requested()) return 0;
    return Clock::now() < *static_cast<Clock::time_point*>(deadline) ? 1 : 0;
  }

  const CupsLibrary& cups_;
  cups::Http* http_ = nullptr;
  Clock::time_point deadline_ = Clock::now() + stall_limit;
};

const char* or_null(const std::string& text) {
  return text.empty() ? nullptr : text.c_str();
}

}  // namespace

std::string spooler_document(std::string_view device_bytes, bool raw) {
  if (raw) return std::string(device_bytes);
  if (device_bytes.ends_with("\f\r\n")) device_bytes.remove_suffix(2);
  std::string text;
  text.reserve(device_bytes.size() + device_bytes.size() / 2);
  for (const char byte : device_bytes) {
    const auto code = static_cast<std::uint8_t>(byte);
    if (code < 32 || code == 127) {
      text += byte;
    } else {
      append_utf8(text, cp437_to_unicode(code));
    }
  }
  return text;
}

int spooler_error_for(int ipp_status) {
  // Authentication given up, a certificate refused, an upgrade required.
  if (ipp_status >= cups::ipp_cups_authentication_canceled) return error::device_io_error;
  if (ipp_status == cups::ipp_operation_not_supported ||
      ipp_status == cups::ipp_version_not_supported)
    return error::device_io_error;
  // A client error is the spooler refusing this request, except for the
  // queue that is not there (any more) or did not answer in time: a
  // printer that is not ready.
  const bool client_error =
      ipp_status >= cups::ipp_bad_request && ipp_status < cups::ipp_internal_error;
  if (client_error && ipp_status != cups::ipp_timeout && ipp_status != cups::ipp_not_found &&
      ipp_status != cups::ipp_gone)
    return error::device_io_error;
  return error::device_timeout;
}

SpoolerPrinter::SpoolerPrinter(const CupsLibrary& cups,
                               std::string queue,
                               std::string instance,
                               bool raw,
                               std::string title)
    : cups_(cups),
      wanted_queue_(std::move(queue)),
      wanted_instance_(std::move(instance)),
      raw_(raw),
      title_(std::move(title)) {}

bool SpoolerPrinter::find_queue() {
  Session session(cups_);
  if (session.http() == nullptr) {
    Session::end_if_terminated();
    return false;
  }
  session.next_request();
  // Looked up by name before any job: a job for a queue that does not exist
  // sends libcups off to look for network printers, and comes back as an
  // internal error.
  cups::Dest* dest =
      cups_.cupsGetNamedDest(session.http(), or_null(wanted_queue_), or_null(wanted_instance_));
  if (dest == nullptr) {
    Session::end_if_terminated();
    return false;
  }
  queue_ = dest->name;
  instance_ = dest->instance != nullptr ? dest->instance : "";
  cups_.cupsFreeDests(1, dest);
  return true;
}

void SpoolerPrinter::open() {
  if (open_) return;
  if (!find_queue()) throw Error(error::device_unavailable);
  job_.clear();
  open_ = true;
}

void SpoolerPrinter::write(std::string_view bytes, std::size_t& sent) {
  job_ += bytes;
  sent = bytes.size();
}

void SpoolerPrinter::finish() {
  if (!open_ || job_.empty()) return;
  submit();
  job_.clear();
}

void SpoolerPrinter::close() {
  job_.clear();
  open_ = false;
}

void SpoolerPrinter::submit() {
  Session session(cups_);
  cups::Http* const http = session.http();
  const auto not_ready = [] {
    Session::end_if_terminated();
    return Error(error::device_timeout);
  };
  if (http == nullptr) throw not_ready();

  session.next_request();
  const std::unique_ptr<cups::Dest, std::function<void(cups::Dest*)>> dest(
      cups_.cupsGetNamedDest(http, queue_.c_str(), or_null(instance_)),
      [this](cups::Dest* d) { cups_.cupsFreeDests(1, d); });
  if (!dest) throw not_ready();
  session.next_request();
  const std::unique_ptr<cups::DestInfo, std::function<void(cups::DestInfo*)>> info(
      cups_.cupsCopyDestInfo(http, dest.get()),
      [this](cups::DestInfo* i) { cups_.cupsFreeDestInfo(i); });
  if (!info) throw not_ready();

  // 12 characters an inch fit the 80 columns inside the page's margins; at
  // the spooler's 10 a line wraps at 72.
  cups::Option* options = nullptr;
  const int option_count = raw_ ? 0 : cups_.cupsAddOption("cpi", "12", 0, &options);
  int job_id = 0;
  session.next_request();
  const int created = cups_.cupsCreateDestJob(http, dest.get(), info.get(), &job_id, title_.c_str(),
                                              option_count, options);
  cups_.cupsFreeOptions(option_count, options);
  if (created > cups::ipp_ok_conflicting) {
    Session::end_if_terminated();
    throw Error(spooler_error_for(created));
  }

  const std::string document = spooler_document(job_, raw_);
  session.next_request();
  // libcups buffers the data: a spooler that went away may show only at a
  // later write, and the finish may then still report success. The flag is
  // what counts.
  bool failed = cups_.cupsStartDestDocument(http, dest.get(), info.get(), job_id, title_.c_str(),
                                            raw_ ? cups::format_raw : cups::format_text, 0, nullptr,
                                            1) != cups::http_continue;
  if (!failed) {
    session.next_request();
    failed =
        cups_.cupsWriteRequestData(http, document.data(), document.size()) != cups::http_continue;
  }
  session.next_request();
  const int finished = cups_.cupsFinishDestDocument(http, dest.get(), info.get());
  if (!failed && finished <= cups::ipp_ok_conflicting) return;

  // The retry sends the whole report again as a new job: this one must not
  // print what part of it the spooler got.
  session.next_request();
  cups_.cupsCancelDestJob(http, dest.get(), job_id);
  Session::end_if_terminated();
  throw Error(finished > cups::ipp_ok_conflicting ? spooler_error_for(finished)
                                                  : error::device_timeout);
}

}  // namespace console
