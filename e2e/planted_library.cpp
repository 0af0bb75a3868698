// A library that leaves a mark, the file planted-library-ran, in the folder
// it is loaded from, as soon as it is loaded. The library-path test plants
// it in the folder a program starts in, under the names of the libraries
// the program loads; a mark shows that the loader looked there.
#include <fcntl.h>
#include <unistd.h>

namespace {

__attribute__((constructor)) void leave_mark() {
  const int fd = ::open("planted-library-ran", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
}

}  // namespace
