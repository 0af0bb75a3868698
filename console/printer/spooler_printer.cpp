// One job per report on a CUPS queue, and the spooler's answers as device
// errors. Every request may wait on the spooler: each runs on a connection
// of our own, whose waits end after the stall limit without progress (the
// same as a printer write's) or at once on a termination signal.
#include "spooler_printer.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "console/error.h"
#include "console/shutdown.h"
#include "text/cp437.h"

namespace console {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto stall_limit = std::chrono::seconds(30);
// How long libcups waits without data before it asks whether to go on
// waiting: the longest a termination signal waits for an answer.
constexpr auto wait_step = std::chrono::milliseconds(250);
constexpr auto connect_step = std::chrono::milliseconds(250);

// A connection to the spooler, for one lookup or one job. Made with
// httpConnect2 on cupsServer(), as libcups' own default connection is, so
// that CUPS_SERVER (a socket path too) and client.conf are honoured; being
// ours, its waits can be given a limit and the termination flag.
class Session {
 public:
  Session(const CupsLibrary& cups, const Waits& waits) : cups_(cups), waits_(waits) {
    wait_.waits = &waits;
    const auto give_up = Clock::now() + stall_limit;
    while (!waits_.termination_requested() && Clock::now() < give_up) {
      const auto started = Clock::now();
      http_ = cups_.httpConnect2(cups_.cupsServer(), cups_.ippPort(), nullptr, cups::af_unspec,
                                 cups_.cupsEncryption(), 1, static_cast<int>(connect_step.count()),
                                 nullptr);
      if (http_ != nullptr) break;
      // A missing socket or a refusal comes at once: there is no spooler.
      // Only an attempt that timed out is worth another.
      if (Clock::now() - started < connect_step / 2) {
        refused_ = true;
        break;
      }
    }
    if (http_ != nullptr)
      cups_.httpSetTimeout(http_, std::chrono::duration<double>(wait_step).count(), keep_waiting,
                           &wait_);
  }
  ~Session() {
    if (http_ != nullptr) cups_.httpClose(http_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  cups::Http* http() const { return http_; }
  // Whether the spooler was not there at all, rather than not answering.
  bool refused() const { return refused_; }
  // Whether the spooler answered the last request, whatever it said.
  bool answered() const { return !wait_.gave_up && cups_.httpGetStatus(http_) == cups::http_ok; }
  // Before each request: the stall limit counts from here.
  void next_request() {
    wait_.last_asked = wait_.silent_since = Clock::now();
    wait_.gave_up = false;
  }
  // After a failure: when a termination signal caused it, the program ends.
  void end_if_terminated() const {
    if (waits_.termination_requested()) throw Shutdown();
  }

 private:
  struct Silence {
    const Waits* waits = nullptr;
    Clock::time_point silent_since = Clock::now();
    Clock::time_point last_asked = silent_since;
    bool gave_up = false;
  };

  // libcups asks after each wait_step without data. A longer gap since it
  // last asked means that data came in between: the silence starts anew.
  static int keep_waiting(cups::Http*, void* data) {
    auto& silence = *static_cast<Silence*>(data);
    if (silence.waits->termination_requested()) return 0;
    const auto now = Clock::now();
    if (now - silence.last_asked > 2 * wait_step) silence.silent_since = now - wait_step;
    silence.last_asked = now;
    silence.gave_up = now - silence.silent_since >= stall_limit;
    return silence.gave_up ? 0 : 1;
  }

  const CupsLibrary& cups_;
  const Waits& waits_;
  cups::Http* http_ = nullptr;
  bool refused_ = false;
  Silence wait_;
};

using DestPointer = std::unique_ptr<cups::Dest, std::function<void(cups::Dest*)>>;

// LPDEST set for as long as it lives, and then put back as it was.
class LpdestNaming {
 public:
  explicit LpdestNaming(const std::string& destination) {
    if (const char* value = std::getenv("LPDEST")) saved_ = value;
    setenv("LPDEST", destination.c_str(), 1);
  }
  ~LpdestNaming() {
    if (saved_) {
      setenv("LPDEST", saved_->c_str(), 1);
    } else {
      unsetenv("LPDEST");
    }
  }
  LpdestNaming(const LpdestNaming&) = delete;
  LpdestNaming& operator=(const LpdestNaming&) = delete;

 private:
  std::optional<std::string> saved_;
};

// The queue as the spooler has it, with the options the user saved for it
// (lpoptions), or null. An empty name is the user's default queue. libcups
// asks the connection it is given for a named queue and, when that fails,
// asks again on connections of its own that no limit of ours reaches (a
// silent spooler holds each for a minute); the default it asks for on the
// given connection alone, named by LPDEST. So a named queue is asked for as
// the default, with LPDEST naming it for that one call.
DestPointer look_up(const CupsLibrary& cups,
                    Session& session,
                    const std::string& queue,
                    const std::string& instance) {
  std::optional<LpdestNaming> naming;
  if (!queue.empty()) naming.emplace(instance.empty() ? queue : queue + "/" + instance);
  session.next_request();
  return DestPointer(cups.cupsGetNamedDest(session.http(), nullptr, nullptr),
                     [&cups](cups::Dest* dest) { cups.cupsFreeDests(1, dest); });
}

// Why a look-up found nothing: the spooler's answer, or none. (For a
// default that is not there libcups reports not-found whatever the cause,
// a timeout included, so the connection tells whether there was an answer.)
QueueLookup failed_lookup(const CupsLibrary& cups, const Session& session) {
  session.end_if_terminated();
  if (!session.answered()) return QueueLookup::silent;
  return cups.cupsLastError() == cups::ipp_not_found ? QueueLookup::missing : QueueLookup::silent;
}

// A job's options, freed with it.
class JobOptions {
 public:
  explicit JobOptions(const CupsLibrary& cups) : cups_(cups) {}
  ~JobOptions() { cups_.cupsFreeOptions(count_, options_); }
  JobOptions(const JobOptions&) = delete;
  JobOptions& operator=(const JobOptions&) = delete;

  void add(const char* name, const char* value) {
    count_ = cups_.cupsAddOption(name, value, count_, &options_);
  }
  bool has(const char* name) const {
    return cups_.cupsGetOption(name, count_, options_) != nullptr;
  }
  int count() const { return count_; }
  cups::Option* options() const { return options_; }

 private:
  const CupsLibrary& cups_;
  int count_ = 0;
  cups::Option* options_ = nullptr;
};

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

SpoolerPrinter::SpoolerPrinter(const Waits& waits,
                               const CupsLibrary& cups,
                               std::string queue,
                               std::string instance,
                               bool raw,
                               std::string title)
    : waits_(waits),
      cups_(cups),
      wanted_queue_(std::move(queue)),
      wanted_instance_(std::move(instance)),
      raw_(raw),
      title_(std::move(title)) {}

QueueLookup SpoolerPrinter::open_queue() {
  if (open_) return QueueLookup::found;
  Session session(cups_, waits_);
  if (session.http() == nullptr) {
    session.end_if_terminated();
    return session.refused() ? QueueLookup::unreachable : QueueLookup::silent;
  }
  // Looked up by name before any job: a job for a queue that does not exist
  // sends libcups off to look for network printers, and comes back as an
  // internal error.
  const DestPointer dest = look_up(cups_, session, wanted_queue_, wanted_instance_);
  if (!dest) return failed_lookup(cups_, session);
  queue_ = dest->name;
  instance_ = dest->instance != nullptr ? dest->instance : "";
  job_.clear();
  open_ = true;
  return QueueLookup::found;
}

void SpoolerPrinter::open() {
  switch (open_queue()) {
    case QueueLookup::found:
      return;
    case QueueLookup::missing:
      throw Error(error::device_unavailable);
    case QueueLookup::unreachable:
    case QueueLookup::silent:
      throw Error(error::device_timeout);
  }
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
  Session session(cups_, waits_);
  cups::Http* const http = session.http();
  const auto not_ready = [&session] {
    session.end_if_terminated();
    return Error(error::device_timeout);
  };
  if (http == nullptr) throw not_ready();

  const DestPointer dest = look_up(cups_, session, queue_, instance_);
  if (!dest) throw not_ready();
  session.next_request();
  const std::unique_ptr<cups::DestInfo, std::function<void(cups::DestInfo*)>> info(
      cups_.cupsCopyDestInfo(http, dest.get()),
      [this](cups::DestInfo* i) { cups_.cupsFreeDestInfo(i); });
  if (!info) throw not_ready();

  // The options the user saved for the queue go with the job, as lp sends
  // them. Text goes at 12 characters an inch unless the user saved a pitch:
  // at the spooler's 10 a line wraps at 72 and the 80 columns do not fit.
  JobOptions options(cups_);
  for (int i = 0; i < dest->num_options; ++i)
    options.add(dest->options[i].name, dest->options[i].value);
  if (!raw_ && !options.has("cpi")) options.add("cpi", "12");
  int job_id = 0;
  session.next_request();
  const int created = cups_.cupsCreateDestJob(http, dest.get(), info.get(), &job_id, title_.c_str(),
                                              options.count(), options.options());
  if (created > cups::ipp_ok_conflicting) {
    session.end_if_terminated();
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
  session.end_if_terminated();
  throw Error(finished > cups::ipp_ok_conflicting ? spooler_error_for(finished)
                                                  : error::device_timeout);
}

}  // namespace console
