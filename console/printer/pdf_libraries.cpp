// Loading cairo and libpaper at the first PDF print and finding their
// functions by name.
#include "pdf_libraries.h"

#include <dlfcn.h>

#include "library_symbol.h"

namespace console {
namespace {

// Never unloaded: fontconfig, which cairo loads, keeps caches whose clean-up
// at the program's end must still find its code.
void* open_library(const char* soname) {
  // RTLD_NOW binds the library's undefined functions during the load, so one that can't be
  // resolved makes dlopen return null here instead of ending the program at a later call.
  // RTLD_LOCAL keeps its names out of the lookups of libraries loaded afterwards.
  return dlopen(soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
}

}  // namespace

// The handle is not stored in the result: the library stays mapped, so pointers copied out of the
// table still work after the table is destroyed. A second call gets the same mapping from dlopen
// and fills a fresh table.
std::unique_ptr<CairoLibrary> CairoLibrary::load(const char* soname) {
  void* library = open_library(soname);
  if (library == nullptr) return nullptr;
  auto c = std::make_unique<CairoLibrary>();
  // The chain stops at the first name not found. With a cairo built without PDF support, the first
  // lookup fails and the other seventeen are not tried.
  const bool complete =
      find_function(library, "cairo_pdf_surface_create_for_stream",
                    c->cairo_pdf_surface_create_for_stream) &&
      find_function(library, "cairo_pdf_surface_set_metadata", c->cairo_pdf_surface_set_metadata) &&
      find_function(library, "cairo_surface_status", c->cairo_surface_status) &&
      find_function(library, "cairo_surface_finish", c->cairo_surface_finish) &&
      find_function(library, "cairo_surface_destroy", c->cairo_surface_destroy) &&
      find_function(library, "cairo_create", c->cairo_create) &&
      find_function(library, "cairo_destroy", c->cairo_destroy) &&
      find_function(library, "cairo_status", c->cairo_status) &&
      find_function(library, "cairo_select_font_face", c->cairo_select_font_face) &&
      find_function(library, "cairo_set_font_size", c->cairo_set_font_size) &&
      find_function(library, "cairo_font_extents", c->cairo_font_extents) &&
      find_function(library, "cairo_get_scaled_font", c->cairo_get_scaled_font) &&
      find_function(library, "cairo_scaled_font_text_to_glyphs",
                    c->cairo_scaled_font_text_to_glyphs) &&
      find_function(library, "cairo_glyph_free", c->cairo_glyph_free) &&
      find_function(library, "cairo_text_cluster_free", c->cairo_text_cluster_free) &&
      find_function(library, "cairo_show_text_glyphs", c->cairo_show_text_glyphs) &&
      find_function(library, "cairo_show_glyphs", c->cairo_show_glyphs) &&
      find_function(library, "cairo_show_page", c->cairo_show_page);
  // A partly filled table is freed here and not handed out, so a caller that gets a non-null
  // result need not test single pointers.
  if (!complete) return nullptr;
  return c;
}

std::unique_ptr<PaperLibrary> PaperLibrary::load(const char* soname) {
  void* library = open_library(soname);
  if (library == nullptr) return nullptr;
  auto p = std::make_unique<PaperLibrary>();
  // The functions are only looked up, none is called: running paperinit before the other calls is
  // left to the user of the table.
  const bool complete = find_function(library, "paperinit", p->paperinit) &&
                        find_function(library, "paperdone", p->paperdone) &&
                        find_function(library, "systempapername", p->systempapername) &&
                        find_function(library, "paperinfo", p->paperinfo) &&
                        find_function(library, "paperpswidth", p->paperpswidth) &&
                        find_function(library, "paperpsheight", p->paperpsheight);
  if (!complete) return nullptr;
  return p;
}

}  // namespace console
