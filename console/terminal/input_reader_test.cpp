// The input reader driven through a pipe, as a second backend or a test may
// drive it: keys read without waiting, the Esc delay slept through in the
// kernel, refused bytes reported, the terminal's answers awaited, and the
// end of the input.
#include "input_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

#include "console/shutdown.h"
#include "terminal_quirks.h"

namespace console {
namespace {

using namespace std::chrono_literals;

// Drives a reader over the read end of a real pipe, with bytes put in at the write end first, so
// one thread suffices. Bytes go from the pipe through the reader into its decoder, and keys come
// back out through poll. The reader does not own its descriptor: this class closes both ends, and
// an end that is -1 is skipped.
class Pipe {
 public:
  Pipe() {
    int ends[2];
    if (pipe(ends) == 0) {
      reading_ = ends[0];
      writing_ = ends[1];
    }
  }
  ~Pipe() {
    for (const int fd : {reading_, writing_})
      if (fd >= 0) close(fd);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  int reading() const { return reading_; }
  void write_text(std::string_view text) {
    ASSERT_EQ(::write(writing_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void close_writing() {
    close(writing_);
    // Marked as gone so that the destructor does not close the same descriptor number twice.
    writing_ = -1;
  }

 private:
  int reading_ = -1;
  int writing_ = -1;
};

KeyDecoderSetup piped_setup() {
  KeyDecoderSetup setup;
  // The decoder has no arrow keys built in: Esc [ A is a key only if this table lists it.
  setup.sequences = quirks_of({}, {}).keys;
  // Not from a terminal, a lone line feed is Enter, and one right after a carriage return is
  // dropped.
  setup.from_terminal = false;
  return setup;
}

// Every key the reader has now, and whether any bytes were refused.
std::vector<Key> poll_all(InputReader& reader, bool& refused) {
  // poll only ever sets refused, so one flag gathers the refusals of all these calls.
  std::vector<Key> keys;
  while (const std::optional<Key> key = reader.poll(refused)) keys.push_back(*key);
  return keys;
}

TEST(InputReader, ReadsTheKeysWaitingOnItsDescriptorWithoutWaiting) {
  Pipe pipe;
  ASSERT_GE(pipe.reading(), 0);
  InputReader reader(piped_setup(), KeySource{pipe.reading(), false});
  bool refused = false;
  EXPECT_EQ(reader.poll(refused), std::nullopt) << "nothing typed yet";
  pipe.write_text("ab\033[A\n");
  EXPECT_EQ(poll_all(reader, refused),
            (std::vector<Key>{Key::character('a'), Key::character('b'), Key::scan(scan::up),
                              Key::character(chr::enter)}));
  EXPECT_FALSE(refused);
  // The final ~ completes the sequence, its lookup fails, and poll goes on past the refusal to the
  // z.
  pipe.write_text("\033[99;9~z");
  EXPECT_EQ(poll_all(reader, refused), std::vector<Key>{Key::character('z')});
  EXPECT_TRUE(refused) << "an unknown sequence is refused, for the bell";
}

TEST(InputReader, ALoneEscIsAKeyOnceTheWaitForTheRestIsOver) {
  Pipe pipe;
  InputReader reader(piped_setup(), KeySource{pipe.reading(), false});
  pipe.write_text("\033");
  bool refused = false;
  EXPECT_EQ(reader.poll(refused), std::nullopt) << "the rest of a sequence may follow";
  const auto start = std::chrono::steady_clock::now();
  reader.wait();
  // The delay runs from when the Esc was read, before start was taken, so wait sleeps only for
  // what is left of it.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 20ms) << "slept until the Esc delay";
  EXPECT_EQ(reader.poll(refused), Key::character(chr::escape));
}

TEST(InputReader, AwaitsTheTerminalsAnswersAndKeepsTheKeysTypedAhead) {
  Pipe pipe;
  InputReader reader(piped_setup(), KeySource{pipe.reading(), false});
  pipe.write_text("ab\033P1$r5 q\033\\\033[?62c");
  // The same letter ends the attributes answer and is then a key: after the first c the decoder is
  // back in its ground state.
  pipe.write_text("c");
  const auto start = std::chrono::steady_clock::now();
  reader.await_answers(start + 5s);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << "done once the last answer is in";
  EXPECT_EQ(reader.answers().cursor_style, 5);
  bool refused = false;
  EXPECT_EQ(poll_all(reader, refused),
            (std::vector<Key>{Key::character('a'), Key::character('b'), Key::character('c')}));
  EXPECT_FALSE(refused) << "answers ring no bell";
}

TEST(InputReader, GivesUpOnAnswersThatDoNotComeInTime) {
  Pipe pipe;
  InputReader reader(piped_setup(), KeySource{pipe.reading(), false});
  pipe.write_text("x");
  const auto start = std::chrono::steady_clock::now();
  reader.await_answers(start + 50ms);
  // The time left is rounded up to whole milliseconds, 0.4 to 1, so the wait cannot end before its
  // deadline.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
  EXPECT_EQ(reader.answers().cursor_style, std::nullopt);
  bool refused = false;
  EXPECT_EQ(reader.poll(refused), Key::character('x'));
}

TEST(InputReader, TheEndOfItsInputEndsTheProgramAfterTheLastKey) {
  Pipe pipe;
  InputReader reader(piped_setup(), KeySource{pipe.reading(), false});
  pipe.write_text("7");
  // A read reports the end only once no write end is open.
  pipe.close_writing();
  bool refused = false;
  EXPECT_EQ(reader.poll(refused), Key::character('7'));
  EXPECT_THROW(reader.poll(refused), Shutdown);
}

TEST(InputReader, DiscardForgetsWhatWasDecoded) {
  Pipe pipe;
  InputReader reader(piped_setup(), KeySource{pipe.reading(), false});
  pipe.write_text("12");
  bool refused = false;
  // One read took both digits, so the 2 is already in the decoder's queue, not in the pipe, when
  // discard clears it.
  EXPECT_EQ(reader.poll(refused), Key::character('1'));
  reader.discard();
  EXPECT_EQ(reader.poll(refused), std::nullopt);
}

}  // namespace
}  // namespace console
