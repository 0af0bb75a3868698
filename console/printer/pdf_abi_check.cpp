// Holds the declarations of pdf_libraries.h against <cairo.h>, <cairo-pdf.h>
// and <paper.h>: every function type, the structures and the constants,
// checked at compile time. Built only where those headers are installed; it
// adds no code.
#include <cairo-pdf.h>
#include <cairo.h>
#include <paper.h>

#include <cstddef>
#include <type_traits>

#include "abi_check.h"
#include "pdf_libraries.h"

namespace console {
namespace abi_check {

// A cairo or libpaper type written with the declarations of pdf_libraries.h.
template <>
struct Ours<cairo_surface_t> {
  using type = cairo::Surface;
};
template <>
struct Ours<cairo_t> {
  using type = cairo::Context;
};
template <>
struct Ours<cairo_scaled_font_t> {
  using type = cairo::ScaledFont;
};
template <>
struct Ours<cairo_glyph_t> {
  using type = cairo::Glyph;
};
template <>
struct Ours<cairo_text_cluster_t> {
  using type = cairo::TextCluster;
};
template <>
struct Ours<cairo_font_extents_t> {
  using type = cairo::FontExtents;
};
template <>
struct Ours<struct paper> {
  using type = paper::Paper;
};
// The cairo enumerations below map to plain int, because pdf_libraries.h passes and returns them
// that way. A parameter of type cairo_font_slant_t then counts as the same as an int one. This is
// sound only while each enumeration is as wide as an int, which a static_assert further down
// holds.
template <>
struct Ours<cairo_status_t> {
  using type = int;
};
template <>
struct Ours<cairo_font_slant_t> {
  using type = int;
};
template <>
struct Ours<cairo_font_weight_t> {
  using type = int;
};
template <>
struct Ours<cairo_text_cluster_flags_t> {
  using type = int;
};
template <>
struct Ours<cairo_pdf_metadata_t> {
  using type = int;
};

}  // namespace abi_check

namespace {

using abi_check::ours_t;
using abi_check::same_function;

// Both names are looked up by qualification: ::name is the function the system header declares,
// library::name the member that stands for it in the loaded library. decltype does not evaluate
// either, so no call is made and neither library has to be linked. The # turns the name into the
// text of the error.
#define CHECK_FUNCTION(library, name)                                     \
  static_assert(same_function<decltype(::name), decltype(library::name)>, \
                #name " is declared unlike the library")
CHECK_FUNCTION(CairoLibrary, cairo_pdf_surface_create_for_stream);
CHECK_FUNCTION(CairoLibrary, cairo_pdf_surface_set_metadata);
CHECK_FUNCTION(CairoLibrary, cairo_surface_status);
CHECK_FUNCTION(CairoLibrary, cairo_surface_finish);
CHECK_FUNCTION(CairoLibrary, cairo_surface_destroy);
CHECK_FUNCTION(CairoLibrary, cairo_create);
CHECK_FUNCTION(CairoLibrary, cairo_destroy);
CHECK_FUNCTION(CairoLibrary, cairo_status);
CHECK_FUNCTION(CairoLibrary, cairo_select_font_face);
CHECK_FUNCTION(CairoLibrary, cairo_set_font_size);
CHECK_FUNCTION(CairoLibrary, cairo_font_extents);
CHECK_FUNCTION(CairoLibrary, cairo_get_scaled_font);
CHECK_FUNCTION(CairoLibrary, cairo_scaled_font_text_to_glyphs);
CHECK_FUNCTION(CairoLibrary, cairo_glyph_free);
CHECK_FUNCTION(CairoLibrary, cairo_text_cluster_free);
CHECK_FUNCTION(CairoLibrary, cairo_show_text_glyphs);
CHECK_FUNCTION(CairoLibrary, cairo_show_glyphs);
CHECK_FUNCTION(CairoLibrary, cairo_show_page);
CHECK_FUNCTION(PaperLibrary, paperinit);
CHECK_FUNCTION(PaperLibrary, paperdone);
CHECK_FUNCTION(PaperLibrary, systempapername);
CHECK_FUNCTION(PaperLibrary, paperinfo);
CHECK_FUNCTION(PaperLibrary, paperpswidth);
CHECK_FUNCTION(PaperLibrary, paperpsheight);
#undef CHECK_FUNCTION

// cairo_write_func_t is a pointer to a function, while the mapping is applied to the function type
// itself. The pointer is taken off, the types are mapped, and the pointer is put back before the
// comparison.
static_assert(
    std::is_same_v<ours_t<std::remove_pointer_t<cairo_write_func_t>>*, cairo::WriteFunction>);

// Glyphs and clusters are handed to cairo as arrays, so the size counts as much as the offsets: it
// is the step from one element to the next.
static_assert(sizeof(cairo::Glyph) == sizeof(cairo_glyph_t));
static_assert(offsetof(cairo::Glyph, x) == offsetof(cairo_glyph_t, x));
static_assert(offsetof(cairo::Glyph, y) == offsetof(cairo_glyph_t, y));
static_assert(sizeof(cairo::TextCluster) == sizeof(cairo_text_cluster_t));
static_assert(offsetof(cairo::TextCluster, num_glyphs) ==
              offsetof(cairo_text_cluster_t, num_glyphs));
// cairo fills this structure through a pointer the caller gives. If ours were smaller than
// cairo's, the library would write past its end.
static_assert(sizeof(cairo::FontExtents) == sizeof(cairo_font_extents_t));
static_assert(offsetof(cairo::FontExtents, ascent) == offsetof(cairo_font_extents_t, ascent));
static_assert(offsetof(cairo::FontExtents, descent) == offsetof(cairo_font_extents_t, descent));
// These five travel by value as int, so a width other than that of int would break the calls even
// though the mapped types agree.
static_assert(sizeof(cairo_status_t) == sizeof(int) && sizeof(cairo_font_slant_t) == sizeof(int) &&
              sizeof(cairo_font_weight_t) == sizeof(int) &&
              sizeof(cairo_text_cluster_flags_t) == sizeof(int) &&
              sizeof(cairo_pdf_metadata_t) == sizeof(int));

// The constants are compared by value, since the calls get a bare number and the compiler cannot
// tell a wrong one from a right one.
static_assert(cairo::status_success == CAIRO_STATUS_SUCCESS);
static_assert(cairo::status_no_memory == CAIRO_STATUS_NO_MEMORY);
static_assert(cairo::status_write_error == CAIRO_STATUS_WRITE_ERROR);
static_assert(cairo::font_slant_normal == CAIRO_FONT_SLANT_NORMAL);
static_assert(cairo::font_weight_normal == CAIRO_FONT_WEIGHT_NORMAL);
static_assert(cairo::pdf_metadata_title == CAIRO_PDF_METADATA_TITLE);

}  // namespace
}  // namespace console
