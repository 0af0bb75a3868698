// Figures for a file of saved answers of a given size: the time to load it
// as a program does at its start (read, parsed, and the memory that offers
// the answers built), the time of one save at an analysis's end (the lock,
// the file read again, the merge, the write by rename), and the peak memory
// beside the file's size. Each question has one answer, the case in which a
// scan per line costs the most. Prints figures; judges nothing.
//
// Usage: answers_bench FOLDER COUNT   (run once per count, in a fresh process)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "answers/answer_file.h"
#include "console/saved_answers.h"

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// A run's questions, each of its own step, with brevant's kind of prompt;
// written line by line, so that the text is not held before the load.
void write_answers(const std::string& file, long count) {
  std::ofstream out(file, std::ios::binary);
  out << "# bench: answers saved with --answers\n";
  for (long n = 1; n <= count; ++n)
    out << "[Calculator " << n << "] \"Enter total sales: $\" " << n * 7 % 100000 << ".50\n";
}

long peak_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: answers_bench FOLDER COUNT\n");
    return 2;
  }
  const std::string file = std::string(argv[1]) + "/answers.txt";
  const long count = std::stol(argv[2]);
  write_answers(file, count);
  const long before = peak_kib();

  const auto start = Clock::now();
  console::AnswerText read = console::read_answer_file(file);
  if (read.fault) {
    std::fprintf(stderr, "answers_bench: %s\n", read.fault->c_str());
    return 1;
  }
  console::SavedAnswers answers(file, "bench", std::move(read.questions),
                                [](std::chrono::milliseconds) {});
  const auto loaded = Clock::now();
  const long after_load = peak_kib();

  answers.begin_step("Calculator 1");
  answers.keep("Enter total sales: $", "12.50");
  if (const auto failure = answers.end_analysis()) {
    std::fprintf(stderr, "answers_bench: %s\n", failure->c_str());
    return 1;
  }
  const auto saved = Clock::now();

  const auto mib = [](double kib) { return kib / 1024; };
  std::printf(
      "%8ld saved answers, a file of %5.1f MiB: load %8.2f ms, one save %8.2f ms; "
      "peak memory %6.1f MiB before, %6.1f after the load, %6.1f after the save\n",
      count, static_cast<double>(std::filesystem::file_size(file)) / (1 << 20),
      milliseconds(loaded - start), milliseconds(saved - loaded), mib(before), mib(after_load),
      mib(peak_kib()));
  return 0;
}
