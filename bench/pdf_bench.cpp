// Figures for a report written as PDF: the first open (cairo, libpaper and
// the font loaded in this process), and the time from a report's close (its
// finish) to the whole document renamed into place, as the run's document
// grows, and over fresh documents. Prints figures; judges nothing.
//
// Usage: pdf_bench FOLDER [first]   (first: only the first open and finish)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "printer/pdf_document.h"

namespace {

using Clock = std::chrono::steady_clock;

// castrane's worked example as the printer gets it.
std::string castrane_report() {
  const char* rows[] = {
      "Sales:            $ 100000.00 $ 110000.00 $ 121000.00 $ 133100.00 $ 146410.00 ",
      "Cost of Goods:    $  48000.00 $  52800.00 $  58080.00 $  63888.00 $  70276.80 ",
      "Gross Profit:     $  52000.00 $  57200.00 $  62920.00 $  69212.00 $  76133.20 ",
      "Depreciation:     $   5000.00 $   5000.00 $   5000.00 $   5000.00 $   5000.00 ",
      "Gen/Admin. Cost:  $  33000.00 $  36300.00 $  39930.00 $  43923.00 $  48315.30 ",
      "Fixed Costs:      $  38000.00 $  41300.00 $  44930.00 $  48923.00 $  53315.30 ",
      "",
      "Interest on Debt: $   6729.09 $   6311.05 $   5715.71 $   4908.06 $   3847.53 ",
      "Before Tax Profit:$   7270.91 $   9588.95 $  12274.29 $  15380.94 $  18970.37 ",
      "Taxes:            $   2035.85 $   2684.91 $   3436.80 $   4306.66 $   5311.70 ",
      "Net Profit:       $   5235.06 $   6904.04 $   8837.49 $  11074.28 $  13658.67 ",
      "",
      "Operating Cash:   $  10235.06 $  11904.04 $  13837.49 $  16074.28 $  18658.67 ",
      "Change in Capital:$   3000.00 $   3300.00 $   3630.00 $   3993.00 $   4392.30 ",
      "Capital Expense:  $   5300.00 $   5618.00 $   5955.08 $   6312.38 $   6691.13 ",
      "Debt Reduction:   $   1935.06 $   2986.04 $   4252.41 $   5768.90 $   7575.24 ",
  };
  std::string bytes =
      "                      1990        1991        1992        1993        1994      \r\n \r\n";
  for (const char* row : rows) bytes += std::string(row) + "\r\n";
  bytes += "Remaining Debt:   $  48064.94 $  45078.90 $  40826.49 $  35057.59 $  27482.35 \f\r\n";
  return bytes;
}

double milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

template <class Step>
double timed(Step step) {
  const auto start = Clock::now();
  step();
  return milliseconds(Clock::now() - start);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pdf_bench FOLDER [first]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const bool first_only = argc > 2 && std::string_view(argv[2]) == "first";
  const std::string report = castrane_report();
  try {
    console::PdfDocument document(folder + "/run.pdf", "castrane");
    const double open = timed([&] { document.open(); });
    document.write(report);
    const double close = timed([&] { document.finish(); });
    document.close();
    if (first_only) {
      std::printf("%.2f %.2f\n", open, close);
      return 0;
    }
    std::printf("first report of the run: open %.2f ms, close to PDF on disk %.2f ms\n", open,
                close);

    // The run's document grows: each close writes every report so far.
    std::vector<double> growing;
    for (int reports = 2; reports <= 20; ++reports) {
      document.open();
      document.write(report);
      growing.push_back(timed([&] { document.finish(); }));
      document.close();
    }
    std::printf(
        "close to PDF on disk, the run's report 2: %.2f ms, 5: %.2f ms, 10: %.2f ms, "
        "20: %.2f ms\n",
        growing[0], growing[3], growing[8], growing[18]);

    // One report in a fresh document, the libraries already loaded.
    std::vector<double> single;
    for (int i = 0; i < 30; ++i) {
      console::PdfDocument fresh(folder + "/fresh.pdf", "castrane");
      fresh.open();
      fresh.write(report);
      single.push_back(timed([&] { fresh.finish(); }));
      fresh.close();
    }
    std::printf("close to PDF on disk, one report (30 runs): median %.2f ms, worst %.2f ms\n",
                median(single), *std::max_element(single.begin(), single.end()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pdf_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
