// The five-year projection as a pure function of the assumptions and year 1
// of the table: sales, costs, profits, cash and debt, each year's interest and
// remaining debt solved by repeated passes. Nothing here touches the screen.
#pragma once

#include <optional>

#include "analysis.h"

namespace castrane {

// Whether 1 / turnover is an amount: false for 0 and for a turnover so near 0
// that its reciprocal lies beyond the range of an amount.
bool has_cash_ratio(Amount turnover);

// The cash needed per dollar of sales: 1 / turnover stored, then rounded to
// the cent (3 gives 0.33, 8 gives 0.13). Only for a turnover that has one.
Amount cash_ratio_for(Amount turnover);

// Fills years 1 to 5 of every series and slot 6 of sales, depreciation and
// debt, from the assumptions and year 1 of sales, depreciation and debt. The
// table needs slots 0 to 6. A year whose passes never settle within 100
// passes keeps its opening debt and the figures of pass 100. An amount out
// of range or a division by zero ends the projection and is given back as
// its fault; the table then holds the years before the faulting step.
std::optional<ProjectionFault> compute_projection(const Assumptions& assumptions,
                                                  Projection& projection);

}  // namespace castrane
