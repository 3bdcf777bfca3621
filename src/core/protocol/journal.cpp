#include "core/protocol/journal.h"

#include "core/protocol/atomic_write.h"
#include "core/protocol/cell_text.h"
#include "core/protocol/protocol_file.h"
#include "core/text/bounded_file.h"
#include "core/text/text_encoding.h"
#include "core/scoring/ranking.h"

#include <algorithm>

#include <QDir>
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
const QString kCrLf = QStringLiteral("\r\n");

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
    return key + QLatin1Char('\t') + value + kCrLf;
}

// The value after "key TAB" on the line, or nothing when the key differs.
std::optional<QString> KeyValue(const QString& line, const QString& key)
{
    const QString prefix = key + QLatin1Char('\t');
    if (!line.startsWith(prefix))
        return std::nullopt;
    return line.mid(prefix.size());
}

JournalReadResult Broken(const QString& fileName, const QString& reason)
{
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
    return EncodeTextFile(text);
}

JournalReadResult ParseJournalBytes(const QByteArray& bytes, const QString& fileName)
{
    const std::optional<QString> text = DecodeTextFile(bytes);
    if (!text)
        return Broken(fileName, QStringLiteral("Die Datei ist keine Textdatei."));
    QStringList lines = text->split(kCrLf);
    if (lines.isEmpty() || lines.first() != kMagic)
        return Broken(fileName, QStringLiteral("Die Datei ist kein Journal von Chronalis."));
    // Written with a line end after "Ende": the last piece is empty.
    if (lines.size() < 9 || lines.last() != QString() || lines[lines.size() - 2] != kEnd)
        return Broken(fileName, QStringLiteral("Das Journal ist unvollständig."));
    lines.removeLast();
    lines.removeLast();

    JournalReadResult result;
    Journal& journal = result.journal;
    const auto date = KeyValue(lines[1], kDate);
    const auto state = KeyValue(lines[2], kState);
    const auto title1 = KeyValue(lines[3], kTitle1);
    const auto title2 = KeyValue(lines[4], kTitle2);
    if (!date || !state || !title1 || !title2 || lines[5] != kProtocol)
        return Broken(fileName, QStringLiteral("Der Kopf des Journals ist beschädigt."));
    // A journal written without a date keeps none.
    if (!date->isEmpty())
        journal.written = QDateTime::fromString(*date, Qt::ISODateWithMs);
    const std::optional<JournalState> knownState = StateFromText(*state);
    if ((!date->isEmpty() && !journal.written.isValid()) || !knownState)
        return Broken(fileName, QStringLiteral("Der Kopf des Journals ist beschädigt."));
    journal.state = *knownState;
    journal.titleLine1 = *title1;
    journal.titleLine2 = *title2;
    journal.header = RowFromProtocolLine(lines[6]);
    for (qsizetype i = 7; i < lines.size(); ++i)
        journal.rows.push_back(RowFromProtocolLine(lines[i]));
    return result;
}

QString WriteJournal(const QString& path, const Journal& journal)
{
    return WriteFileAtomically(path, JournalBytes(journal));
}

JournalReadResult ReadJournal(const QString& path)
{
    const BoundedFileRead read = ReadBoundedFile(path, kMaxJournalBytes);
    if (!read.ok())
        return Broken(path, read.reason + QLatin1Char('.'));
    return ParseJournalBytes(read.bytes, path);
}

bool HoldsUnsavedResults(const Journal& journal)
{
    return journal.state == JournalState::Open
           && std::any_of(journal.rows.begin(), journal.rows.end(),
                          [](const ResultRow& row) { return !IsEmptyResultRow(row); });
}

std::optional<Journal> UnsavedJournal(const QString& path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    JournalReadResult read = ReadJournal(path);
    if (!read.ok() || !HoldsUnsavedResults(read.journal))
        return std::nullopt;
    return std::move(read.journal);
}
