#pragma once
#include "core/scoring/result_row.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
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
// as in the protocol text file, and an "Ende" line that shows this whole
// copy is complete. Every later change follows as one record line (see
// JournalRecordBytes). UTF-8 with a byte-order mark, so records of any
// text can be appended.
QByteArray JournalBytes(const Journal& journal);

// One change after the whole copy: "Zustand", "Zeile1", "Zeile2" or
// "Kopf" (the column titles), or "Aenderung" with a change of the rows as
// ResultsModel::LastChange() gives it; then the time of the change and the
// fields, all TAB-separated. A line cut short by a crash never counted.
struct JournalRecord {
    QString key;
    QStringList fields;
};
QByteArray JournalRecordBytes(const std::vector<JournalRecord>& records, const QDateTime& when);
JournalRecord StateRecord(JournalState state);
JournalRecord TitleRecord(int line, const QString& text); // line 1 or 2
JournalRecord HeaderRecord(const ResultRow& header);
JournalRecord RowsRecord(const QStringList& change);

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

// Keeps the journal file of a running protocol: each change is appended and
// synced before it counts; now and then the whole journal is written anew,
// so the file and the work of reading it back stay small.
class JournalWriter {
public:
    static constexpr int kRecordsBetweenWholes = 100;

    explicit JournalWriter(QString path) : path_(std::move(path)) {}
    const QString& Path() const { return path_; }
    // Empty on success, else the German message.
    QString WriteWhole(const Journal& journal);
    // Appends the records, or writes `whole()` instead when the file is not
    // yet this run's own, is due to be written anew, or the append failed.
    QString Append(const std::vector<JournalRecord>& records, const std::function<Journal()>& whole);

private:
    QString path_;
    int records_ = -1; // appended since the last whole write; -1 before the first
};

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
