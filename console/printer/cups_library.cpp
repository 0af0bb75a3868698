// Loading libcups at the first print and finding its functions by name.
#include "cups_library.h"

#include <dlfcn.h>

#include "library_symbol.h"

namespace console {
namespace {

// libcups' own answer to a password request reads one from /dev/tty, over
// the program's screen and keys. A print needs no password here; a spooler
// that asks for one refuses the job instead.
const char* no_password(const char*, cups::Http*, const char*, const char*, void*) {
  return nullptr;
}

}  // namespace

std::unique_ptr<CupsLibrary> CupsLibrary::load() {
  // Never unloaded: libcups keeps per-thread state whose destructors run at
  // the program's end, and they must still find their code.
  void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (library == nullptr) return nullptr;
  auto cups = std::make_unique<CupsLibrary>();
  const bool complete =
      find_function(library, "cupsServer", cups->cupsServer) &&
      find_function(library, "ippPort", cups->ippPort) &&
      find_function(library, "cupsEncryption", cups->cupsEncryption) &&
      find_function(library, "httpConnect2", cups->httpConnect2) &&
      find_function(library, "httpClose", cups->httpClose) &&
      find_function(library, "httpGetStatus", cups->httpGetStatus) &&
      find_function(library, "httpSetTimeout", cups->httpSetTimeout) &&
      find_function(library, "cupsSetPasswordCB2", cups->cupsSetPasswordCB2) &&
      find_function(library, "cupsGetNamedDest", cups->cupsGetNamedDest) &&
      find_function(library, "cupsFreeDests", cups->cupsFreeDests) &&
      find_function(library, "cupsCopyDestInfo", cups->cupsCopyDestInfo) &&
      find_function(library, "cupsFreeDestInfo", cups->cupsFreeDestInfo) &&
      find_function(library, "cupsCreateDestJob", cups->cupsCreateDestJob) &&
      find_function(library, "cupsStartDestDocument", cups->cupsStartDestDocument) &&
      find_function(library, "cupsWriteRequestData", cups->cupsWriteRequestData) &&
      find_function(library, "cupsFinishDestDocument", cups->cupsFinishDestDocument) &&
      find_function(library, "cupsCancelDestJob", cups->cupsCancelDestJob) &&
      find_function(library, "cupsLastError", cups->cupsLastError) &&
      find_function(library, "cupsAddOption", cups->cupsAddOption) &&
      find_function(library, "cupsGetOption", cups->cupsGetOption) &&
      find_function(library, "cupsFreeOptions", cups->cupsFreeOptions);
  if (!complete) return nullptr;
  cups->cupsSetPasswordCB2(no_password, nullptr);
  return cups;
}

}  // namespace console
