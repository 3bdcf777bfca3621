#pragma once
#include "core/scoring/result_row.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// The journal keeps the whole protocol in the user's data folder after
// every change, so no result is lost when the program or the machine goes
// down; at the next start the program offers to bring it back.
enum class JournalState {
    Open, // results the operator has neither saved nor cleared
    Saved, // the protocol was saved to a file since its last change
    Cleared,
};

struct Journal {
    QDateTime written;
    JournalState state = JournalState::Open;
    QString titleLine1, titleLine2;
    ResultRow header;
    std::vector<ResultRow> rows;
};

// Format: a first line naming the format, "Datum", "Zustand", "Zeile1" and
// "Zeile2" lines (key, TAB, value), a "Protokoll" line, the header and rows
// as in the protocol text file, and an "Ende" line that shows the journal is
// complete. Encoded by EncodeTextFile.
QByteArray JournalBytes(const Journal& journal);

struct JournalReadResult {
    Journal journal;
    QString error; // German; empty when the journal was read
    // Set with an error when the head was readable but the journal is cut
    // short: `journal` then holds the rows that were written whole.
    bool damaged = false;
    bool ok() const { return error.isEmpty(); }
};

JournalReadResult ParseJournalBytes(const QByteArray& bytes, const QString& fileName);

// Writes the journal atomically (a kill in the middle leaves the previous
// journal). Empty on success, else the German message of WriteFileAtomically.
QString WriteJournal(const QString& path, const Journal& journal);

// Reads a journal; a missing file is an error like any other.
JournalReadResult ReadJournal(const QString& path);

// True when the journal holds at least one result row that was neither
// saved nor cleared: the case for the question whether to bring it back.
bool HoldsUnsavedResults(const Journal& journal);

// The result rows of the journal (the empty placeholder row not counted).
int ResultCount(const Journal& journal);

// What the last run left for the recovery question.
struct JournalOffer {
    Journal journal;
    bool damaged = false; // only the complete rows of a cut journal
};

// The journal file at the path when it holds such results; none when there
// is no file or its results were saved or cleared. A file there that cannot
// be read whole is first moved aside under a dated name
// ("Zeitenprotokoll beschädigt 2024-05-01 14-03-07.journal"), so no later
// write destroys it; its complete rows are offered.
std::optional<JournalOffer> UnsavedJournal(const QString& path, const QDateTime& now = QDateTime::currentDateTime());

// The question that offers the journal back, with its count and date.
QString RecoveryQuestion(const JournalOffer& offer);

// Keeps a journal the operator declined beside the journal file, named by
// its date ("Zeitenprotokoll vom 2024-05-01 14-03-07.journal"); only the
// newest ten such copies stay. Empty on success, else the German message.
QString KeepDeclinedJournal(const QString& journalPath, const Journal& journal);
constexpr int kDeclinedJournalsKept = 10;
