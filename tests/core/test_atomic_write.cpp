/*
 * Tests WriteFileAtomically, which returns an empty string on success and a German message
 * otherwise. A second write replaces the first without leaving another file. A failure names the
 * file and a reason and leaves no file at the path. On Unix, a write cut off by the file-size
 * limit keeps the old contents.
 */
#include <QtTest>

#include "core/protocol/atomic_write.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

class TestAtomicWrite : public QObject {
    Q_OBJECT
private slots:
    void writesAndReplaces()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.txt"));
        QCOMPARE(WriteFileAtomically(path, "first"), QString());
        QCOMPARE(WriteFileAtomically(path, "second, longer"), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("second, longer"));
        // Only p.txt remains, so neither write leaves a temporary file in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"p.txt"});
    }

    void failures_data()
    {
        QTest::addColumn<QString>("path"); // "$" stands for a fresh temporary folder
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << "$/nicht-da/p.txt"
                                        << "Den Ordner „$/nicht-da“ gibt es nicht.";
        QTest::newRow("a folder as the file") << "$"
                                              << "Unter diesem Namen gibt es bereits einen Ordner.";
#ifdef Q_OS_LINUX
        // Nobody may make files in /proc, not even root.
        QTest::newRow("unwritable folder") << "/proc/chronalis-p.txt"
                                           << "";
#endif
    }
    void failures()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // The placeholder is replaced in the expected reason too, because the reason quotes the
        // folder, as in the missing-folder row.
        path.replace(QLatin1Char('$'), dir.path());
        reason.replace(QLatin1Char('$'), dir.path());
        const QString error = WriteFileAtomically(path, "data");
        const QString start = QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: ").arg(path);
        QVERIFY2(error.startsWith(start), qPrintable(error));
        // More than five characters after the fixed start means some reason follows; for an empty
        // expected reason, as in the /proc row, this is the only check on it.
        QVERIFY2(error.size() > start.size() + 5, qPrintable(error)); // some reason given
        if (!reason.isEmpty())
            QVERIFY2(error.mid(start.size()).startsWith(reason), qPrintable(error));
        QVERIFY(!QFileInfo(path).isFile());
    }

    void emptyName()
    {
        QCOMPARE(WriteFileAtomically(QString(), "data"),
            QStringLiteral("Die Datei konnte nicht gespeichert werden: Es ist kein Dateiname angegeben."));
    }

#ifdef Q_OS_UNIX
    // The file-size limit makes the write fail after the first bytes, as a
    // full disk would: the old file must stay as it was.
    void failureMidWriteKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.txt"));
        const QByteArray old(1000, 'o');
        QCOMPARE(WriteFileAtomically(path, old), QString());

        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // With SIGXFSZ ignored, going past the limit makes the write call fail instead of ending
        // the test process.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // 4096 bytes is above the 1000-byte old file but far below the 100000-byte new content, so
        // the new write fails partway.
        small.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const QString error = WriteFileAtomically(path, QByteArray(100000, 'n'));
        // Limit and handler are restored before any check, since a failing QCOMPARE returns at
        // once and would leave them in place.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY2(error.contains(QStringLiteral("konnte nicht gespeichert werden: ")), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"p.txt"});
    }
#endif
};

QTEST_GUILESS_MAIN(TestAtomicWrite)
#include "test_atomic_write.moc"
