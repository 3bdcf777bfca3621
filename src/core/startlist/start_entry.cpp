/*
 * Splits a start-list line into the four starter fields, and derives from a line its start-number
 * choice and the spectator's horse line.
 */
#include "core/startlist/start_entry.h"

namespace {

constexpr QChar kTab = u'\t';

bool IsSkipped(QChar c)
{
    return c == kTab || c == u' ';
}

} // namespace

StartEntry StartEntryFromLine(const QString& line)
{
    StartEntry entry;
    qsizetype pos = 0;
    const qsizetype end = line.size();
    // Leading TABs and spaces are skipped for each field, so a run of TABs counts as one
    // separator; fields the line runs out of stay empty.
    for (QString* field : {&entry.startNo, &entry.horse, &entry.rider, &entry.club}) {
        while (pos < end && IsSkipped(line[pos]))
            ++pos;
        const qsizetype start = pos;
        while (pos < end && line[pos] != kTab)
            ++pos;
        *field = line.mid(start, pos - start);
    }
    return entry;
}

QString StartNumberChoice(const QString& line)
{
    const QString head = line.left(255);
    const qsizetype tab = head.indexOf(kTab);
    return tab < 0 ? head : head.left(tab);
}

QString HorseLine(const StartEntry& entry)
{
    if (entry.startNo.isEmpty())
        return entry.horse;
    return entry.startNo + QStringLiteral(". ") + entry.horse;
}
