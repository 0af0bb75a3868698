// Finding a function of a library loaded with dlopen by its name, for the
// printer kinds whose libraries are loaded at their first print (libcups,
// cairo, libpaper). Not for loading them: each kind knows its own sonames.
#pragma once

#include <dlfcn.h>

namespace console {

// Sets function to the library's symbol of that name; false when it has none.
template <class Function>
bool find_function(void* library, const char* name, Function& function) {
  void* symbol = dlsym(library, name);
  function = reinterpret_cast<Function>(symbol);
  return symbol != nullptr;
}

}  // namespace console
