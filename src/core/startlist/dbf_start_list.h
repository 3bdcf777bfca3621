#pragma once
#include "core/startlist/start_list_read.h"

#include <QByteArray>

// A dBase table as a start list: one entry per record (deleted ones too) made
// of the fields KOPFNR, PFNAM, NAME and VNAME. DOS umlauts become their
// Windows letters, a value ends at its first NUL, loses its outer spaces and
// is held to 255 characters; a comma in NAME becomes a space; a missing or
// blank value becomes "?" so that no field slips into the next box.
//
// The table is refused as "This is not DBF file." unless its size is exactly
// records x record length + header length + 1. Nothing is ever read from
// outside the file or from outside a value's own record.
StartListRead ReadDbfStartList(const QByteArray& file);

// The refusal text for a file that is no dBase table.
QString NotDbfMessage();
