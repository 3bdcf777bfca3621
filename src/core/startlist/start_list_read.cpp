/*
 * Builds the refusal text that names the kMaxStartListEntries bound.
 */
#include "core/startlist/start_list_read.h"

QString TooManyEntriesMessage()
{
    return QStringLiteral("Die Datei hat mehr als %1 Einträge und ist keine Starterliste.")
        .arg(kMaxStartListEntries);
}
