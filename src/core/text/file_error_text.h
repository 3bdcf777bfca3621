#pragma once
#include <QFileDevice>
#include <QString>

// Why a file operation failed, as one German sentence for the operator (disk
// full, no permission, folder missing, file in use, ...) in place of the
// system's English text. `systemError` is errno (Unix) or the Windows error
// code taken right after the failing call; 0 when unknown, then the file
// device's error decides.
QString FileErrorText(QFileDevice::FileError error, int systemError = 0);

// The same for a failing call that only left the system's code; empty when
// the code is not one of the known causes.
QString SystemErrorText(int systemError);

// errno, or GetLastError() on Windows: read it right after the failing call.
int LastSystemError();
