#pragma once
#include <QString>
#include <QStringList>

// What a start-list reader hands back: the lines of the list (one per starter,
// four TAB-separated fields), or the message that says why there are none.
struct StartListRead {
    QStringList entries;
    QString error;

    bool Ok() const { return error.isEmpty(); }
};

// A list longer than this is no start list; the bound keeps a damaged or
// wrongly chosen file from filling the memory.
constexpr qsizetype kMaxStartListEntries = 1'000'000;

QString TooManyEntriesMessage();
