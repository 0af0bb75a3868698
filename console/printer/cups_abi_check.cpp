// Holds the declarations of cups_library.h against <cups/cups.h>: every
// function type, the two structures and the constants, checked at compile
// time. Built only where the CUPS headers are installed; it adds no code.
#include <cups/cups.h>

#include <cstddef>
#include <string_view>
#include <type_traits>

#include "abi_check.h"
#include "cups_library.h"

namespace console {
namespace abi_check {

// A libcups type written with the declarations of cups_library.h.
template <>
struct Ours<http_t> {
  using type = cups::Http;
};
// The structure stays incomplete on our side, so only pointers to it can be passed. The general
// templates in abi_check.h reach this mapping through pointers and const.
template <>
struct Ours<cups_dinfo_t> {
  using type = cups::DestInfo;
};
template <>
struct Ours<http_addrlist_t> {
  using type = cups::AddrList;
};
// This mapping equates the names only; the size and offset checks below compare the layouts. An
// option list passed as cups_option_t** is peeled pointer by pointer and becomes cups::Option**.
template <>
struct Ours<cups_option_t> {
  using type = cups::Option;
};
template <>
struct Ours<cups_dest_t> {
  using type = cups::Dest;
};
// The enumeration is rewritten as int because our declarations return int. Without this, the check
// of cupsLastError would fail, as a function returning an enumeration is a different type.
template <>
struct Ours<ipp_status_t> {
  using type = int;
};
template <>
struct Ours<http_status_t> {
  using type = int;
};
template <>
struct Ours<http_encryption_t> {
  using type = int;
};

}  // namespace abi_check

namespace {

using abi_check::ours_t;
using abi_check::same_function;

// decltype(::name) is the header's plain function type, and same_function adds the pointer after
// rewriting it. For cupsLastError, ipp_status_t() becomes int() and then int (*)(), which must be
// the member's type exactly.
#define CHECK_FUNCTION(name)                                                  \
  static_assert(same_function<decltype(::name), decltype(CupsLibrary::name)>, \
                #name " is declared unlike libcups")
// One line for each function pointer of CupsLibrary. A pointer added there needs a line here,
// since load() casts whatever dlsym returns and cannot notice a wrong signature.
CHECK_FUNCTION(cupsServer);
CHECK_FUNCTION(ippPort);
CHECK_FUNCTION(cupsEncryption);
CHECK_FUNCTION(httpConnect2);
CHECK_FUNCTION(httpClose);
CHECK_FUNCTION(httpGetStatus);
CHECK_FUNCTION(httpSetTimeout);
CHECK_FUNCTION(cupsSetPasswordCB2);
CHECK_FUNCTION(cupsGetNamedDest);
CHECK_FUNCTION(cupsFreeDests);
CHECK_FUNCTION(cupsCopyDestInfo);
CHECK_FUNCTION(cupsFreeDestInfo);
CHECK_FUNCTION(cupsCreateDestJob);
CHECK_FUNCTION(cupsStartDestDocument);
CHECK_FUNCTION(cupsWriteRequestData);
CHECK_FUNCTION(cupsFinishDestDocument);
CHECK_FUNCTION(cupsCancelDestJob);
CHECK_FUNCTION(cupsLastError);
CHECK_FUNCTION(cupsAddOption);
CHECK_FUNCTION(cupsGetOption);
CHECK_FUNCTION(cupsFreeOptions);
#undef CHECK_FUNCTION

// The typedef is itself a pointer to a function, so the pointer is taken off, the function type
// rewritten and the pointer put back.
static_assert(
    std::is_same_v<ours_t<std::remove_pointer_t<http_timeout_cb_t>>*, cups::TimeoutCallback>);
static_assert(
    std::is_same_v<ours_t<std::remove_pointer_t<cups_password_cb2_t>>*, cups::PasswordCallback>);

// Matching names and types would not reveal a shifted member, which would be read as another one
// at run time without any error.
static_assert(sizeof(cups::Option) == sizeof(cups_option_t));
static_assert(offsetof(cups::Option, value) == offsetof(cups_option_t, value));
static_assert(sizeof(cups::Dest) == sizeof(cups_dest_t));
static_assert(offsetof(cups::Dest, instance) == offsetof(cups_dest_t, instance));
static_assert(offsetof(cups::Dest, is_default) == offsetof(cups_dest_t, is_default));
static_assert(offsetof(cups::Dest, num_options) == offsetof(cups_dest_t, num_options));
static_assert(offsetof(cups::Dest, options) == offsetof(cups_dest_t, options));
// Declaring these enumerations as int in a signature holds only while they have the size of int.
static_assert(sizeof(ipp_status_t) == sizeof(int) && sizeof(http_status_t) == sizeof(int) &&
              sizeof(http_encryption_t) == sizeof(int));

static_assert(cups::ipp_ok_conflicting == IPP_STATUS_OK_CONFLICTING);
static_assert(cups::ipp_bad_request == IPP_STATUS_ERROR_BAD_REQUEST);
static_assert(cups::ipp_timeout == IPP_STATUS_ERROR_TIMEOUT);
static_assert(cups::ipp_not_found == IPP_STATUS_ERROR_NOT_FOUND);
static_assert(cups::ipp_gone == IPP_STATUS_ERROR_GONE);
static_assert(cups::ipp_internal_error == IPP_STATUS_ERROR_INTERNAL);
static_assert(cups::ipp_operation_not_supported == IPP_STATUS_ERROR_OPERATION_NOT_SUPPORTED);
static_assert(cups::ipp_version_not_supported == IPP_STATUS_ERROR_VERSION_NOT_SUPPORTED);
static_assert(cups::ipp_cups_authentication_canceled ==
              IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED);
static_assert(cups::http_continue == HTTP_STATUS_CONTINUE);
static_assert(cups::http_ok == HTTP_STATUS_OK);
static_assert(cups::af_unspec == AF_UNSPEC);
// Compared as string_view, because == on two const char* would compare addresses and not the text.
static_assert(std::string_view(cups::format_text) == CUPS_FORMAT_TEXT);
static_assert(std::string_view(cups::format_raw) == CUPS_FORMAT_RAW);

}  // namespace
}  // namespace console
