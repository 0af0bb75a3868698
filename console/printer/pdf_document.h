// The reports of one run as one PDF file: fed the bytes a printer path gets
// (code page 437, CR LF line ends, form feeds), it lays them out as printed
// pages, 12 characters and 6 lines an inch in DejaVu Sans Mono on the user's
// paper (on paper too narrow for 80 such columns, the whole page reduced to
// fit), and at each report's finish writes the whole document anew and
// renames it over the file (LPT1=pdf:PATH). Not the plain-text file of the
// run (TextFilePrinter).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/printer_device.h"

namespace console {

struct PaperLibrary;
class PdfRenderer;

// A sheet of paper, in points (1/72 inch).
struct PaperSize {
  double width = 0;
  double height = 0;
};

inline constexpr PaperSize paper_a4{595.276, 841.89};

// The paper libpaper names (PAPERSIZE, the file PAPERCONF names, else
// /etc/papersize); A4 when none of them names a paper libpaper knows, and
// without libpaper.
PaperSize system_paper_size(const PaperLibrary* paper);

// Where the text stands on a page and how large it is, in points from the
// page's top left corner.
struct PdfPageLayout {
  double column_width = 6;  // 12 characters an inch
  double line_height = 12;  // 6 lines an inch, always two columns
  double left = 0;          // before column 1
  double top = 0;           // above line 1
  int lines = 0;            // lines a page holds
};

// The 80 columns centred across the page; half an inch above and below.
// Paper narrower than the 80 columns and a half-inch margin on either side
// gets that whole page reduced to its width: columns, lines and margins
// shrink together, so the page keeps its proportions.
PdfPageLayout pdf_page_layout(PaperSize paper);

// The shared objects to load; a test names one that is not there.
struct PdfLibraryNames {
  const char* cairo = "libcairo.so.2";
  const char* paper = "libpaper.so.1";
};

// Errors are console::Error with the device numbers that the printing
// programs recover from: 24 the folder is not there, 25 the folder or the
// file may not be written or the library is missing or unusable, 27 the disk
// is full. A 25 that no retry mends (what stands at the path is no file,
// cairo or the font is missing) carries its reason. SIGXFSZ must be ignored,
// as the program's start does, so that a file-size limit is an error number.
class PdfDocument final : public PrinterDevice {
 public:
  // path: the file to write; title: the document's title, the program's name.
  PdfDocument(std::string path, std::string title, PdfLibraryNames libraries = {});
  ~PdfDocument() override;
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Starts a report. The first open loads cairo and libpaper and reads the
  // paper size. Errors 24 and 25; the file is not touched.
  void open() override;
  // Keeps the bytes for the report. Never fails.
  void write(std::string_view bytes);
  void write(std::string_view bytes, std::size_t& sent) override {
    write(bytes);
    sent = bytes.size();
  }
  // Ends the report: writes every finished report and this one to a new file in the same
  // folder and renames it over path: a file that was there before the run is
  // replaced at the first finish. Errors 24, 25 and 27; after a failure the
  // file holds what it held before, no other file is left behind, the report
  // is still held and finish may be tried again.
  void finish() override;
  // Drops what the report holds that was not finished. Never fails.
  void close() override;
  bool is_open() const override { return open_; }
  // The reports that the file holds.
  int reports() const { return static_cast<int>(reports_.size()); }

 private:
  std::string path_;
  std::string title_;
  PdfLibraryNames libraries_;
  std::unique_ptr<PdfRenderer> renderer_;
  std::vector<std::string> reports_;  // finished, in the file
  std::string report_;                // the one being printed
  bool open_ = false;
};

}  // namespace console
