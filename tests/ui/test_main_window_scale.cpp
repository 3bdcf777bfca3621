// The main window at sizes from its minimum to a 4K screen: the clock panel,
// the starter fields and the grid grow with it, nothing is cut or overlaps,
// and the grid's columns fit what they hold.
#include <QtTest>

#include "common/main_window_fixture.h"

#include <QHeaderView>
#include <QTableView>

namespace {

// A class with the texts that must show whole: a withdrawal, an elimination,
// a three-digit time and a long horse name.
const QList<QStringList> kRows{
    {"7", "Quintessenz von der Lindenhöhe", "Maximiliane Rosenbaum-Hartmann", "Reit- und Fahrverein Lindenhof e.V.",
     "0,00", "38,42", "4,00", "31,07", "1"},
    {"12", "Fleur", "Anna Berg", "RV Lindenhof", "8,00", "105,99", "-", "-", "2"},
    {"113", "Caruso", "Jan Ott", "RFV Au", "-", "-", "-", "-", "AUS"},
    {"24", "Rubin", "Eva Kern", "RV Tal", "-", "-", "-", "-", "EL"},
};

// Whether `inner` lies wholly within `outer`.
bool Inside(const QRect& inner, const QRect& outer) { return outer.contains(inner, false) || inner.isEmpty(); }

} // namespace

class TestMainWindowScale : public QObject {
    Q_OBJECT
    MainWindowFixture f;

    void Fill()
    {
        for (const QStringList& row : kRows)
            f.SortGrid1->AddRow(row);
    }
    void ResizeTo(QSize size)
    {
        f.w->resize(size);
        QApplication::processEvents();
        QCOMPARE(f.w->size(), size);
    }

private slots:
    void init()
    {
        f.Start();
        Fill();
    }
    void cleanup() { f.Stop(); }

    void sizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("scale"); // expected growth of the clock panel
        QTest::newRow("minimum 800x445") << QSize(800, 445) << 1.0;
        QTest::newRow("design 800x551") << QSize(800, 551) << 1.0;
        QTest::newRow("1280x1024") << QSize(1280, 1024) << 1.6;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 1080 / 551.0;
        QTest::newRow("3840x2160") << QSize(3840, 2160) << 2160 / 551.0;
    }
    void sizes()
    {
        QFETCH(QSize, size);
        QFETCH(double, scale);
        ResizeTo(size);

        // The clock panel grows as the window does, its digits inside it.
        QCOMPARE(f.PanelTimer->width(), int(std::lround(433 * scale)));
        for (const auto* row : {&f.Row1Digits, &f.Row2Digits})
            for (const TDigit* digit : *row)
                QVERIFY(Inside(digit->geometry(), f.PanelTimer->rect()));
        // (The panel reaches one pixel past its column, as designed.)
        QVERIFY(Inside(f.PanelTimer->geometry(), f.PanelTimer->parentWidget()->rect().adjusted(0, 0, 1, 0)));

        // The starter fields: inside their panel, none over another (a pick
        // list lies under its field by design).
        const QList<QWidget*> pickLists{f.eStrafPkt1a, f.eStrafPkt2a, f.eHindPkt1a, f.eHindPkt2a};
        QList<QWidget*> controls;
        for (QWidget* child : f.Panel5->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible() && !pickLists.contains(child))
                controls << child;
        const auto name = [](const QWidget* w) {
            const auto* label = qobject_cast<const QLabel*>(w);
            return w->objectName().isEmpty() && label ? label->text() : w->objectName();
        };
        for (QWidget* a : controls) {
            QVERIFY2(Inside(a->geometry(), f.Panel5->rect()), qPrintable(name(a)));
            for (QWidget* b : controls)
                if (a != b)
                    QVERIFY2(!a->geometry().intersects(b->geometry()), qPrintable(name(a) + " / " + name(b)));
        }
        QCOMPARE(QFontInfo(f.ePferd->font()).pixelSize(), int(std::lround(11 * scale)));
        QCOMPARE(f.ePferd->height(), int(std::lround(22 * scale)));

        // The grid: every column but the rider's shows its cells whole.
        for (int col : {0, 4, 5, 6, 7, 8})
            QVERIFY2(f.SortGrid1->ColWidth(col) >= f.SortGrid1->ContentWidth(col), qPrintable(QString::number(col)));
        const QFontMetrics cells(f.SortGrid1->TableView()->font());
        QVERIFY(f.SortGrid1->ColWidth(8) > cells.horizontalAdvance(QStringLiteral("AUS")));
        QVERIFY(f.SortGrid1->ColWidth(5) > cells.horizontalAdvance(QStringLiteral("105,99")));
        QCOMPARE(f.SortGrid1->TableView()->font().pixelSize(), int(std::lround(16 * scale)));
        QVERIFY(Inside(f.SortGrid1->geometry(), f.SortGrid1->parentWidget()->rect()));
        QVERIFY(f.SortGrid1->height() > 3 * f.SortGrid1->TableView()->verticalHeader()->defaultSectionSize());
    }

    // Long names lose their end, never their beginning.
    void longNamesElideAtTheEnd()
    {
        QCOMPARE(f.SortGrid1->TableView()->textElideMode(), Qt::ElideRight);
    }

    // A column the operator widened keeps its width when the window changes.
    void operatorWidensAColumn()
    {
        ResizeTo(QSize(1280, 800));
        QHeaderView* header = f.SortGrid1->TableView()->horizontalHeader();
        const int wider = f.SortGrid1->ColWidth(1) + 80;
        header->resizeSection(1, wider);
        ResizeTo(QSize(1400, 900));
        QVERIFY(f.SortGrid1->ColWidth(1) >= wider);
        ResizeTo(QSize(800, 445));
        QVERIFY(f.SortGrid1->ColWidth(1) >= wider);
    }

    void screenshots()
    {
        for (const QSize size : {QSize(800, 445), QSize(1920, 1080), QSize(3840, 2160)}) {
            ResizeTo(size);
            const QString path = QCoreApplication::applicationDirPath()
                               + QStringLiteral("/main-window-%1x%2.png").arg(size.width()).arg(size.height());
            QVERIFY(f.w->grab().save(path));
        }
    }
};

QTEST_MAIN(TestMainWindowScale)
#include "test_main_window_scale.moc"
