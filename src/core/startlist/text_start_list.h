#pragma once
#include "core/startlist/start_list_read.h"

#include <QByteArray>

// A TAB-separated text start list: one starter per line, lines ending with
// CR LF, LF or CR. A line break after the last line adds no entry; empty lines
// after the first are dropped, and a first line naming the columns ("Pferd"
// and "Reiter") is not a starter.
StartListRead ReadTextStartList(const QByteArray& bytes);

// The text of a start-list file: UTF-8 when it starts with the UTF-8 byte-order
// mark or is valid UTF-8 with non-ASCII bytes, UTF-16 after its byte-order
// mark, otherwise Windows-1252.
QString DecodeStartListText(const QByteArray& bytes);

// True for a line holding the words "Pferd" and "Reiter" (a column heading),
// each standing alone, so a club such as "Reiterverein Pferdefreunde" is
// still a starter.
bool IsStartListHeader(QStringView line);
