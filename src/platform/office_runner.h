#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <atomic>

// LibreOffice, run headless to convert documents. Each run gets a profile
// folder of its own, so an office program the operator has open (or a second
// run) does not make it fail. Blocking: call it off the user-interface thread.

// The soffice program: the one set by SetOfficeProgram, else "soffice" on the
// search path, else (Windows, macOS) the usual installation folder. Empty when
// none is found.
QString FindOfficeProgram();

// Tests point the search at a program of their own; empty restores the search.
void SetOfficeProgram(const QString& path);

// Exports work in folders of their own in the system's temporary folder:
// "chronalis-<kind>-XXXXXX" (a QTemporaryDir pattern). A run that is killed
// leaves its folder behind.
QString WorkFolderPattern(const QString& kind);

// Removes the work folders that earlier runs left: those untouched for ten
// minutes (a running export is younger, its conversion ends within one).
// Called once at start-up. Returns how many were removed.
int RemoveStaleWorkFolders(const QDateTime& now = QDateTime::currentDateTime());

struct OfficeConversion {
    QString input; // file to convert
    QString outputDir; // where the result is written, under the input's base name
    QString convertTo; // "doc:MS Word 97", "csv", ...
    QString inputFilter; // optional, e.g. "HTML (StarWriter)"
    int timeoutMs = 60000;
    const std::atomic_bool* cancel = nullptr; // set from another thread to stop the run
};

struct OfficeResult {
    QString output; // the converted file
    QString error; // German reason when there is no converted file
    bool ok() const { return error.isEmpty(); }
};

OfficeResult ConvertWithOffice(const OfficeConversion& conversion);
