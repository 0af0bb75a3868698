// Laying out the printer's bytes as pages, drawing them with cairo, and
// replacing the file whole. Coordinates are points from the top left corner
// of the page; lines and columns count from 0 here.
#include "pdf_document.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

#include "console/error.h"
#include "files/whole_file.h"
#include "pdf_libraries.h"
#include "text/cp437.h"

namespace console {
namespace {

constexpr const char* font_family = "DejaVu Sans Mono";
// An advance of about 6 points: 12 characters an inch. The size drawn is
// made to fit the page's columns exactly.
constexpr double font_size = 10;
constexpr int columns = 80;
constexpr double margin = 36;  // half an inch

// One character put on paper: its column and its code.
struct Mark {
  int column;
  std::uint8_t code;
};

struct Page {
  explicit Page(int line_count) : lines(static_cast<std::size_t>(line_count)) {}
  std::vector<std::vector<Mark>> lines;
  bool inked = false;
};

// Codes that put no ink on paper.
bool is_blank(std::uint8_t code) {
  return code == ' ' || code == 255;
}

// The pages a printer makes of one report. CR goes back to column 0 and a
// backspace one column, so what follows prints over what stands there; a line
// feed goes down a line and on to the next page after the last; a form feed
// starts a new page, and the line end right after it ends the form feed's own
// line instead of moving down the new page. Other control codes print their
// code page 437 glyph. A page without ink is left out: the final form feed
// makes no blank page, and neither does one that follows a full page.
std::vector<Page> printed_pages(std::string_view report, int lines_per_page) {
  std::vector<Page> pages;
  Page page(lines_per_page);
  int line = 0;
  int column = 0;
  bool after_form_feed = false;
  const auto end_page = [&] {
    if (page.inked) pages.push_back(std::move(page));
    page = Page(lines_per_page);
    line = 0;
  };
  for (const char byte : report) {
    const auto code = static_cast<std::uint8_t>(byte);
    switch (code) {
      case 0:
        continue;
      case '\r':
        column = 0;
        continue;
      case '\n':
        if (std::exchange(after_form_feed, false)) continue;
        if (++line == lines_per_page) end_page();
        continue;
      case '\f':
        end_page();
        after_form_feed = true;
        continue;
      case '\b':
        after_form_feed = false;
        column = std::max(column - 1, 0);
        continue;
      default:
        break;
    }
    after_form_feed = false;
    // Blanks are drawn too: a reader of the PDF takes the spacing of the
    // text from them.
    page.lines[static_cast<std::size_t>(line)].push_back({column, code});
    page.inked = page.inked || !is_blank(code);
    ++column;
  }
  end_page();
  return pages;
}

// What cairo writes, gathered in memory: the file is written only once the
// document is complete.
struct Sink {
  std::string bytes;
  bool out_of_memory = false;
};

int append_to_sink(void* closure, const unsigned char* data, unsigned int length) {
  auto& sink = *static_cast<Sink*>(closure);
  // No exception may pass through cairo's C frames.
  try {
    sink.bytes.append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    sink.out_of_memory = true;
    return cairo::status_write_error;
  }
  return cairo::status_success;
}

// A PDF surface and its drawing context, with the font of the report.
class Drawing {
 public:
  Drawing(const CairoLibrary& cairo, PaperSize paper, Sink* sink, double size)
      : cairo_(cairo),
        surface_(cairo.cairo_pdf_surface_create_for_stream(sink ? append_to_sink : nullptr,
                                                           sink,
                                                           paper.width,
                                                           paper.height)),
        context_(cairo.cairo_create(surface_)) {
    cairo.cairo_select_font_face(context_, font_family, cairo::font_slant_normal,
                                 cairo::font_weight_normal);
    cairo.cairo_set_font_size(context_, size);
  }
  ~Drawing() {
    if (context_ != nullptr) cairo_.cairo_destroy(context_);
    cairo_.cairo_surface_destroy(surface_);
  }
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  cairo::Surface* surface() const { return surface_; }
  cairo::Context* context() const { return context_; }
  bool ok() const { return cairo_.cairo_status(context_) == cairo::status_success; }
  // Writes the rest of the document; false when cairo failed at any point.
  bool finish() {
    const bool drawn = ok();
    cairo_.cairo_destroy(context_);
    context_ = nullptr;
    cairo_.cairo_surface_finish(surface_);
    return drawn && cairo_.cairo_surface_status(surface_) == cairo::status_success;
  }

 private:
  const CairoLibrary& cairo_;
  cairo::Surface* surface_;
  cairo::Context* context_;
};

}  // namespace

PaperSize system_paper_size(const PaperLibrary* paper) {
  if (paper == nullptr) return paper_a4;
  PaperSize size = paper_a4;
  paper->paperinit();
  if (char* name = paper->systempapername()) {
    if (const paper::Paper* info = paper->paperinfo(name))
      size = {paper->paperpswidth(info), paper->paperpsheight(info)};
    std::free(name);
  }
  paper->paperdone();
  return size;
}

PdfPageLayout pdf_page_layout(PaperSize paper) {
  PdfPageLayout layout;
  // The margins shrink with the text rather than stay half an inch: on the
  // smallest papers fixed margins would leave the text almost no room.
  const double full_width = columns * layout.column_width + 2 * margin;
  const double scale = std::min(1.0, paper.width / full_width);
  layout.column_width *= scale;
  layout.line_height *= scale;
  layout.left = (paper.width - columns * layout.column_width) / 2;
  layout.top = margin * scale;
  layout.lines = std::max(
      1, static_cast<int>(std::floor((paper.height - 2 * layout.top) / layout.line_height)));
  return layout;
}

// cairo, the paper and the font's glyph for each code, found at the first
// open and kept for the run.
class PdfRenderer {
 public:
  // Error 25 unless cairo loads and its font has a glyph for every code page
  // 437 character: a font that lacks one would print a missing-glyph box.
  static std::unique_ptr<PdfRenderer> load(const PdfLibraryNames& libraries);

  // The PDF of the reports, each from a new page. Error 25 when cairo fails.
  std::string render(const std::vector<std::string_view>& reports, const std::string& title) const;

 private:
  void draw_page(const Page& page, cairo::Context* context) const;

  std::unique_ptr<CairoLibrary> cairo_;
  PaperSize paper_;
  PdfPageLayout layout_;
  double font_size_ = font_size;
  double ascent_ = 0;
  std::array<unsigned long, 256> glyphs_{};
};

std::unique_ptr<PdfRenderer> PdfRenderer::load(const PdfLibraryNames& libraries) {
  auto renderer = std::make_unique<PdfRenderer>();
  renderer->cairo_ = CairoLibrary::load(libraries.cairo);
  if (!renderer->cairo_)
    throw Error(error::device_fault,
                "PDF needs cairo, and " + std::string(libraries.cairo) + " could not be loaded");
  renderer->paper_ = system_paper_size(PaperLibrary::load(libraries.paper).get());
  renderer->layout_ = pdf_page_layout(renderer->paper_);

  const CairoLibrary& cairo = *renderer->cairo_;
  Drawing probe(cairo, renderer->paper_, nullptr, font_size);
  cairo::FontExtents extents{};
  cairo.cairo_font_extents(probe.context(), &extents);
  // The font's own advance made exactly one column: a reader of the PDF then
  // finds every glyph where the font's widths put it.
  if (extents.max_x_advance > 0)
    renderer->font_size_ = font_size * renderer->layout_.column_width / extents.max_x_advance;
  renderer->ascent_ = extents.ascent * renderer->font_size_ / font_size;
  std::string text;
  for (int code = 1; code < 256; ++code)
    append_utf8(text, cp437_to_unicode(static_cast<std::uint8_t>(code)));
  cairo::Glyph* glyphs = nullptr;
  int count = 0;
  const int status = cairo.cairo_scaled_font_text_to_glyphs(
      cairo.cairo_get_scaled_font(probe.context()), 0, 0, text.data(),
      static_cast<int>(text.size()), &glyphs, &count, nullptr, nullptr, nullptr);
  const bool laid_out = probe.ok() && status == cairo::status_success;
  bool complete = laid_out && count == 255;
  for (int i = 0; complete && i < count; ++i) {
    // Glyph 0 is the font's missing-glyph box.
    complete = glyphs[i].index != 0;
    renderer->glyphs_[static_cast<std::size_t>(i + 1)] = glyphs[i].index;
  }
  cairo.cairo_glyph_free(glyphs);
  if (!laid_out) throw Error(error::device_fault);
  // fontconfig puts another font in place of a missing one, which may lack
  // the frame lines or the accented letters.
  if (!complete)
    throw Error(error::device_fault,
                "no font with every code page 437 glyph: install " + std::string(font_family));
  return renderer;
}

std::string PdfRenderer::render(const std::vector<std::string_view>& reports,
                                const std::string& title) const {
  Sink sink;
  Drawing drawing(*cairo_, paper_, &sink, font_size_);
  cairo_->cairo_pdf_surface_set_metadata(drawing.surface(), cairo::pdf_metadata_title,
                                         title.c_str());
  for (const std::string_view report : reports) {
    for (const Page& page : printed_pages(report, layout_.lines))
      draw_page(page, drawing.context());
  }
  const bool finished = drawing.finish();
  if (sink.out_of_memory) throw std::bad_alloc();
  if (!finished) throw Error(error::device_fault);
  return std::move(sink.bytes);
}

void PdfRenderer::draw_page(const Page& page, cairo::Context* context) const {
  std::string text;
  std::vector<cairo::Glyph> glyphs;
  std::vector<cairo::TextCluster> clusters;
  for (std::size_t line = 0; line < page.lines.size(); ++line) {
    const auto& marks = page.lines[line];
    if (marks.empty()) continue;
    text.clear();
    glyphs.clear();
    clusters.clear();
    const double baseline = layout_.top + static_cast<double>(line) * layout_.line_height + ascent_;
    for (const Mark& mark : marks) {
      const std::size_t before = text.size();
      append_utf8(text, cp437_to_unicode(mark.code));
      glyphs.push_back(
          {glyphs_[mark.code], layout_.left + mark.column * layout_.column_width, baseline});
      clusters.push_back({static_cast<int>(text.size() - before), 1});
    }
    // With the text beside the glyphs, a reader of the PDF gets the very
    // characters, whatever the font's own tables say.
    cairo_->cairo_show_text_glyphs(context, text.data(), static_cast<int>(text.size()),
                                   glyphs.data(), static_cast<int>(glyphs.size()), clusters.data(),
                                   static_cast<int>(clusters.size()), 0);
  }
  cairo_->cairo_show_page(context);
}

PdfDocument::PdfDocument(std::string path, std::string title, PdfLibraryNames libraries)
    : path_(std::move(path)), title_(std::move(title)), libraries_(libraries) {}

PdfDocument::~PdfDocument() = default;

void PdfDocument::open() {
  if (open_) return;
  if (!renderer_) renderer_ = PdfRenderer::load(libraries_);
  check_report_file(path_);
  report_.clear();
  open_ = true;
}

void PdfDocument::write(std::string_view bytes) {
  report_ += bytes;
}

void PdfDocument::finish() {
  if (!open_) return;
  check_report_file(path_);
  std::vector<std::string_view> reports(reports_.begin(), reports_.end());
  reports.push_back(report_);
  write_report_file(path_, renderer_->render(reports, title_));
  reports_.push_back(std::move(report_));
  report_.clear();
  open_ = false;
}

void PdfDocument::close() {
  report_.clear();
  open_ = false;
}

}  // namespace console
