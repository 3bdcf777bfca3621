#pragma once
#include "core/startlist/start_list_read.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

enum class StartListFormat { Text, Dbase };

// The file types of the start-list open dialog, in this order.
QStringList StartListFileFilters();

// The reader is chosen by the file type selected in the dialog, never by the
// file's extension: the second type is the dBase table, anything else text.
StartListFormat StartListFormatForFilter(int selectedFilterIndex);

StartListRead ReadStartList(const QByteArray& bytes, StartListFormat format);

// Files larger than this are refused: no start list comes near.
constexpr qint64 kMaxStartListFileBytes = qint64(256) * 1024 * 1024;

// Reads the file at `path` with the reader of `format`. A file that cannot be
// read gives a German message naming it.
StartListRead ReadStartListFile(
    const QString& path, StartListFormat format, qint64 maxBytes = kMaxStartListFileBytes);
