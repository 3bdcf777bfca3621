/*
 * Decodes a text start list and cuts it into lines at CR, LF or CR LF. It keeps the first line
 * even when empty and drops later empty lines. Last, it removes a first line that is a column
 * heading. The count is checked before each append, so no more than kMaxStartListEntries lines are
 * ever held.
 */
#include "core/startlist/text_start_list.h"

#include "core/text/text_encoding.h"

namespace {

bool ContainsWord(QStringView line, QStringView word)
{
    // Each occurrence is tried in turn, so "Pferdefreunde Pferd" still matches on its second
    // occurrence.
    for (qsizetype at = line.indexOf(word); at >= 0; at = line.indexOf(word, at + 1)) {
        const qsizetype after = at + word.size();
        const bool startsWord = at == 0 || !line[at - 1].isLetter();
        const bool endsWord = after == line.size() || !line[after].isLetter();
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

} // namespace

QString DecodeStartListText(const QByteArray& bytes)
{
    return *DecodeTextFile(bytes, TextDecoding::Lenient);
}

bool IsStartListHeader(QStringView line)
{
    return ContainsWord(line, u"Pferd") && ContainsWord(line, u"Reiter");
}

StartListRead ReadTextStartList(const QByteArray& bytes)
{
    const QString text = DecodeStartListText(bytes);
    StartListRead read;
    const qsizetype end = text.size();
    qsizetype lineStart = 0;
    while (lineStart < end) {
        qsizetype pos = lineStart;
        while (pos < end && text[pos] != u'\r' && text[pos] != u'\n')
            ++pos;
        const bool emptyLine = pos == lineStart;
        // The first line stays even when empty: it is the first starter.
        if (!emptyLine || read.entries.isEmpty()) {
            if (read.entries.size() == kMaxStartListEntries)
                return {{}, TooManyEntriesMessage()};
            read.entries.append(text.mid(lineStart, pos - lineStart));
        }
        // A CR directly followed by LF is one break, and a lone CR or LF is one too; "a\r\n\nb"
        // gives "a", an empty line that is dropped, and "b".
        if (pos < end && text[pos] == u'\r' && pos + 1 < end && text[pos + 1] == u'\n')
            ++pos;
        // After the last break lineStart reaches end, so a trailing break adds no entry.
        lineStart = pos + 1;
    }
    if (!read.entries.isEmpty() && IsStartListHeader(read.entries.first()))
        read.entries.removeFirst();
    return read;
}
