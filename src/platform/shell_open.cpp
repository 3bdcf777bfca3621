#include "platform/shell_open.h"

#include <QDesktopServices>

namespace {
std::function<bool(const QUrl&)>& Opener()
{
    static std::function<bool(const QUrl&)> opener;
    return opener;
}
} // namespace

bool ShellOpen(const QUrl& url)
{
    return Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
}

void SetShellOpener(std::function<bool(const QUrl&)> opener)
{
    Opener() = std::move(opener);
}
