// The another-analysis question and the exit.
#include "frame/run_loop.h"

#include <gtest/gtest.h>

#include "testing/memory_backend.h"

namespace frame {
namespace {

using console::Key;

TEST(RunLoop, OnlyYRestarts) {
  const struct {
    Key key;
    bool restart;
  } cases[] = {
      {Key::character('Y'), true},           {Key::character('y'), true},
      {Key::character('N'), false},          {Key::character('n'), false},
      {Key::character('\r'), false},         {Key::character(' '), false},
      {Key::scan(console::scan::f1), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key.code));
    console::MemoryBackend backend;
    console::Console console(backend, "hollimer");
    backend.press(c.key);
    backend.type("Y");  // a second key is never asked for
    EXPECT_EQ(ask_another_analysis(console, 21), c.restart);
    EXPECT_EQ(backend.keys_left(), 1u);
    console.present();
    EXPECT_EQ(backend.screen().row_text(21).substr(27, 25),
              "\xc9" + std::string(23, '\xcd') + "\xbb");
    EXPECT_EQ(backend.screen().row_text(22).substr(27, 25), "\xba Another Analysis Y/N: \xba");
    EXPECT_EQ(backend.screen().row_text(23).substr(27, 25),
              "\xc8" + std::string(23, '\xcd') + "\xbc");
  }
}

TEST(RunLoop, ExitClearsToWhiteOnBlackAndEnds) {
  console::MemoryBackend backend;
  console::Console console(backend, "castrane");
  console.set_colors(14, 4);
  console.print_text("report");
  EXPECT_EQ(console::run_program(console, [&] { exit_program(console); }), 0);
  EXPECT_EQ(backend.picture(), std::string(25, '\n'));
  EXPECT_EQ(backend.screen().cell(10, 10).attribute, (console::Attribute{7, 0, false}));
}

}  // namespace
}  // namespace frame
