// The printer as a queue of the CUPS spooler: the report's bytes are kept
// from the open and handed over as one job when the report is finished, so
// the spooler never gets half a report. Every request goes over a connection
// of its own whose waits end after the stall limit without progress, or at
// once on a termination signal. Not for printer devices or files
// (LinePrinterDevice) and not for choosing between the two (SystemPrinter).
#pragma once

#include <string>
#include <string_view>

#include "console/printer_device.h"
#include "cups_library.h"
#include "process/waits.h"

namespace console {

// The document the spooler gets for the device bytes of a report. As text:
// code page 437 in UTF-8, control codes kept, and without the line end after
// a final form feed (a text filter makes a blank page of it). Raw: unchanged.
std::string spooler_document(std::string_view device_bytes, bool raw);

// The device error for a spooler's refusal (an IPP status): 57 for a request
// it will never take (forbidden, unsupported), else 24.
int spooler_error_for(int ipp_status);

// What asking the spooler for a queue found.
enum class QueueLookup {
  found,
  missing,      // the spooler answered that there is no such queue
  unreachable,  // no spooler to connect to: no socket, refused
  silent,       // the spooler did not answer within the stall limit
};

class SpoolerPrinter final : public PrinterDevice {
 public:
  // An empty queue is the spooler's default; title names the job. waits:
  // how a wait learns of a termination.
  SpoolerPrinter(const Waits& waits,
                 const CupsLibrary& cups,
                 std::string queue,
                 std::string instance,
                 bool raw,
                 std::string title);

  // Looks the queue up (the default one when none is named) and, when the
  // spooler has it, opens: the report's bytes are kept from here.
  QueueLookup open_queue();

  // Error 68 when there is no such queue, 24 when the spooler cannot be
  // reached or does not answer.
  void open() override;
  // Never fails: the bytes are kept for the job.
  void write(std::string_view bytes, std::size_t& sent) override;
  // Sends the job, with the options the user saved for the queue (as lp
  // does). Error 24 when the spooler does not take it now (the queue rejects
  // jobs, the spooler went away, a stall); 57 when it refuses it.
  void finish() override;
  void close() override;
  bool is_open() const override { return open_; }

 private:
  void submit();

  const Waits& waits_;
  const CupsLibrary& cups_;
  std::string wanted_queue_;  // as LPT1 names it
  std::string wanted_instance_;
  std::string queue_;  // as the spooler found it
  std::string instance_;
  bool raw_;
  std::string title_;
  std::string job_;
  bool open_ = false;
};

}  // namespace console
