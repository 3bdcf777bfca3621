#pragma once
#include <QObject>
#include <QUrl>
#include <functional>

// Opens a document or web address with the system's default program. Done
// only counts when a program took it: `done` gets xdg-open's exit status
// (which is not 0 when nothing can open the file; waited for off the
// user-interface thread) or, on Windows, the shell's answer. It runs on the
// user-interface thread, later, and not at all once `context` is gone.
void ShellOpen(const QUrl& url, QObject* context, std::function<void(bool opened)> done);

// Tests replace the opener to see what would be opened; its answer reaches
// `done` at once.
void SetShellOpener(std::function<bool(const QUrl&)> opener);
