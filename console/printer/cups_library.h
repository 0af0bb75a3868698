// The part of libcups (the CUPS client library, soname libcups.so.2) that
// printing to the spooler uses. It is loaded with dlopen at the first print,
// so that no program pays for the library and the two dozen libraries it
// pulls in at start-up, and a machine without it still prints to a path.
// The types are declared here as libcups 2 lays them out; cups_abi_check.cpp
// holds them against <cups/cups.h> wherever those headers are installed.
#pragma once

#include <cstddef>
#include <memory>

namespace console {

namespace cups {

struct Http;
struct DestInfo;
struct AddrList;
struct Option {
  char* name;
  char* value;
};
struct Dest {
  char* name;
  char* instance;
  int is_default;
  int num_options;
  Option* options;
};

// ipp_status_t, http_status_t and http_encryption_t travel as int.
inline constexpr int ipp_ok_conflicting = 0x0002;  // the last success
inline constexpr int ipp_bad_request = 0x0400;
inline constexpr int ipp_timeout = 0x0405;
inline constexpr int ipp_not_found = 0x0406;
inline constexpr int ipp_gone = 0x0407;
inline constexpr int ipp_internal_error = 0x0500;
inline constexpr int ipp_operation_not_supported = 0x0501;
inline constexpr int ipp_version_not_supported = 0x0503;
inline constexpr int ipp_cups_authentication_canceled = 0x1000;
inline constexpr int http_continue = 100;
inline constexpr int http_ok = 200;
inline constexpr int af_unspec = 0;

inline constexpr const char* format_text = "text/plain";
inline constexpr const char* format_raw = "application/vnd.cups-raw";

using TimeoutCallback = int (*)(Http* http, void* user_data);
using PasswordCallback = const char* (*)(const char* prompt,
                                         Http* http,
                                         const char* method,
                                         const char* resource,
                                         void* user_data);

}  // namespace cups

// The functions, looked up by name in the loaded library. Named as in libcups.
struct CupsLibrary {
  // Null when libcups.so.2 or one of the functions is not there.
  static std::unique_ptr<CupsLibrary> load();

  const char* (*cupsServer)();
  int (*ippPort)();
  int (*cupsEncryption)();
  cups::Http* (*httpConnect2)(const char* host,
                              int port,
                              cups::AddrList* addrlist,
                              int family,
                              int encryption,
                              int blocking,
                              int msec,
                              int* cancel);
  void (*httpClose)(cups::Http* http);
  int (*httpGetStatus)(cups::Http* http);
  void (*httpSetTimeout)(cups::Http* http,
                         double timeout,
                         cups::TimeoutCallback callback,
                         void* user_data);
  void (*cupsSetPasswordCB2)(cups::PasswordCallback callback, void* user_data);
  cups::Dest* (*cupsGetNamedDest)(cups::Http* http, const char* name, const char* instance);
  void (*cupsFreeDests)(int num_dests, cups::Dest* dests);
  cups::DestInfo* (*cupsCopyDestInfo)(cups::Http* http, cups::Dest* dest);
  void (*cupsFreeDestInfo)(cups::DestInfo* info);
  int (*cupsCreateDestJob)(cups::Http* http,
                           cups::Dest* dest,
                           cups::DestInfo* info,
                           int* job_id,
                           const char* title,
                           int num_options,
                           cups::Option* options);
  int (*cupsStartDestDocument)(cups::Http* http,
                               cups::Dest* dest,
                               cups::DestInfo* info,
                               int job_id,
                               const char* docname,
                               const char* format,
                               int num_options,
                               cups::Option* options,
                               int last_document);
  int (*cupsWriteRequestData)(cups::Http* http, const char* buffer, std::size_t length);
  int (*cupsFinishDestDocument)(cups::Http* http, cups::Dest* dest, cups::DestInfo* info);
  int (*cupsCancelDestJob)(cups::Http* http, cups::Dest* dest, int job_id);
  int (*cupsLastError)();
  int (*cupsAddOption)(const char* name,
                       const char* value,
                       int num_options,
                       cups::Option** options);
  const char* (*cupsGetOption)(const char* name, int num_options, cups::Option* options);
  void (*cupsFreeOptions)(int num_options, cups::Option* options);
};

}  // namespace console
