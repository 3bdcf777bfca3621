#include <QtTest>

#include <QPainter>

#include "ui/controls/glyph_button.h"
#include "ui/controls/program_icons.h"

namespace {

// Every glyph button of the main window.
const QStringList kButtons = {"bCFG", "bInfo", "bHelp", "bDB", "sb1m", "sb1p", "sbS1", "sbS2", "sbS3",
    "sbSave", "sbLoad", "sbWord", "sbExcel", "sbHTML", "sbPrint", "sbCLS"};

// The panels the buttons sit on: button face and the grey upper area.
const QList<QColor> kBackgrounds = {QColor(0xF0, 0xF0, 0xF0), QColor(0xA0, 0xA0, 0xA0)};

int VisiblePixels(const QPixmap& pm)
{
    const QImage image = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 128;
    return n;
}

QPixmap GrabButton(const QIcon& icon, int side, bool enabled, const QColor& background)
{
    TLbSpeedButton b(icon);
    b.resize(side, side);
    b.setEnabled(enabled);
    QPalette pal = b.palette();
    pal.setColor(QPalette::Button, background);
    pal.setColor(QPalette::Window, background);
    b.setPalette(pal);
    return b.grab();
}

// Collects what the SVG reader complains about (elements it cannot draw).
QStringList svgWarnings;
QtMessageHandler previousHandler = nullptr;
void CatchSvgWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (QByteArray(context.category).startsWith("qt.svg"))
        svgWarnings << text;
    previousHandler(type, context, text);
}

} // namespace

class TestProgramIcons : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { previousHandler = qInstallMessageHandler(CatchSvgWarnings); }
    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

    // Also proves the SVG support is there at run time: without it no
    // picture loads.
    void everyButtonHasAClearPicture_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& name : kButtons)
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyButtonHasAClearPicture()
    {
        QFETCH(QString, name);
        svgWarnings.clear();
        const QIcon icon = ProgramIcon(name);
        QVERIFY(!icon.isNull());
        for (int side : {26, 34}) {
            const QPixmap normal = icon.pixmap(QSize(side, side));
            QCOMPARE(normal.size(), QSize(side, side));
            // A picture that draws next to nothing is broken, not minimal.
            QVERIFY2(VisiblePixels(normal) > side * side / 10, qPrintable(QString::number(side)));
            const QPixmap disabled = icon.pixmap(QSize(side, side), QIcon::Disabled);
            QVERIFY(disabled.toImage() != normal.toImage());
            QVERIFY(VisiblePixels(disabled) > side * side / 10);
        }
        QVERIFY2(svgWarnings.isEmpty(), qPrintable(svgWarnings.join('\n')));
    }

    void unknownNamesGiveNoPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("no such button") << QStringLiteral("bSTART");
        QTest::newRow("path out of the folder") << QStringLiteral("../icons/bHelp");
        QTest::newRow("with suffix") << QStringLiteral("bHelp.svg");
    }
    void unknownNamesGiveNoPicture()
    {
        QFETCH(QString, name);
        QVERIFY(ProgramIcon(name).isNull());
    }

    // One sheet for the eye (kept in docs/icons.png): on each panel colour,
    // the bare pictures at 26 and 34 px, then glyph buttons of those sizes,
    // each row normal and disabled.
    void drawSheet()
    {
        const int cell = 40;
        QImage sheet(cell * kButtons.size(), cell * 8 * kBackgrounds.size(), QImage::Format_RGB32);
        QPainter p(&sheet);
        int y = 0;
        for (const QColor& background : kBackgrounds)
            for (bool onButton : {false, true})
                for (int side : {26, 34})
                    for (bool enabled : {true, false}) {
                        p.fillRect(0, y, sheet.width(), cell, background);
                        for (int i = 0; i < kButtons.size(); ++i) {
                            const QIcon icon = ProgramIcon(kButtons[i]);
                            const QPoint at(i * cell + (cell - side) / 2, y + (cell - side) / 2);
                            if (onButton)
                                p.drawPixmap(at, GrabButton(icon, side, enabled, background));
                            else
                                p.drawPixmap(
                                    at, icon.pixmap(side, enabled ? QIcon::Normal : QIcon::Disabled));
                        }
                        y += cell;
                    }
        p.end();
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/icons.png");
        QVERIFY2(sheet.save(path), qPrintable(path));
    }
};

QTEST_MAIN(TestProgramIcons)
#include "test_program_icons.moc"
