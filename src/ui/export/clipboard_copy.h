#pragma once
#include "core/scoring/result_row.h"

#include <vector>

// Puts the protocol on the system clipboard as plain text (header row first,
// TAB-separated, CR LF after every row), replacing what it held.
void CopyProtocolToClipboard(const ResultRow& header, const std::vector<ResultRow>& rows);
