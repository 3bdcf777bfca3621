#include "core/protocol/journal.h"
#include "core/protocol/protocol_file.h"
#include "core/startlist/start_list_file.h"
#include "core/text/bounded_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Our own files are read whole only when they are regular files of bounded
// size: a pipe or a device put where a journal, a protocol or a start list
// belongs must neither hang the program nor fill its memory.
class TestBoundedFile : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;

    QString Fifo()
    {
        const QString path = dir_.filePath(QStringLiteral("pipe"));
        if (!QFile::exists(path))
            mkfifo(QFile::encodeName(path).constData(), 0600);
        return path;
    }

private slots:
    void ReadsRegularFileWhole()
    {
        const QString path = dir_.filePath(QStringLiteral("ok.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("abc");
        file.close();
        const BoundedFileRead read = ReadBoundedFile(path, 3);
        QVERIFY(read.ok());
        QCOMPARE(read.bytes, QByteArray("abc"));
        QVERIFY(!ReadBoundedFile(path, 2).ok());
    }

    void RefusesWhatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("pipe") << Fifo();
        QTest::newRow("endless device") << QStringLiteral("/dev/zero");
        QTest::newRow("folder") << dir_.path();
        QTest::newRow("missing") << dir_.filePath(QStringLiteral("missing"));
    }

    void RefusesWhatIsNoRegularFile()
    {
        QFETCH(QString, path);
        const BoundedFileRead read = ReadBoundedFile(path, 1024);
        QVERIFY(!read.ok());
        QVERIFY(read.bytes.isEmpty());
    }

    void EveryReaderRefusesAPipe()
    {
        const QString pipe = Fifo();
        QVERIFY(!ReadJournal(pipe).ok());
        QVERIFY(!ReadProtocolText(pipe).error.isEmpty());
        QVERIFY(!ReadStartListFile(pipe, StartListFormat::Text).Ok());
        QVERIFY(!ReadStartListFile(QStringLiteral("/dev/zero"), StartListFormat::Dbase).Ok());
    }
};

QTEST_GUILESS_MAIN(TestBoundedFile)
#include "test_bounded_file.moc"
