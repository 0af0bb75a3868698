// The figures' text, a field at a time, and its write through the one
// whole-file writer.
#include "figure_file.h"

#include <cstdint>
#include <string_view>

#include "files/whole_file.h"
#include "text/cp437.h"

namespace console {
namespace {

// Turns a table of figures into the text of a CSV file and has that text written to disk. The
// dialect is resolved once into a pair of marks, which goes down to every field, so that separator
// and decimal mark always fit together. Texts and numbers part ways in field(): a text is
// converted, guarded and quoted, a number only gets its decimal mark.
struct Marks {
  char separator;
  char decimal_mark;
};

Marks marks_of(CsvDialect dialect) {
  switch (dialect) {
    case CsvDialect::commas:
      return {',', '.'};
    case CsvDialect::semicolons:
      return {';', ','};
  }
  // Reached only by a value that is none of the enumerators; it is treated as commas.
  return {',', '.'};
}

bool keeps_its_meaning(std::uint8_t code) {
  return code == '\t' || code == '\n' || code == '\r';
}

std::string utf8_of(std::string_view cp437) {
  std::string utf8;
  for (const char c : cp437) {
    // Where char is signed, a code such as 0x82 would be negative without the cast.
    const auto code = static_cast<std::uint8_t>(c);
    if (keeps_its_meaning(code)) {
      utf8 += c;
    } else {
      append_utf8(utf8, cp437_to_unicode(code));
    }
  }
  return utf8;
}

// A spreadsheet runs a cell that starts with one of these as a formula, or
// (tab, carriage return) drops what makes it plain text.
bool reads_as_formula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

std::string text_field(std::string_view cp437, const Marks& marks) {
  std::string text = utf8_of(cp437);
  // The guard comes before the quoting, so that the apostrophe lands inside the quotes: with
  // commas, =A1,B1 becomes '=A1,B1 and then "'=A1,B1".
  if (reads_as_formula(text)) text.insert(0, 1, '\'');
  if (text.find_first_of(std::string{marks.separator, '"', '\r', '\n'}) == std::string::npos)
    return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// No guard here, or -5.00 would turn into a text. With semicolons 1.5E+07 becomes 1,5E+07, which
// needs no quotes as the comma separates nothing there.
std::string number_field(std::string number, const Marks& marks) {
  for (char& c : number)
    if (c == '.') c = marks.decimal_mark;
  return number;
}

std::string field(const FigureCell& cell, const Marks& marks) {
  return cell.is_number() ? number_field(cell.content(), marks) : text_field(cell.content(), marks);
}

}  // namespace

std::string figure_file_text(const FigureTable& table, CsvDialect dialect) {
  const Marks marks = marks_of(dialect);
  constexpr std::string_view line_end = "\r\n";
  std::string text = "analysis";
  for (const std::string& column : table.columns())
    text += marks.separator + text_field(column, marks);
  text += line_end;
  for (const FigureTable::Row& row : table.rows()) {
    text += std::to_string(row.analysis);
    for (const FigureCell& cell : row.cells) text += marks.separator + field(cell, marks);
    text += line_end;
  }
  return text;
}

std::optional<std::string> write_figure_file(const std::string& path, const std::string& text) {
  if (const std::optional<FileFault> fault = replace_whole_file(path, text, umask_file_mode()))
    return fault->reason;
  return std::nullopt;
}

}  // namespace console
