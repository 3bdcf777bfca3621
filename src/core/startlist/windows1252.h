#pragma once
#include <QString>

// Appends single-byte Windows-1252 text to `out`. The five bytes the code page
// leaves undefined become the control characters of the same number, as
// Windows itself decodes them.
void AppendWindows1252(QString& out, const char* bytes, qsizetype size);

QString FromWindows1252(const QByteArray& bytes);
