// The file of a run's figures (--csv FILE): the table as comma-separated
// values (RFC 4180: CR LF line ends, one header row, a field quoted only
// where it must be), in UTF-8 without a byte-order mark, and the file
// written whole. Not for reading such a file back: nothing here needs to.
#pragma once

#include <optional>
#include <string>

#include "console/figures.h"

namespace console {

// The whole text: the header "analysis" and the table's columns, then a line
// for each row, its analysis's number first. Texts become their code page
// 437 glyphs in UTF-8, but for the tab, the line feed and the carriage
// return, which keep their meaning (as on the printer). A text that a
// spreadsheet would take for a formula (one that starts with =, +, -, @, a
// tab or a carriage return) is written after a "'"; a number never is.
std::string figure_file_text(const FigureTable& table, CsvDialect dialect);

// Writes the text whole or not at all, through the whole-file writer: a
// link is followed and stays a link, a file that was there keeps its
// permissions and owner, a new one gets the permissions the umask leaves,
// as a report does. Gives the reason of a failure in the user's words,
// after which path is as it was.
std::optional<std::string> write_figure_file(const std::string& path, const std::string& text);

}  // namespace console
