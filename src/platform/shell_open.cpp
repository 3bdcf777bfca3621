/*
 * Opens an address with the system's default program and tells a callback whether a program took
 * it. An opener given through SetShellOpener takes precedence and answers at once. On Windows and
 * macOS QDesktopServices answers directly. Elsewhere xdg-open is spawned and waited for on a
 * detached thread, and the result is posted back to the application's event loop.
 */
#include "platform/shell_open.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>

#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;
#endif

namespace {
std::function<bool(const QUrl&)>& Opener()
{
    // Empty until SetShellOpener fills it; while empty, ShellOpen takes the platform path.
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
// Runs the opener and waits for it; true when it ended with 0.
bool RunOpener(QByteArray program, QByteArray target)
{
    // posix_spawn wants writable argument strings, hence the by-value copies; argv ends in
    // nullptr.
    char* argv[] = {program.data(), target.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.constData(), nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    // A wait cut short by a signal is retried; any other error counts as not opened.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif
} // namespace

void ShellOpen(const QUrl& url, QObject* context, std::function<void(bool opened)> done)
{
    if (Opener()) {
        const bool opened = Opener()(url);
        if (done)
            done(opened);
        return;
    }
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    // The shell answers at once whether a program took the file.
    const bool opened = QDesktopServices::openUrl(url);
    if (done)
        done(opened);
#else
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
        if (done)
            done(false);
        return;
    }
    // Local files go as file-system paths in their encoded form, other addresses as fully encoded
    // URL text.
    const QByteArray target
        = url.isLocalFile() ? QFile::encodeName(url.toLocalFile()) : url.toString(QUrl::FullyEncoded).toUtf8();
    // Without a context the application object is the guard, so done runs as long as the
    // application lives.
    QPointer<QObject> guard(context ? context : QCoreApplication::instance());
    // xdg-open may wait for the program it started; the window must not.
    std::thread([program = QFile::encodeName(program), target, guard, done = std::move(done)] {
        const bool opened = RunOpener(program, target);
        QObject* app = QCoreApplication::instance();
        // With the application gone there is no event loop to post to, and done is dropped.
        if (!app)
            return;
        QMetaObject::invokeMethod(
            app,
            [guard, done, opened] {
                if (guard && done)
                    done(opened);
            },
            Qt::QueuedConnection);
    }).detach();
#endif
}

void SetShellOpener(std::function<bool(const QUrl&)> opener)
{
    Opener() = std::move(opener);
}
