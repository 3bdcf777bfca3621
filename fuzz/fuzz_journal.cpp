// Any bytes as a journal: no crash, no hang; what is read has whole rows of
// clean cells and reads back the same once written again.
#include "core/protocol/journal.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool Clean(const QString& text)
{
    return !text.contains(u'\t') && !text.contains(u'\r') && !text.contains(u'\n');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const JournalReadResult read = ParseJournalBytes(bytes, QStringLiteral("j"));
    Require(!read.damaged || !read.ok());
    if (!read.ok() && !read.damaged) {
        Require(read.journal.rows.empty());
        return 0;
    }
    const Journal& journal = read.journal;
    for (const ResultRow& row : journal.rows) {
        for (const QString& cell : row)
            Require(Clean(cell));
    }
    Require(Clean(journal.titleLine1) && Clean(journal.titleLine2));
    // Written whole, the journal reads back as it was.
    const QByteArray whole = JournalBytes(journal);
    const JournalReadResult again = ParseJournalBytes(whole, QStringLiteral("j"));
    Require(again.ok() && !again.damaged);
    Require(again.journal.rows == journal.rows && again.journal.state == journal.state);
    Require(again.journal.titleLine1 == journal.titleLine1 && again.journal.titleLine2 == journal.titleLine2);
    Require(JournalBytes(again.journal) == whole);
    return 0;
}
