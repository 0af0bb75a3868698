// The formulas of the calculators, as pure functions on each calculator's
// record: they read its inputs and fill in its results. Each step is worked
// out in extended precision and stored as an amount before the next step
// starts. Nothing here touches the screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ratio_values.h"

namespace brevant {

// Why a formula has no answer: a division by zero (error 11), 0 / 0 or a
// result outside the range of an amount (error 6). The hint names the input
// at fault in the user's words.
struct FormulaFault {
  int error = 0;
  std::string_view hint;

  // What the calculator shows in place of its results, for example
  // "Division by zero - current liabilities are 0".
  std::string text() const;

  friend bool operator==(const FormulaFault&, const FormulaFault&) = default;
};

// Every work_out gives no fault and a filled record, or the fault that ended
// it; the results before the faulting step are then filled in, later ones not.
using FormulaOutcome = std::optional<FormulaFault>;

// A ratio as a whole percentage, halves going up: 0.256 gives 26, -0.125 gives
// -12. Worked on the stored amount, so 0.255 (stored a little below) gives 25.
// Error 6 when the percentage lies outside the range of an amount.
Amount round_percent(Amount ratio);

FormulaOutcome work_out(BreakEvenPoint& values);
FormulaOutcome work_out(SalesAnalysis& values);
FormulaOutcome work_out(MarginOfSafety& values);
FormulaOutcome work_out(ProfitVolumeRatio& values);

// The current ratio is worked out in two parts: its first result lines are on
// the screen before the ratio divides.
FormulaOutcome work_out_working_capital(CurrentRatio& values);
FormulaOutcome work_out_current_ratio(CurrentRatio& values);
FormulaOutcome work_out(AcidTestRatio& values);
FormulaOutcome work_out(DaysSalesInReceivables& values);
FormulaOutcome work_out(AssetsToLiabilitiesRatio& values);
FormulaOutcome work_out(EquityRatio& values);

FormulaOutcome work_out(SalesToAssetsRatio& values);
FormulaOutcome work_out(ReturnOnAssets& values);
FormulaOutcome work_out(AverageRateOfReturn& values);
FormulaOutcome work_out(InventoryTurnover& values);
FormulaOutcome work_out(EquityToLiabilitiesRatio& values);
FormulaOutcome work_out(RateEarnedOnTotalAssets& values);

// The days in the month are read by the annual rate only.
FormulaOutcome work_out_monthly(LaborTurnover& values);
FormulaOutcome work_out_annual(LaborTurnover& values);

}  // namespace brevant
