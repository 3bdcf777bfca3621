/*
 * Decodes Windows-1252 bytes one for one into UTF-16. The string is grown once, then each
 * converted byte is written in place.
 */
#include "core/startlist/windows1252.h"

#include <QByteArray>

void AppendWindows1252(QString& out, const char* bytes, qsizetype size)
{
    const qsizetype start = out.size();
    // The new characters are undefined after resize; the loop below writes every one of the size
    // slots.
    out.resize(start + size);
    QChar* dest = out.data() + start;
    for (qsizetype i = 0; i < size; ++i)
        dest[i] = QChar(Windows1252ToUnicode(static_cast<unsigned char>(bytes[i])));
}

QString FromWindows1252(const QByteArray& bytes)
{
    QString out;
    AppendWindows1252(out, bytes.constData(), bytes.size());
    return out;
}
