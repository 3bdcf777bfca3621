/*
 * Shows the program's HTML help. ShowHelp first checks that the file exists, then asks ShellOpen
 * to show the page. Only when that fails does it open one shared THelpWindow. Inside that window,
 * setOpenLinks(false) sends every clicked link to FollowLink. Local HTML targets stay in the
 * window, and any other address goes to ShellOpen, with a message box if that fails.
 */
#include "ui/dialogs/help_window.h"

#include "platform/shell_open.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QUrl>

namespace {

const QString kHelpTitle = QStringLiteral("Chronalis – Hilfe");

QUrl PageUrl(const QString& helpFile, const QString& anchor)
{
    // An absolute path gives a complete file URL whatever the current directory is.
    QUrl url = QUrl::fromLocalFile(QFileInfo(helpFile).absoluteFilePath());
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

bool IsHelpPage(const QUrl& url)
{
    const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
    // The suffix is compared in lower case, so ".HTM" counts too. Local files of any other type go
    // to ShellOpen.
    return url.isLocalFile() && (suffix == QLatin1String("html") || suffix == QLatin1String("htm"));
}

} // namespace

THelpWindow::THelpWindow(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowFlags(Qt::Window);
    // Deleting on close clears the static QPointer in ShowHelp, so the next request builds a fresh
    // window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kHelpTitle);
    resize(780, 620);
    document()->setDocumentMargin(12);
    // Every link passes FollowLink: the browser alone would try to show a web
    // address as a page of its own and stay blank.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &THelpWindow::FollowLink);
}

void THelpWindow::ShowPage(const QString& helpFile, const QString& anchor)
{
    setSource(PageUrl(helpFile, anchor));
    // Without an anchor the view goes back to the top, so a page shown again does not open where
    // it was left.
    if (anchor.isEmpty())
        verticalScrollBar()->setValue(0);
}

void THelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

void THelpWindow::FollowLink(const QUrl& link)
{
    // Resolving against the current page lets relative links and bare "#section" links work.
    const QUrl target = source().resolved(link);
    if (IsHelpPage(target)) {
        setSource(target);
        return;
    }
    ShellOpen(target, this, [this, target](bool opened) {
        if (!opened)
            QMessageBox::information(this, kHelpTitle,
                QStringLiteral("Die Adresse %1 konnte nicht geöffnet werden.").arg(target.toDisplayString()));
    });
}

void ShowHelp(QWidget* parent, const QString& helpFile, const QString& anchor)
{
    if (!QFileInfo(helpFile).isFile()) {
        QMessageBox::warning(parent, kHelpTitle,
            QStringLiteral("Die Hilfedatei %1 wurde nicht gefunden.")
                .arg(QDir::toNativeSeparators(QFileInfo(helpFile).absoluteFilePath())));
        return;
    }
    // Without a program that shows the page, the help has its own window.
    ShellOpen(PageUrl(helpFile, anchor), parent, [parent = QPointer<QWidget>(parent), helpFile, anchor](bool opened) {
        if (opened)
            return;
        // Static, so all calls share this one window.
        static QPointer<THelpWindow> window;
        if (!window)
            window = new THelpWindow(parent);
        window->ShowPage(helpFile, anchor);
        window->show();
        window->raise();
        window->activateWindow();
    });
}
