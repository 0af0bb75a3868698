// The output channels 1-255 and the devices they open on: "LPT1:", the
// printer attached, and "SCRN:", the screen. It knows which channel the print
// items go to and sends a printer statement's bytes when the statement ends.
// It holds no trap: its errors (52, 55, 68 and the printer's device errors)
// go to whoever runs the statement. Inside the library only: a program opens
// and selects channels through the Console.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string_view>

#include "console/amount.h"
#include "console/print_items.h"
#include "console/printer.h"
#include "console/printer_device.h"
#include "console/screen.h"

namespace console {

class Channels {
 public:
  // show_screen presents the screen as it stands. Anything that may wait on
  // the printer (opening it, a write, handing a spooler its job) calls it
  // first, so the user sees the printing notice rather than the step before.
  Channels(Screen& screen, std::function<void()> show_screen);

  void attach_printer(PrinterDevice& device);
  // Errors 52 (a number outside 1-255), 55 (already open) and 68 (no such
  // device, or no printer attached for "LPT1:").
  void open(Amount channel, std::string_view device);
  // Sends what a statement still holds, then selects. Error 52 if not open.
  void select(Amount channel);
  // Print items go to the screen again, and a printer statement's bytes go
  // out in one write. Device errors 24, 25, 27 and 57.
  void end_statement();
  // After an item that ended its line, a statement on a channel is over.
  void after_item(PrintEnding ending);
  // Print items go to the screen again; nothing is sent.
  void deselect();
  // A channel that is not open is passed over. Closing the printer's last
  // channel hands a spooler its job: device errors 24 and 57, after which
  // the channel is still open.
  void close(Amount channel);
  // Every channel closed at once, without sending what a spooler holds.
  void close_all();

  // Where print items go now: the selected channel's device, else the screen.
  PrintTarget& output();

 private:
  enum class Device { printer, screen };

  void send_printer_statement();

  Screen& screen_;
  std::function<void()> show_screen_;
  std::optional<Printer> printer_;
  std::map<int, Device> channels_;
  std::optional<Device> selected_;
};

}  // namespace console
