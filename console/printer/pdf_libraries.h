// The parts of cairo (libcairo.so.2) and libpaper (libpaper.so.1) that
// writing a report as PDF uses. Both are loaded with dlopen at the first PDF
// print, so that no program pays at start-up for cairo and the font and image
// libraries it pulls in. The types are declared here as the libraries lay
// them out; pdf_abi_check.cpp holds them against <cairo.h>, <cairo-pdf.h> and
// <paper.h> wherever those headers are installed.
#pragma once

#include <memory>

namespace console {

namespace cairo {

struct Surface;
struct Context;
struct ScaledFont;
struct Glyph {
  unsigned long index;
  double x;
  double y;
};
struct TextCluster {
  int num_bytes;
  int num_glyphs;
};
struct FontExtents {
  double ascent;
  double descent;
  double height;
  double max_x_advance;
  double max_y_advance;
};

// cairo_status_t, cairo_font_slant_t, cairo_font_weight_t,
// cairo_text_cluster_flags_t and cairo_pdf_metadata_t travel as int.
inline constexpr int status_success = 0;
inline constexpr int status_no_memory = 1;
inline constexpr int status_write_error = 11;
inline constexpr int font_slant_normal = 0;
inline constexpr int font_weight_normal = 0;
inline constexpr int pdf_metadata_title = 0;

using WriteFunction = int (*)(void* closure, const unsigned char* data, unsigned int length);

}  // namespace cairo

// The functions, looked up by name in the loaded library. Named as in cairo.
struct CairoLibrary {
  // Null when the library or one of the functions is not there.
  static std::unique_ptr<CairoLibrary> load(const char* soname = "libcairo.so.2");

  cairo::Surface* (*cairo_pdf_surface_create_for_stream)(cairo::WriteFunction write_func,
                                                         void* closure,
                                                         double width_in_points,
                                                         double height_in_points);
  void (*cairo_pdf_surface_set_metadata)(cairo::Surface* surface, int metadata, const char* utf8);
  int (*cairo_surface_status)(cairo::Surface* surface);
  void (*cairo_surface_finish)(cairo::Surface* surface);
  void (*cairo_surface_destroy)(cairo::Surface* surface);
  cairo::Context* (*cairo_create)(cairo::Surface* target);
  void (*cairo_destroy)(cairo::Context* cr);
  int (*cairo_status)(cairo::Context* cr);
  void (*cairo_select_font_face)(cairo::Context* cr, const char* family, int slant, int weight);
  void (*cairo_set_font_size)(cairo::Context* cr, double size);
  void (*cairo_font_extents)(cairo::Context* cr, cairo::FontExtents* extents);
  cairo::ScaledFont* (*cairo_get_scaled_font)(cairo::Context* cr);
  int (*cairo_scaled_font_text_to_glyphs)(cairo::ScaledFont* scaled_font,
                                          double x,
                                          double y,
                                          const char* utf8,
                                          int utf8_len,
                                          cairo::Glyph** glyphs,
                                          int* num_glyphs,
                                          cairo::TextCluster** clusters,
                                          int* num_clusters,
                                          int* cluster_flags);
  void (*cairo_glyph_free)(cairo::Glyph* glyphs);
  void (*cairo_text_cluster_free)(cairo::TextCluster* clusters);
  void (*cairo_show_text_glyphs)(cairo::Context* cr,
                                 const char* utf8,
                                 int utf8_len,
                                 const cairo::Glyph* glyphs,
                                 int num_glyphs,
                                 const cairo::TextCluster* clusters,
                                 int num_clusters,
                                 int cluster_flags);
  void (*cairo_show_glyphs)(cairo::Context* cr, const cairo::Glyph* glyphs, int num_glyphs);
  void (*cairo_show_page)(cairo::Context* cr);
};

namespace paper {
struct Paper;
}

// The functions, looked up by name in the loaded library. Named as in libpaper.
struct PaperLibrary {
  // Null when the library or one of the functions is not there.
  static std::unique_ptr<PaperLibrary> load(const char* soname = "libpaper.so.1");

  int (*paperinit)();
  int (*paperdone)();
  // PAPERSIZE, else the file PAPERCONF names, else /etc/papersize; null when
  // none says anything. The text is the caller's to free().
  char* (*systempapername)();
  // Null for a name libpaper does not know.
  const paper::Paper* (*paperinfo)(const char* name);
  double (*paperpswidth)(const paper::Paper* paper);
  double (*paperpsheight)(const paper::Paper* paper);
};

}  // namespace console
