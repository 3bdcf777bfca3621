#include "core/protocol/protocol_file.h"

#include "core/protocol/cell_text.h"
#include "core/text/bounded_file.h"
#include "core/text/text_encoding.h"
#include "core/scoring/ranking.h"
#include "core/scoring/results_model.h"

#include <QDir>

#include <algorithm>

namespace {

const QChar kTab = QLatin1Char('\t');
const QChar kSemicolon = QLatin1Char(';');
const QChar kQuote = QLatin1Char('"');
const QString kCrLf = QStringLiteral("\r\n");

// A protocol of a few hundred starters has a few dozen kilobytes; anything
// this large was chosen by mistake and is not read into memory.
constexpr qint64 kMaxProtocolBytes = 32 * 1024 * 1024;

// No cell of a protocol is this long; a longer one is no protocol's.
constexpr qsizetype kMaxCellLength = 200;

// A quoted field spans at most this many lines, so a stray quote in a file
// written without quoting cannot swallow the rest of the file.
constexpr int kMaxQuotedLineBreaks = 8;

bool IsLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

QString QuotedForSemicolonFile(const QString& cell)
{
    if (!cell.contains(kSemicolon) && !cell.contains(kQuote))
        return cell;
    QString doubled = cell;
    doubled.replace(kQuote, QStringLiteral("\"\""));
    return kQuote + doubled + kQuote;
}

// Where a quoted semicolon field starting at `open` ends: the content, with
// doubled quotes made single, and the position after the closing quote. Only
// a closing quote followed by ";", a line break or the end counts; otherwise
// the field is not quoted after all (an old file with a quote in a name).
struct QuotedField {
    bool found = false;
    QString value;
    qsizetype end = 0;
};

QuotedField ReadQuotedField(const QString& text, qsizetype open)
{
    QuotedField field;
    int lineBreaks = 0;
    for (qsizetype k = open + 1; k < text.size(); ++k) {
        const QChar c = text[k];
        if (c == QLatin1Char('\n') && ++lineBreaks > kMaxQuotedLineBreaks)
            return {};
        if (c != kQuote) {
            field.value += c;
            continue;
        }
        if (k + 1 < text.size() && text[k + 1] == kQuote) {
            field.value += kQuote;
            ++k;
            continue;
        }
        const qsizetype after = k + 1;
        if (after < text.size() && text[after] != kSemicolon && !IsLineBreak(text[after]))
            return {};
        field.found = true;
        field.end = after;
        return field;
    }
    return {};
}

qsizetype LineEnd(const QString& text, qsizetype from)
{
    qsizetype k = from;
    while (k < text.size() && !IsLineBreak(text[k]))
        ++k;
    return k;
}

qsizetype NextLineStart(const QString& text, qsizetype lineEnd)
{
    if (lineEnd < text.size() && text[lineEnd] == QLatin1Char('\r'))
        ++lineEnd;
    if (lineEnd < text.size() && text[lineEnd] == QLatin1Char('\n'))
        ++lineEnd;
    return lineEnd;
}

QStringList SplitTabLine(const QString& line)
{
    QStringList fields = line.split(kTab, Qt::SkipEmptyParts);
    if (line.startsWith(kTab))
        fields.prepend(QString());
    return fields;
}

// One semicolon record from `pos`; returns where the next record starts.
// Empty fields keep their column: the semicolon file writes empty cells as
// nothing between two semicolons, or after the last one.
qsizetype ReadSemicolonRecord(const QString& text, qsizetype pos, QStringList& fields)
{
    for (;;) {
        if (pos < text.size() && text[pos] == kQuote) {
            const QuotedField quoted = ReadQuotedField(text, pos);
            if (quoted.found) {
                fields << quoted.value;
                pos = quoted.end;
                if (pos < text.size() && text[pos] == kSemicolon) {
                    ++pos;
                    continue;
                }
                return NextLineStart(text, pos);
            }
        }
        qsizetype end = pos;
        while (end < text.size() && text[end] != kSemicolon && !IsLineBreak(text[end]))
            ++end;
        fields << text.mid(pos, end - pos);
        if (end < text.size() && text[end] == kSemicolon) {
            pos = end + 1;
            // A ";" at the end: the last cell is empty (the writer puts no
            // ";" after the last cell).
            if (pos >= text.size() || IsLineBreak(text[pos])) {
                fields << QString();
                return NextLineStart(text, pos);
            }
            continue;
        }
        return NextLineStart(text, end);
    }
}

bool LooksBinary(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f' && u != '\v' && u != 0x1A)
            return true;
    }
    return false;
}

QString ReadError(const QString& fileName, const QString& reason)
{
    return QStringLiteral("Das Zeitenprotokoll „%1“ konnte nicht geladen werden: %2")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

QString CellForFile(const QString& cell)
{
    const QString clean = CleanCellText(cell);
    return clean.isEmpty() ? QStringLiteral(" ") : clean;
}

QString CellFromFile(const QString& field)
{
    const QString clean = CleanCellText(field);
    return clean == QStringLiteral(" ") ? QString() : clean;
}

QStringList SplitProtocolLine(const QString& line)
{
    if (line.contains(kTab))
        return SplitTabLine(line);
    QStringList fields;
    if (!line.isEmpty())
        ReadSemicolonRecord(line, 0, fields);
    return fields;
}

ResultRow RowFromFields(const QStringList& fields)
{
    ResultRow row;
    for (int i = 0; i < ResultColumnCount && i < fields.size(); ++i)
        row[i] = CellFromFile(fields[i]);
    return row;
}

QString Lines(const ResultRow& header, const std::vector<ResultRow>& rows, QString (*line)(const ResultRow&))
{
    QString text = line(header);
    for (const ResultRow& row : rows)
        text += line(row);
    return text;
}

QString SemicolonLine(const ResultRow& row)
{
    QStringList cells;
    for (const QString& cell : row)
        cells << QuotedForSemicolonFile(CleanCellText(cell));
    return cells.join(kSemicolon) + kCrLf;
}

} // namespace

QString ProtocolTextLine(const ResultRow& row)
{
    QString line;
    for (const QString& cell : row)
        line += CellForFile(cell) + kTab;
    return line + kCrLf;
}

ResultRow RowFromProtocolLine(const QString& line)
{
    return RowFromFields(SplitProtocolLine(line));
}

QByteArray ProtocolTextBytes(const ResultRow& header, const std::vector<ResultRow>& rows)
{
    return EncodeTextFile(Lines(header, rows, ProtocolTextLine));
}

QByteArray SemicolonFileBytes(const ResultRow& header, const std::vector<ResultRow>& rows)
{
    return EncodeTextFile(Lines(header, rows, SemicolonLine));
}

namespace {

QString ColumnName(int column)
{
    return ResultHeaders(2)[column];
}

bool IsRankText(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == kMissing || t == kEliminated || t == kWithdrawn
        || std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Why a record of the file is no row of a protocol, or empty when it is one.
QString RowProblem(const QStringList& fields, int line)
{
    if (fields.size() != ResultColumnCount)
        return QStringLiteral("Zeile %1 hat %2 statt neun Spalten.").arg(line).arg(fields.size());
    for (int column = 0; column < ResultColumnCount; ++column) {
        const QString cell = CellFromFile(fields[column]);
        const auto where = [&] { return QStringLiteral("Zeile %1, Spalte „%2“: ").arg(line).arg(ColumnName(column)); };
        if (cell.size() > kMaxCellLength)
            return where() + QStringLiteral("Der Text ist länger als %1 Zeichen.").arg(kMaxCellLength);
        const bool number = column >= ColPoints1 && column <= ColTime2;
        if (number && !cell.trimmed().isEmpty() && !NormalisedResultCell(column, cell))
            return where() + QStringLiteral("„%1“ ist weder eine Zahl noch „-“, „AUS“ oder „EL“.").arg(cell);
        if (column == ColRank && !IsRankText(cell))
            return where() + QStringLiteral("„%1“ ist kein Rang.").arg(cell);
    }
    return {};
}

// The header row: the start number column first ("K.Nr."), nine columns.
bool IsHeaderRecord(const QStringList& fields)
{
    return fields.size() == ResultColumnCount && fields.first().contains(QStringLiteral("Nr."));
}

} // namespace

ProtocolReadResult ParseProtocolBytes(const QByteArray& bytes, const QString& fileName)
{
    ProtocolReadResult result;
    if (bytes.trimmed().isEmpty()) {
        result.error = ReadError(fileName, QStringLiteral("Die Datei ist leer."));
        return result;
    }
    const std::optional<QString> decoded = DecodeTextFile(bytes);
    if (!decoded || LooksBinary(*decoded)) {
        result.error = ReadError(fileName, QStringLiteral("Die Datei ist keine Textdatei."));
        return result;
    }
    const QString& text = *decoded;
    if (!text.contains(kTab) && !text.contains(kSemicolon)) {
        result.error = ReadError(fileName,
            QStringLiteral("Die Datei enthält weder Tabulatoren noch Semikolons; "
                           "sie ist kein Zeitenprotokoll."));
        return result;
    }

    bool headerSeen = false;
    int lineNumber = 1;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype start = pos;
        const int line = lineNumber;
        const qsizetype end = LineEnd(text, pos);
        const QString record = text.mid(pos, end - pos);
        QStringList fields;
        if (record.trimmed().isEmpty()) {
            pos = NextLineStart(text, end);
        } else if (record.contains(kTab)) {
            fields = SplitTabLine(record);
            pos = NextLineStart(text, end);
        } else {
            pos = ReadSemicolonRecord(text, pos, fields);
        }
        lineNumber += int(QStringView(text).mid(start, pos - start).count(QLatin1Char('\n')));
        if (fields.isEmpty())
            continue;
        // The header line: its first cell is "K.Nr.". Only the first field
        // is looked at, so a horse called "Nr. 5" is not lost.
        if (IsHeaderRecord(fields)) {
            headerSeen = true;
            continue;
        }
        QString problem = headerSeen ? RowProblem(fields, line)
                                     : QStringLiteral("Die erste Zeile ist nicht die Kopfzeile eines "
                                                      "Zeitenprotokolls (neun Spalten, die erste „K.Nr.“).");
        if (!problem.isEmpty()) {
            result.rows.clear();
            result.error = ReadError(fileName, problem + QStringLiteral(" Die Datei ist kein Zeitenprotokoll."));
            return result;
        }
        ResultRow row = RowFromFields(fields);
        if (!IsEmptyResultRow(row))
            result.rows.push_back(std::move(row));
    }
    if (!headerSeen)
        result.error = ReadError(fileName, QStringLiteral("Die Kopfzeile eines Zeitenprotokolls fehlt."));
    return result;
}

ProtocolReadResult ReadProtocolText(const QString& fileName)
{
    const BoundedFileRead read = ReadBoundedFile(fileName, kMaxProtocolBytes);
    if (!read.ok()) {
        ProtocolReadResult result;
        result.error = ReadError(fileName, read.reason + QLatin1Char('.'));
        return result;
    }
    return ParseProtocolBytes(read.bytes, fileName);
}
