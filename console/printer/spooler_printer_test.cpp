// The document a spooler gets for a report, and its refusals as device
// errors.
#include "spooler_printer.h"

#include <gtest/gtest.h>

#include <string>

#include "console/error.h"

namespace console {
namespace {

TEST(SpoolerDocument, TextIsUtf8WithItsControlCodesAndNoLineEndAfterTheLastFormFeed) {
  const std::string report = "\xc9\xcd\xbb Sales: \xab \xe1\r\n\f\r\nAmount\x08_\r\n\f\r\n";
  EXPECT_EQ(spooler_document(report, false),
            "\u2554\u2550\u2557 Sales: \u00bd \u00df\r\n\f\r\nAmount\x08_\r\n\f");
  EXPECT_EQ(spooler_document(report, true), report) << "raw: the device bytes";
  EXPECT_EQ(spooler_document("no form feed\r\n", false), "no form feed\r\n");
}

TEST(SpoolerErrors, OnlyARefusalIsADeviceIOError) {
  const struct {
    int ipp_status;
    int error_number;
  } cases[] = {
      {0x0401, error::device_io_error},  // client-error-forbidden
      {0x040A, error::device_io_error},  // client-error-document-format-not-supported
      {0x1000, error::device_io_error},  // cups-error-authentication-canceled
      {0x0501, error::device_io_error},  // server-error-operation-not-supported
      {0x0506, error::device_timeout},   // server-error-not-accepting-jobs
      {0x0502, error::device_timeout},   // server-error-service-unavailable
      {0x0500, error::device_timeout},   // server-error-internal-error
      {0x0406, error::device_timeout},   // client-error-not-found: the queue went away
      {0x0405, error::device_timeout},   // client-error-timeout
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ipp_status);
    EXPECT_EQ(spooler_error_for(c.ipp_status), c.error_number);
  }
}

}  // namespace
}  // namespace console
