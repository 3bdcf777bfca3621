#include "core/startlist/text_start_list.h"

#include "core/startlist/windows1252.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

bool HasNonAscii(const QByteArray& bytes)
{
    return std::any_of(
        bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

QString Decode(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder(bytes);
}

bool ContainsWord(QStringView line, QStringView word)
{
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
    const QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        return Decode(QStringConverter::Utf8, view.sliced(3));
    if (view.startsWith("\xFF\xFE"))
        return Decode(QStringConverter::Utf16LE, view.sliced(2));
    if (view.startsWith("\xFE\xFF"))
        return Decode(QStringConverter::Utf16BE, view.sliced(2));
    if (HasNonAscii(bytes)) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QString text = utf8(view);
        if (!utf8.hasError())
            return text;
    }
    return FromWindows1252(bytes);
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
        if (pos < end && text[pos] == u'\r' && pos + 1 < end && text[pos + 1] == u'\n')
            ++pos;
        lineStart = pos + 1;
    }
    if (!read.entries.isEmpty() && IsStartListHeader(read.entries.first()))
        read.entries.removeFirst();
    return read;
}
