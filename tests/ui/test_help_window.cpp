/*
 * Tests how help is shown. ShowHelp first hands the file's URL to the shell opener, and init
 * replaces that opener with a lambda that records each URL and returns openerWorks_. Only when the
 * lambda returns false does a THelpWindow appear. The helpers find the visible help windows among
 * the top-level widgets and check whether a heading lies inside the viewport, which is how a jump
 * to a section is observed. Each test gets a fresh parent widget and opener, and cleanup deletes
 * the parent and removes the opener again.
 */
#include <QtTest>

#include <QMessageBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>

#include "common/dialog_script.h"
#include "platform/shell_open.h"
#include "ui/dialogs/help_window.h"

namespace {

QString HelpFile()
{
    return qEnvironmentVariable("CHRONALIS_ASSETS") + QStringLiteral("/chronalis.html");
}

QList<THelpWindow*> HelpWindows()
{
    QList<THelpWindow*> found;
    // Only visible windows count, so a help window closed or hidden with Escape is no longer
    // found.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<THelpWindow*>(w); help && help->isVisible())
            found << help;
    return found;
}

// Where the heading `text` is drawn, in the window's viewport.
QRect HeadingRect(THelpWindow* help, const QString& text)
{
    QTextCursor c = help->document()->find(text);
    // find returns a null cursor once nothing more matches. Matches in ordinary blocks (heading
    // level 0), such as a contents entry with the same words, are skipped so that the rect is the
    // heading's own.
    while (!c.isNull() && c.blockFormat().headingLevel() == 0)
        c = help->document()->find(text, c);
    // With no matching heading the rect is invalid, which makes HeadingOnScreen false.
    return c.isNull() ? QRect() : help->cursorRect(c);
}

bool HeadingOnScreen(THelpWindow* help, const QString& text)
{
    const QRect r = HeadingRect(help, text);
    // The whole cursor rect must lie inside the viewport, so a heading partly scrolled off counts
    // as not on screen.
    return r.isValid() && help->viewport()->rect().contains(r);
}

// Clicks the link whose text is `text`.
void ClickLink(THelpWindow* help, const QString& text)
{
    const QTextCursor c = help->document()->find(text);
    QVERIFY(!c.isNull());
    // cursorRect of a selection is drawn at its end, just after the last character. Moving 4 px
    // left lands on the link text itself.
    const QPoint at = help->cursorRect(c).center() - QPoint(4, 0);
    QTest::mouseClick(help->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT

    QWidget* parent_ = nullptr;
    // Every URL handed to the opener, in order.
    QList<QUrl> opened_;
    // What the fake opener answers. False makes ShowHelp fall back to its own window.
    bool openerWorks_ = false;

private slots:
    void initTestCase() { QVERIFY2(QFileInfo::exists(HelpFile()), qPrintable(HelpFile())); }

    void init()
    {
        parent_ = new QWidget;
        opened_.clear();
        openerWorks_ = false;
        // The lambda captures this, so cleanup sets the opener back to nullptr after each test.
        SetShellOpener([this](const QUrl& url) {
            opened_ << url;
            return openerWorks_;
        });
    }
    void cleanup()
    {
        delete parent_;
        SetShellOpener(nullptr);
    }

    void systemProgramShowsTheHelp()
    {
        openerWorks_ = true;
        ShowHelp(parent_, HelpFile(), QStringLiteral("ueber"));
        QCOMPARE(opened_.size(), 1);
        QCOMPARE(opened_[0].toLocalFile(), QFileInfo(HelpFile()).absoluteFilePath());
        // With a working opener, the section travels as the URL fragment and no window is made.
        QCOMPARE(opened_[0].fragment(), QStringLiteral("ueber"));
        QVERIFY(HelpWindows().isEmpty());
    }

    void ownWindowWhereNoProgramCan()
    {
        ShowHelp(parent_, HelpFile());
        QCOMPARE(opened_.size(), 1); // the system was asked first
        QCOMPARE(HelpWindows().size(), 1);
        THelpWindow* help = HelpWindows()[0];
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QCOMPARE(help->objectName(), QStringLiteral("HelpWindow"));
        QCOMPARE(help->windowTitle(), QStringLiteral("Chronalis – Hilfe"));
        QVERIFY(help->toPlainText().contains(QStringLiteral("Über Chronalis"))); // read as UTF-8
        QVERIFY(HeadingOnScreen(help, QStringLiteral("Inhalt")));

        // Asked again, at a section: the same window, at that section.
        ShowHelp(parent_, HelpFile(), QStringLiteral("tasten"));
        // Comparing the whole list shows that no second window was made.
        QCOMPARE(HelpWindows(), QList<THelpWindow*>{help});
        QTRY_VERIFY(HeadingOnScreen(help, QStringLiteral("5. Tastenbelegung")));
        QVERIFY(!HeadingOnScreen(help, QStringLiteral("Inhalt")));
        // And without one: back at the contents.
        ShowHelp(parent_, HelpFile());
        QTRY_VERIFY(HeadingOnScreen(help, QStringLiteral("Inhalt")));

        help->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help));
        QPointer<THelpWindow> alive(help);
        QTest::keyClick(help, Qt::Key_Escape);
        // Escape may hide or delete the window; the QPointer covers both.
        QTRY_VERIFY(!alive || !alive->isVisible());
    }

    void firstOpenAtASection()
    {
        ShowHelp(parent_, HelpFile(), QStringLiteral("ueber"));
        QCOMPARE(HelpWindows().size(), 1);
        THelpWindow* help = HelpWindows()[0];
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QTRY_VERIFY(HeadingOnScreen(help, QStringLiteral("Über Chronalis")));
    }

    // Links of the help stay in the window; web addresses go to the system.
    void followsLinks()
    {
        QTemporaryDir dir;
        const auto write = [&](const QString& name, const QByteArray& html) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(html);
        };
        QByteArray filler;
        for (int i = 0; i < 200; ++i)
            filler += "<p>Absatz</p>";
        write(QStringLiteral("hilfe.html"),
            "<html><body><p><a href=\"#ende\">Zum Ende</a> <a href=\"zwei.html\">Seite zwei</a> "
            "<a href=\"https://example.org/\">Netz</a></p>"
                + filler + "<h2 id=\"ende\">Das Ende</h2></body></html>");
        write(QStringLiteral("zwei.html"), "<html><body><h1>Zweite Seite</h1></body></html>");

        ShowHelp(parent_, dir.filePath(QStringLiteral("hilfe.html")));
        THelpWindow* help = HelpWindows().value(0);
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        // Forgets the first ShowHelp's request, which the opener refused, so only clicks are
        // counted below.
        opened_.clear();

        ClickLink(help, QStringLiteral("Zum Ende"));
        QTRY_VERIFY(HeadingOnScreen(help, QStringLiteral("Das Ende")));

        // Back at the top so that "Netz" can be clicked and so that the check after it shows the
        // web link did not scroll the window.
        help->verticalScrollBar()->setValue(0);
        openerWorks_ = true;
        ClickLink(help, QStringLiteral("Netz"));
        QCOMPARE(opened_, QList<QUrl>{QUrl(QStringLiteral("https://example.org/"))});
        QVERIFY(!HeadingOnScreen(help, QStringLiteral("Das Ende")));

        ClickLink(help, QStringLiteral("Seite zwei"));
        QTRY_COMPARE(help->source().fileName(), QStringLiteral("zwei.html"));
        QVERIFY(help->toPlainText().contains(QStringLiteral("Zweite Seite")));
        // Still only the web address: the local page loaded in the window and never reached the
        // opener.
        QCOMPARE(opened_.size(), 1);
    }

    void missingFileIsReported()
    {
        const QString missing = QDir::temp().filePath(QStringLiteral("gibt-es-nicht/chronalis.html"));
        QString shown;
        DialogScript script{Message(&shown)};
        ShowHelp(parent_, missing);
        QVERIFY(script.Done());
        QCOMPARE(shown,
            QStringLiteral("Die Hilfedatei %1 wurde nicht gefunden.").arg(QDir::toNativeSeparators(missing)));
        // A missing file stops before the opener is asked and before any window opens.
        QVERIFY(opened_.isEmpty());
        QVERIFY(HelpWindows().isEmpty());
    }
};

QTEST_MAIN(TestHelpWindow)
#include "test_help_window.moc"
