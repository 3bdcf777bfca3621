/*
 * Writes and reads the journal file. JournalBytes gives the whole copy, JournalRecordBytes the
 * change lines appended after it, and ParseJournalBytes reads the head and rows by position, then
 * replays the records through ApplyRecords. JournalWriter counts appended records and writes the
 * whole copy anew before its first append, after kRecordsBetweenWholes records or when an append
 * fails. At start UnsavedJournal reads the file, moves an unreadable one aside under a dated name,
 * and offers it only when it is open and holds results; KeepDeclinedJournal stores a declined copy
 * and prunes the oldest.
 */
#include "core/protocol/journal.h"

#include "core/protocol/atomic_write.h"
#include "core/protocol/journal_append.h"
#include "core/protocol/cell_text.h"
#include "core/protocol/protocol_file.h"
#include "core/text/bounded_file.h"
#include "core/text/text_encoding.h"
#include "core/scoring/ranking.h"
#include "core/scoring/results_model.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A journal holds one class; anything this large is not one of ours.
constexpr qint64 kMaxJournalBytes = qint64(64) * 1024 * 1024;

const QString kMagic = QStringLiteral("Chronalis-Journal 1");
const QString kDate = QStringLiteral("Datum");
const QString kState = QStringLiteral("Zustand");
const QString kTitle1 = QStringLiteral("Zeile1");
const QString kTitle2 = QStringLiteral("Zeile2");
const QString kProtocol = QStringLiteral("Protokoll");
const QString kEnd = QStringLiteral("Ende");
const QString kHeader = QStringLiteral("Kopf");
const QString kChange = QStringLiteral("Aenderung");
const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");
const QString kCrLf = QStringLiteral("\r\n");

// Open, and any value outside the three cases, falls through to "offen".
QString StateText(JournalState state)
{
    switch (state) {
    case JournalState::Saved:
        return QStringLiteral("gespeichert");
    case JournalState::Cleared:
        return QStringLiteral("geloescht");
    case JournalState::Open:
        break;
    }
    return QStringLiteral("offen");
}

// Tries each of the three states, so an unknown word gives nullopt; readers treat that as a
// damaged head or record.
std::optional<JournalState> StateFromText(const QString& text)
{
    for (JournalState state : {JournalState::Open, JournalState::Saved, JournalState::Cleared}) {
        if (StateText(state) == text)
            return state;
    }
    return std::nullopt;
}

QString KeyLine(const QString& key, const QString& value)
{
    // The value is written as given; JournalBytes cleans the titles first, so no TAB or line end
    // can split a head line.
    return key + QLatin1Char('\t') + value + kCrLf;
}

// The value after "key TAB" on the line, or nothing when the key differs.
std::optional<QString> KeyValue(const QString& line, const QString& key)
{
    const QString prefix = key + QLatin1Char('\t');
    if (!line.startsWith(prefix))
        return std::nullopt;
    // For key "Zeile1", the line "Zeile1\tAbc" gives "Abc", "Zeile1\t" gives an empty string, and
    // "Zeile1" without a TAB gives nullopt.
    return line.mid(prefix.size());
}

// A free name beside the file: the prefix, the date and the file's ending.
QString DatedFileBeside(const QString& path, const QString& prefix, const QDateTime& date)
{
    const QFileInfo file(path);
    const QString stem
        = prefix + QLatin1Char(' ') + date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    // A file without an ending gets a bare "." after the stem.
    const QString suffix = QLatin1Char('.') + file.suffix();
    QString name = stem + suffix;
    // A taken name gets " (2)", " (3)" and so on; the name is only checked, not reserved.
    for (int n = 2; file.dir().exists(name); ++n)
        name = stem + QStringLiteral(" (%1)").arg(n) + suffix;
    return file.dir().filePath(name);
}

// Applies the records after the whole copy, up to the first that is
// damaged; false when there was one.
bool ApplyRecords(const QStringList& records, Journal& journal)
{
    // Made lazily, so records that only change state, titles or header leave the rows of the whole
    // copy untouched and skip the round trip below.
    std::optional<ResultsModel> model; // made at the first change of the rows
    bool intact = true;
    for (const QString& line : records) {
        QStringList fields = line.split(QLatin1Char('\t'));
        // Key, time and at least one value are needed; anything shorter counts as damage.
        if (fields.size() < 3) {
            intact = false;
            break;
        }
        const QString key = fields.takeFirst();
        // An unreadable time does not reject the record; it only leaves journal.written unchanged.
        const QDateTime when = QDateTime::fromString(fields.takeFirst(), Qt::ISODateWithMs);
        std::optional<JournalState> state;
        // Each key needs its exact field count: one for state and titles, ResultColumnCount for
        // the header. A wrong count, an unknown key or an unknown state word ends the replay as
        // damaged, and the records before it stay applied.
        if (key == kState && fields.size() == 1 && (state = StateFromText(fields[0])))
            journal.state = *state;
        else if ((key == kTitle1 || key == kTitle2) && fields.size() == 1)
            (key == kTitle1 ? journal.titleLine1 : journal.titleLine2) = CleanCellText(fields[0]);
        else if (key == kHeader && fields.size() == ResultColumnCount)
            std::transform(fields.begin(), fields.end(), journal.header.begin(), CleanCellText);
        else if (key == kChange) {
            if (!model) {
                model.emplace();
                // Seeded with the rows of the whole copy; header records change journal.header
                // only and never reach the model.
                model->SetRows(journal.rows);
            }
            // A change the model cannot replay stops here; the changes replayed so far are kept.
            if (!model->Replay(fields)) {
                intact = false;
                break;
            }
        } else {
            intact = false;
            break;
        }
        // Written ends up as the time of the last applied record, so the recovery question names
        // the last change, not the whole copy.
        if (when.isValid())
            journal.written = when;
    }
    if (model) {
        // Replayed rows are read as a whole copy would give them back (a
        // blank cell, for one, reads back empty), so a recovery is the same
        // whether or not the journal was compacted since.
        journal.rows = model->Rows();
        for (ResultRow& row : journal.rows)
            row = RowFromProtocolLine(ProtocolTextLine(row));
    }
    return intact;
}

JournalReadResult Broken(const QString& fileName, const QString& reason)
{
    // The journal stays empty and damaged false; ParseJournalBytes sets both itself when its head
    // was readable.
    JournalReadResult result;
    result.error = QStringLiteral("Das Journal „%1“ konnte nicht gelesen werden: %2")
                       .arg(QDir::toNativeSeparators(fileName), reason);
    return result;
}

} // namespace

QByteArray JournalBytes(const Journal& journal)
{
    QString text = kMagic + kCrLf;
    text += KeyLine(kDate, journal.written.toString(Qt::ISODateWithMs));
    text += KeyLine(kState, StateText(journal.state));
    text += KeyLine(kTitle1, CleanCellText(journal.titleLine1));
    text += KeyLine(kTitle2, CleanCellText(journal.titleLine2));
    text += kProtocol + kCrLf;
    text += ProtocolTextLine(journal.header);
    for (const ResultRow& row : journal.rows)
        text += ProtocolTextLine(row);
    text += kEnd + kCrLf;
    // Only the whole copy starts with the byte-order mark; appended records are bare UTF-8.
    return kUtf8Mark + text.toUtf8();
}

QByteArray JournalRecordBytes(const std::vector<JournalRecord>& records, const QDateTime& when)
{
    QString text;
    for (const JournalRecord& record : records) {
        // Every record of one call carries the same time.
        QStringList fields{record.key, when.toString(Qt::ISODateWithMs)};
        for (const QString& field : record.fields)
            fields << CleanCellText(field);
        text += fields.join(QLatin1Char('\t')) + kCrLf;
    }
    return text.toUtf8();
}

JournalRecord StateRecord(JournalState state)
{
    return {kState, {StateText(state)}};
}

JournalRecord TitleRecord(int line, const QString& text)
{
    // Any number other than 1 gives the second line.
    return {line == 1 ? kTitle1 : kTitle2, {text}};
}

JournalRecord HeaderRecord(const ResultRow& header)
{
    return {kHeader, QStringList(header.begin(), header.end())};
}

JournalRecord RowsRecord(const QStringList& change)
{
    return {kChange, change};
}

JournalReadResult ParseJournalBytes(const QByteArray& bytes, const QString& fileName)
{
    // What follows the last line end is a line a crash cut short (perhaps in
    // the middle of a character): it is left out before decoding.
    const qsizetype lastLineEnd = bytes.lastIndexOf("\r\n");
    // The cut keeps the last CRLF, so "…Ende\r\nZust" is read as "…Ende\r\n"; bytes without any
    // CRLF are decoded as they are.
    const std::optional<QString> text
        = DecodeTextFile(lastLineEnd < 0 ? bytes : bytes.left(lastLineEnd + 2));
    if (!text)
        return Broken(fileName, QStringLiteral("Die Datei ist keine Textdatei."));
    // Text that ends in CRLF splits into a trailing empty string, which removeLast drops.
    QStringList lines = text->split(kCrLf);
    if (lines.first() != kMagic)
        return Broken(fileName, QStringLiteral("Die Datei ist kein Journal von Chronalis."));
    lines.removeLast(); // empty, or the line cut short
    // The whole copy ends at the first "Ende" after the head; records follow.
    const qsizetype end = lines.indexOf(kEnd, 7);
    const bool complete = end >= 0;
    // Records exist only after "Ende", so an incomplete copy has none to replay.
    const QStringList records = complete ? lines.mid(end + 1) : QStringList();
    if (complete)
        lines.resize(end);
    const QString incomplete = QStringLiteral("Das Journal ist unvollständig.");
    const QString badHead = QStringLiteral("Der Kopf des Journals ist beschädigt.");
    // Too few lines for the head: "damaged head" if "Ende" was seen, else "incomplete".
    if (lines.size() < 7)
        return Broken(fileName, complete ? badHead : incomplete);

    JournalReadResult result;
    Journal& journal = result.journal;
    const auto date = KeyValue(lines[1], kDate);
    const auto state = KeyValue(lines[2], kState);
    const auto title1 = KeyValue(lines[3], kTitle1);
    const auto title2 = KeyValue(lines[4], kTitle2);
    if (!date || !state || !title1 || !title2 || lines[5] != kProtocol)
        return Broken(fileName, badHead);
    // A journal written without a date keeps none.
    if (!date->isEmpty())
        journal.written = QDateTime::fromString(*date, Qt::ISODateWithMs);
    const std::optional<JournalState> knownState = StateFromText(*state);
    // A date that is present but unparsable, or an unknown state word, makes the head damaged.
    if ((!date->isEmpty() && !journal.written.isValid()) || !knownState)
        return Broken(fileName, badHead);
    journal.state = *knownState;
    journal.titleLine1 = CleanCellText(*title1);
    journal.titleLine2 = CleanCellText(*title2);
    journal.header = RowFromProtocolLine(lines[6]);
    for (qsizetype i = 7; i < lines.size(); ++i)
        journal.rows.push_back(RowFromProtocolLine(lines[i]));
    const bool recordsRead = ApplyRecords(records, journal);
    if (!recordsRead)
        result.error = Broken(fileName, QStringLiteral("Eine Änderung im Journal ist beschädigt.")).error;
    // At most one of these two errors arises, since an incomplete copy has no records to fail.
    if (!complete)
        result.error = Broken(fileName, incomplete).error;
    // Damaged is set only here, after the head was read; the early returns above leave it false,
    // so their result is never offered.
    result.damaged = !result.ok();
    return result;
}

QString WriteJournal(const QString& path, const Journal& journal)
{
    return WriteFileAtomically(path, JournalBytes(journal));
}

QString JournalWriter::WriteWhole(const Journal& journal)
{
    const QString error = WriteJournal(path_, journal);
    // After a failed whole write the count goes back to -1, so the next Append writes the whole
    // copy again.
    records_ = error.isEmpty() ? 0 : -1;
    return error;
}

QString JournalWriter::Append(const std::vector<JournalRecord>& records, const std::function<Journal()>& whole)
{
    // With 98 records appended, 3 more make 101, over 100, so the whole copy is written; 2 more
    // make exactly 100 and are appended. whole() is built only when needed.
    if (records_ < 0 || records_ + int(records.size()) > kRecordsBetweenWholes)
        return WriteWhole(whole());
    const QString error = AppendSynced(path_, JournalRecordBytes(records, QDateTime::currentDateTime()));
    if (!error.isEmpty())
        return WriteWhole(whole()); // a copy written whole does not depend on a half append
    // Counted only after a successful append.
    records_ += int(records.size());
    return QString();
}

JournalReadResult ReadJournal(const QString& path)
{
    const BoundedFileRead read = ReadBoundedFile(path, kMaxJournalBytes);
    // The read's reason gets a closing period, as Broken puts it after a colon.
    if (!read.ok())
        return Broken(path, read.reason + QLatin1Char('.'));
    return ParseJournalBytes(read.bytes, path);
}

int ResultCount(const Journal& journal)
{
    return int(std::count_if(journal.rows.begin(), journal.rows.end(),
                             [](const ResultRow& row) { return !IsEmptyResultRow(row); }));
}

bool HoldsUnsavedResults(const Journal& journal)
{
    return journal.state == JournalState::Open && ResultCount(journal) > 0;
}

std::optional<JournalOffer> UnsavedJournal(const QString& path, const QDateTime& now)
{
    // No file is no offer, and nothing is read or moved.
    if (!QFileInfo::exists(path))
        return std::nullopt;
    JournalReadResult read = ReadJournal(path);
    // A failed read moves a regular file aside whether or not its rows are offered; a folder at
    // the path stays in place.
    if (!read.ok() && QFileInfo(path).isFile())
        QFile::rename(path, DatedFileBeside(path, QStringLiteral("Zeitenprotokoll beschädigt"), now));
    // Offered when read whole or damaged with a readable head, and only when open with result
    // rows; an unreadable head offers nothing.
    if ((!read.ok() && !read.damaged) || !HoldsUnsavedResults(read.journal))
        return std::nullopt;
    return JournalOffer{std::move(read.journal), read.damaged};
}

QString RecoveryQuestion(const JournalOffer& offer)
{
    const int count = ResultCount(offer.journal);
    // Singular for one result, plural otherwise, zero included.
    const QString results = count == 1 ? QStringLiteral("1 Ergebnis") : QStringLiteral("%1 Ergebnisse").arg(count);
    if (offer.damaged)
        return QStringLiteral("%1 aus einem beschädigten Zeitenprotokoll wiederherstellen?").arg(results);
    // A journal written without a date gets a question without one.
    if (!offer.journal.written.isValid())
        return QStringLiteral("%1 aus dem letzten Zeitenprotokoll wiederherstellen?").arg(results);
    return QStringLiteral("%1 aus dem Zeitenprotokoll vom %2 Uhr wiederherstellen?")
        .arg(results, offer.journal.written.toLocalTime().toString(QStringLiteral("dd.MM.yyyy, HH:mm")));
}

QString KeepDeclinedJournal(const QString& journalPath, const Journal& journal)
{
    const QString prefix = QStringLiteral("Zeitenprotokoll vom");
    // A journal without a valid date is named by the current time.
    const QDateTime date = journal.written.isValid() ? journal.written : QDateTime::currentDateTime();
    const QString error = WriteJournal(DatedFileBeside(journalPath, prefix, date), journal);
    if (!error.isEmpty())
        return error;
    // The dated names sort by age.
    const QDir folder = QFileInfo(journalPath).dir();
    // Only "*.journal" names with this prefix are counted; sorted by name, the dated names come
    // oldest first.
    const QStringList kept = folder.entryList({prefix + QStringLiteral(" *.journal")}, QDir::Files, QDir::Name);
    // The new copy is written first and so counts among the ten kept; with 12 copies, the first
    // two are removed.
    for (qsizetype i = 0; i + kDeclinedJournalsKept < kept.size(); ++i)
        QFile::remove(folder.filePath(kept[i]));
    return QString();
}
