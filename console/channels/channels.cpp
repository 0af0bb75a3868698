// Opening, selecting and closing channels, and sending printer statements.
#include "console/channels.h"

#include <algorithm>
#include <utility>

#include "console/error.h"

namespace console {

Channels::Channels(Screen& screen, std::function<void()> show_screen)
    : screen_(screen), show_screen_(std::move(show_screen)) {}

void Channels::attach_printer(PrinterDevice& device) {
  printer_.emplace(device);
}

PrintTarget& Channels::output() {
  if (selected_ == Device::printer) return *printer_;
  return screen_;
}

void Channels::open(Amount channel, std::string_view device) {
  const int number = to_whole(channel);
  if (number < 1 || number > 255) throw Error(error::bad_file_name_or_number);
  if (channels_.contains(number)) throw Error(error::file_already_open);
  if (device == "SCRN:") {
    channels_.emplace(number, Device::screen);
    return;
  }
  if (device != "LPT1:" || !printer_) throw Error(error::device_unavailable);
  // Opening may wait on the printer: what the user sees meanwhile is the
  // screen as it stands now.
  show_screen_();
  printer_->open();
  channels_.emplace(number, Device::printer);
}

void Channels::select(Amount channel) {
  send_printer_statement();
  const int number = to_whole(channel);
  const auto open = channels_.find(number);
  if (open == channels_.end()) throw Error(error::bad_file_name_or_number);
  selected_ = open->second;
}

void Channels::end_statement() {
  selected_.reset();
  send_printer_statement();
}

void Channels::after_item(PrintEnding ending) {
  if (ending == PrintEnding::new_line) end_statement();
}

void Channels::deselect() {
  selected_.reset();
}

void Channels::send_printer_statement() {
  if (!printer_ || !printer_->statement_pending()) return;
  // A printer write may wait for a slow or stuck printer; the screen is
  // shown first, so the user sees the printing notice rather than the step
  // before it.
  show_screen_();
  printer_->send_statement();
}

void Channels::close(Amount channel) {
  const auto open = channels_.find(to_whole(channel));
  if (open == channels_.end()) return;
  const bool last_on_printer =
      open->second == Device::printer &&
      std::count_if(channels_.begin(), channels_.end(),
                    [](const auto& entry) { return entry.second == Device::printer; }) == 1;
  if (last_on_printer) {
    send_printer_statement();
    show_screen_();
    // A spooler gets the report here; when that fails, the channel stays
    // open with the whole report, for the close to be run again.
    printer_->finish_and_close();
  }
  channels_.erase(open);
}

void Channels::close_all() {
  selected_.reset();
  const bool printer_open = std::any_of(channels_.begin(), channels_.end(), [](const auto& entry) {
    return entry.second == Device::printer;
  });
  channels_.clear();
  if (printer_open) printer_->close();
}

}  // namespace console
