#pragma once
#include <QUrl>
#include <functional>

// Opens a document or web address with the system's default program. Tests
// replace the opener to see what would be opened.
bool ShellOpen(const QUrl& url);
void SetShellOpener(std::function<bool(const QUrl&)> opener);
