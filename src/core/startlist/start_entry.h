#pragma once
#include <QString>

// One starter as the four starter boxes show it.
struct StartEntry {
    QString startNo, horse, rider, club;

    friend bool operator==(const StartEntry&, const StartEntry&) = default;
};

// The four fields of a start-list line: each field starts after a run of TABs
// and spaces and ends at the next TAB. So an empty field moves every later
// field one box forward, and spaces at a field's start are dropped.
StartEntry StartEntryFromLine(const QString& line);

// The start-number choice of a line: its text before the first TAB (a line
// beginning with a TAB gives an empty choice), looked for in the first 255
// characters only.
QString StartNumberChoice(const QString& line);

// The spectator's horse line, "7. Flora"; without a start number the horse
// alone (no lone ".").
QString HorseLine(const StartEntry& entry);
