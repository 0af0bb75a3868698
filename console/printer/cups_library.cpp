// Loading libcups at the first print and finding its functions by name.
#include "cups_library.h"

#include <dlfcn.h>

namespace console {
namespace {

template <class Function>
bool find(void* library, const char* name, Function& function) {
  void* symbol = dlsym(library, name);
  function = reinterpret_cast<Function>(symbol);
  return symbol != nullptr;
}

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
  const bool complete = find(library, "cupsServer", cups->cupsServer) &&
                        find(library, "ippPort", cups->ippPort) &&
                        find(library, "cupsEncryption", cups->cupsEncryption) &&
                        find(library, "httpConnect2", cups->httpConnect2) &&
                        find(library, "httpClose", cups->httpClose) &&
                        find(library, "httpGetStatus", cups->httpGetStatus) &&
                        find(library, "httpSetTimeout", cups->httpSetTimeout) &&
                        find(library, "cupsSetPasswordCB2", cups->cupsSetPasswordCB2) &&
                        find(library, "cupsGetNamedDest", cups->cupsGetNamedDest) &&
                        find(library, "cupsFreeDests", cups->cupsFreeDests) &&
                        find(library, "cupsCopyDestInfo", cups->cupsCopyDestInfo) &&
                        find(library, "cupsFreeDestInfo", cups->cupsFreeDestInfo) &&
                        find(library, "cupsCreateDestJob", cups->cupsCreateDestJob) &&
                        find(library, "cupsStartDestDocument", cups->cupsStartDestDocument) &&
                        find(library, "cupsWriteRequestData", cups->cupsWriteRequestData) &&
                        find(library, "cupsFinishDestDocument", cups->cupsFinishDestDocument) &&
                        find(library, "cupsCancelDestJob", cups->cupsCancelDestJob) &&
                        find(library, "cupsLastError", cups->cupsLastError) &&
                        find(library, "cupsAddOption", cups->cupsAddOption) &&
                        find(library, "cupsGetOption", cups->cupsGetOption) &&
                        find(library, "cupsFreeOptions", cups->cupsFreeOptions);
  if (!complete) return nullptr;
  cups->cupsSetPasswordCB2(no_password, nullptr);
  return cups;
}

}  // namespace console
