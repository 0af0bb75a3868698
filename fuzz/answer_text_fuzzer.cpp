// Fuzzes the reading of a file of saved answers, which a person may have
// edited into anything. A text is either refused, with a line that exists,
// or read into questions that are written out in its form (byte-order mark,
// line ends) and read back the same; every answer fits in a line. Nothing
// here touches a file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "answers/answer_file.h"
#include "console/line_input.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const console::AnswerText read = console::parse_answer_text(text);
  if (read.fault) {
    fuzz::require(read.questions.empty(), "a refused text gives no questions");
    fuzz::require(read.fault_line >= 1, "a refusal names its line");
    return 0;
  }
  for (const console::SavedQuestion& question : read.questions) {
    fuzz::require(!question.answers.empty(), "a question read has an answer");
    for (const std::string& answer : question.answers)
      fuzz::require(answer.size() <= console::longest_line, "an answer fits in a line");
  }
  const console::AnswerText again =
      console::parse_answer_text(console::format_answer_text("fuzz", read.questions, read.form));
  fuzz::require(!again.fault, "what was written is read");
  fuzz::require(again.questions == read.questions, "what was written reads back the same");
  fuzz::require(again.form == read.form, "what was written keeps its form");
  return 0;
}
