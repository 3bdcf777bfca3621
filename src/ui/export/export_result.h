#pragma once
#include <QString>

// What an office export achieved: the file it wrote (empty when none) and,
// when anything went wrong, a German message for the operator. A file with an
// error means it was written but could not be opened.
struct OfficeExportResult {
    QString file;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
