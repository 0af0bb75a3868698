// The file of saved answers (--answers FILE): its text, which a person can
// read and edit, and reading and writing it. One line per answer:
//   [step] "prompt" answer
// the step and the prompt naming the question (a double quote inside the
// prompt written twice), then after one blank the line exactly as typed.
// The file is UTF-8; the texts in memory are code page 437, so every
// character of a line must be one of its glyphs. Blank lines and lines that
// start with # are passed over, and not written back. A byte-order mark and
// CR LF line ends, as Windows editors write them, are read and written back.
// Which answer goes with which question is answer_memory.h's job.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/answer_memory.h"

namespace console {

// How a text was written, so that it is written back the same way: whether
// a UTF-8 byte-order mark stands before it, and whether its lines end in CR
// LF (as its first line does) rather than LF.
struct TextForm {
  bool byte_order_mark = false;
  bool crlf = false;

  friend bool operator==(const TextForm&, const TextForm&) = default;
};

// The questions of a text, in the order of their first lines, and its form;
// or why it cannot be read, in words its user understands, and on which line
// (counted from 1; 0 for the file itself).
struct AnswerText {
  std::vector<SavedQuestion> questions;
  TextForm form;
  std::optional<std::string> fault;
  std::size_t fault_line = 0;
};

// Takes time in proportion to the text.
AnswerText parse_answer_text(std::string_view text);

// The whole text of a file, under a short explanation that names the program.
std::string format_answer_text(std::string_view program_name,
                               const std::vector<SavedQuestion>& questions,
                               TextForm form = {});

// A file that does not exist holds no answers yet. One that cannot be read,
// is not a regular file, or is not a text of answers, is refused: the
// fault says what is wrong (strerror's text for a system error).
AnswerText read_answer_file(const std::string& path);

// Writes the text whole or not at all: into a new file in the same folder,
// flushed to the disk, then renamed over path. The file keeps the
// permissions it had; a new one is for its owner only, since it holds a
// household's or a business's figures. Gives the reason of a failure
// (strerror's text), after which path is as it was.
std::optional<std::string> write_answer_file(const std::string& path, std::string_view text);

}  // namespace console
