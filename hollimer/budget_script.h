// The lines a user types for one whole analysis, question by question, for
// the tests that drive the program through the memory backend. Only the
// tests link it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "testing/memory_backend.h"

namespace hollimer {

struct BudgetScript {
  // The three numbers of pay checks, then the other-income answer (and any
  // answer refused before it).
  std::vector<std::string> income = {"0", "0", "0", "N"};
  std::vector<std::string> check_amounts;     // weekly checks first, then semi-weekly, monthly
  std::vector<std::string> other_income;      // "Source,Amount" lines, an ending entry included
  std::map<int, std::string> fixed_expenses;  // by label number 1-25; the others are 0
  std::vector<std::string> other_expenses = {"E,0"};
  std::vector<std::string> loan_counts = {"0", "0", "0"};
  std::vector<std::string> loans;  // weekly entries, monthly entries, then the other total

  // Queues every line, each followed by Enter. The print question is left
  // to the test.
  void type_into(console::MemoryBackend& backend) const;
};

}  // namespace hollimer
