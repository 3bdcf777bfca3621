#pragma once
#include "core/scoring/result_row.h"

// The nine cells of a finished round. Ranked rows carry the start number in
// the rank cell until RankResults numbers them; "EL" and "AUS" mark an
// elimination and a withdrawal.
ResultRow BuildResultRow(const RoundResultInput& input);
