#pragma once
#include <QString>

// Files of the protocol in the current user's data folder
// (QStandardPaths::AppDataLocation, which follows the application name: call
// these after the name is set at start-up). The folder is made when it is
// missing; empty when the system names no such folder or it cannot be made.

// The journal of the protocol: "Zeitenprotokoll.journal".
QString JournalPath();

// Where the page buttons write the results page: the program file's name
// with ".html", in the user's data folder, never the working folder (which
// may be the program's folder, not writable, and holds the help page).
QString ResultsPagePath();

// The user's data folder itself (made when missing), or empty.
QString ProtocolDataFolder();

// "stem.suffix", or when that exists "stem-2.suffix", "stem-3.suffix", ...:
// an export made within the same minute never replaces an earlier one.
QString UnusedFilePath(const QString& stem, const QString& suffix);
