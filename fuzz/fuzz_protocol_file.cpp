// Any bytes as a protocol file ("Protokoll öffnen"): no crash, no hang; a
// file that is refused gives a message and no rows; a file that is taken
// gives rows that the protocol writers write and the reader reads back
// exactly, in both forms.
#include "core/protocol/protocol_file.h"
#include "core/scoring/results_model.h"

#include "fuzz_require.h"

#include <cstdint>
#include <cstdlib>

namespace {

void RequireSameRows(const QByteArray& bytes, const std::vector<ResultRow>& rows)
{
    const ProtocolReadResult again = ParseProtocolBytes(bytes, QStringLiteral("wieder.txt"));
    Require(again.ok());
    Require(again.rows == rows);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ProtocolReadResult read = ParseProtocolBytes(bytes, QStringLiteral("protokoll.txt"));
    if (!read.ok()) {
        Require(read.rows.empty());
        Require(read.error.contains(QStringLiteral("protokoll.txt")));
        return 0;
    }
    for (const ResultRow& row : read.rows) {
        for (const QString& cell : row) {
            Require(cell.size() <= 200);
            for (QChar c : cell)
                Require(c.category() != QChar::Other_Control);
        }
    }
    const ResultRow header = ResultHeaders(2);
    RequireSameRows(ProtocolTextBytes(header, read.rows), read.rows);
    RequireSameRows(SemicolonFileBytes(header, read.rows), read.rows);
    return 0;
}
