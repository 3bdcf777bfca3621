#pragma once
#include "core/scoring/result_row.h"

// The nine cells of a finished round. Ranked rows carry the start number in
// the rank cell until RankResults numbers them; "EL" and "AUS" mark an
// elimination and a withdrawal. Field texts are read with the default
// locale; a text that is not a number counts as 0.
ResultRow BuildResultRow(const RoundResultInput& input);
