// The text of saved answers, and the file: read whole before the terminal is
// touched, written by a rename so that it is never seen half written. Its
// refusals are read by a person who edited the file by hand: each names what
// is wrong with the line in that person's words.
#include "answer_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "console/line_input.h"
#include "files/whole_file.h"
#include "text/cp437.h"

namespace console {
namespace {

// The lines under the first, which names the program; each is written with
// the file's own line end.
constexpr std::string_view explanation[] = {
    ": answers saved with --answers, written again after each analysis.",
    "# One line per answer:  [step] \"prompt\" answer",
    "# The step and the prompt name the question (a \" in the prompt is written twice);",
    "# after one blank comes the line as it was typed. A question asked several times",
    "# has a line for each time, in order. Lines that start with # are passed over.",
};

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

void append_glyphs(std::string& utf8, std::string_view cp437) {
  for (const char c : cp437) append_utf8(utf8, cp437_to_unicode(static_cast<std::uint8_t>(c)));
}

// The next character of a UTF-8 text, moving at past it; nothing for a byte
// sequence that is not UTF-8 (overlong forms and surrogates included).
std::optional<char32_t> next_character(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<std::uint8_t>(text[at++]);
  if (lead < 0x80) return lead;
  int more = 0;
  char32_t c = 0, lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1, c = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2, c = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3, c = lead & 0x07, lowest = 0x10000;
  } else {
    return std::nullopt;
  }
  for (; more > 0; --more) {
    if (at >= text.size()) return std::nullopt;
    const auto next = static_cast<std::uint8_t>(text[at++]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return c;
}

// What a user is told of a character that no question can be typed with.
std::string not_typeable(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  std::string named;
  if (c == U'\t') {
    named = "a tab";
  } else if (c == U'\r') {
    named = "a carriage return not followed by a line feed";
  } else if (c == 0xFEFF) {
    named = "a byte-order mark";
  } else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
    named = std::string("the control character ") + code;
  } else {
    named = "the character \"";
    append_utf8(named, c);
    named += "\" (";
    named += code;
    named += ')';
  }
  return named + ", which cannot be typed at a question";
}

// One line of the file, taken apart and turned into code page 437.
class LineParser {
 public:
  explicit LineParser(std::string_view line) : line_(line) {}

  // The question and its answer, or why the line is not one.
  std::optional<std::string> parse(SavedQuestion& question, std::string& answer) {
    if (!take('['))
      return "not an answer: each line reads [step] \"prompt\" answer, or starts with #";
    const std::size_t close = line_.find(']', at_);
    if (close == std::string_view::npos) return "the step has no closing ]";
    std::optional<std::string> fault = glyphs(line_.substr(at_, close - at_), question.step);
    if (fault) return fault;
    at_ = close + 1;
    while (at_ < line_.size() && line_[at_] == ' ') ++at_;
    if (!take('"')) return "no prompt in double quotes after the step";
    std::string prompt;
    while (true) {
      const std::size_t quote = line_.find('"', at_);
      if (quote == std::string_view::npos) return "the prompt has no closing double quote";
      prompt += line_.substr(at_, quote - at_);
      at_ = quote + 1;
      if (!take('"')) break;  // a lone quote closes the prompt; two stand for one
      prompt += '"';
    }
    if ((fault = glyphs(prompt, question.prompt))) return fault;
    if (at_ < line_.size() && !take(' '))
      return "no blank after the prompt's closing quote (a quote inside a prompt is written "
             "twice)";
    if ((fault = glyphs(line_.substr(at_), answer))) return fault;
    if (answer.size() > longest_line)
      return "the answer is longer than the 255 characters a question takes";
    return std::nullopt;
  }

 private:
  bool take(char c) {
    if (at_ >= line_.size() || line_[at_] != c) return false;
    ++at_;
    return true;
  }

  static std::optional<std::string> glyphs(std::string_view utf8, std::string& cp437) {
    cp437.clear();
    for (std::size_t at = 0; at < utf8.size();) {
      const std::optional<char32_t> c = next_character(utf8, at);
      if (!c) return "the text is not UTF-8: save the file as UTF-8";
      const std::optional<std::uint8_t> code = unicode_to_cp437(*c);
      if (!code) return not_typeable(*c);
      cp437 += static_cast<char>(*code);
    }
    return std::nullopt;
  }

  std::string_view line_;
  std::size_t at_ = 0;
};

bool passed_over(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos || line[first] == '#';
}

std::string not_a_file(mode_t mode) {
  if (S_ISFIFO(mode)) return "a named pipe, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  return "a device, not a file";
}

std::string system_reason(int number) {
  return std::strerror(number);
}

}  // namespace

AnswerText parse_answer_text(std::string_view text) {
  AnswerText result;
  if (text.starts_with(byte_order_mark)) {
    result.form.byte_order_mark = true;
    text.remove_prefix(byte_order_mark.size());
  }
  const std::size_t first_end = text.find('\n');
  result.form.crlf =
      first_end != std::string_view::npos && first_end > 0 && text[first_end - 1] == '\r';
  QuestionIndex index;
  std::size_t number = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (end < text.size() && line.ends_with('\r')) line.remove_suffix(1);
    if (passed_over(line)) continue;
    SavedQuestion question;
    std::string answer;
    if (const auto fault = LineParser(line).parse(question, answer)) {
      result.fault = *fault;
      result.fault_line = number;
      result.questions.clear();
      return result;
    }
    std::optional<std::size_t> place = index.find(result.questions, question.step, question.prompt);
    if (!place) {
      place = result.questions.size();
      result.questions.push_back(std::move(question));
      index.add(result.questions.back(), *place);
    }
    result.questions[*place].answers.push_back(std::move(answer));
  }
  return result;
}

std::string format_answer_text(std::string_view program_name,
                               const std::vector<SavedQuestion>& questions,
                               TextForm form) {
  const std::string_view line_end = form.crlf ? "\r\n" : "\n";
  std::string text;
  if (form.byte_order_mark) text += byte_order_mark;
  text += "# ";
  text += program_name;
  for (const std::string_view line : explanation) {
    text += line;
    text += line_end;
  }
  for (const SavedQuestion& question : questions) {
    std::string name = "[";
    append_glyphs(name, question.step);
    name += "] \"";
    for (const char c : question.prompt) {
      if (c == '"') name += '"';
      append_glyphs(name, std::string_view(&c, 1));
    }
    name += '"';
    for (const std::string& answer : question.answers) {
      text += name;
      if (!answer.empty()) text += ' ';  // an empty answer leaves no blank at the end
      append_glyphs(text, answer);
      text += line_end;
    }
  }
  return text;
}

AnswerText read_answer_file(const std::string& path) {
  AnswerText result;
  // Non-blocking, so that a FIFO given by mistake is refused rather than
  // waited on before the program has even started.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) result.fault = system_reason(errno);
    return result;
  }
  std::string text;
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    result.fault = system_reason(errno);
  } else if (S_ISDIR(status.st_mode)) {
    result.fault = system_reason(EISDIR);
  } else if (!S_ISREG(status.st_mode)) {
    result.fault = not_a_file(status.st_mode);
  } else {
    text.reserve(static_cast<std::size_t>(status.st_size));
    char block[65536];
    while (true) {
      const ssize_t n = ::read(fd, block, sizeof block);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result.fault = system_reason(errno);
        break;
      }
      if (n == 0) break;
      text.append(block, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (result.fault) return result;
  return parse_answer_text(text);
}

std::optional<std::string> write_answer_file(const std::string& path, std::string_view text) {
  // A new file is its owner's alone: it holds a household's or a business's figures.
  if (const std::optional<FileFault> fault = replace_whole_file(path, text, S_IRUSR | S_IWUSR))
    return fault->reason;
  return std::nullopt;
}

}  // namespace console
