// Where the main window opens: the stored place kept on the screens there are.
#include <QtTest>

#include "core/settings/window_place.h"

class TestWindowPlace : public QObject {
    Q_OBJECT
private slots:
    // The screens are 1280x1024 at the origin and 1920x1080 to its right, with 2 px margins and a
    // minimum of 800x445. A stored point on no screen falls back to (0,0). A huge size shrinks to
    // 1280-4 by 1024-4. A point near the bottom right moves back in to 1280-4-800 = 476 and
    // 1024-4-551 = 469.
    void place_data()
    {
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("expected"); // top-left and client size
        const QSize normal(800, 551);
        QTest::newRow("kept") << QPoint(100, 50) << normal << QRect(QPoint(100, 50), normal);
        QTest::newRow("on the second monitor") << QPoint(1500, 100) << normal << QRect(QPoint(1500, 100), normal);
        QTest::newRow("monitor gone") << QPoint(4000, 100) << normal << QRect(QPoint(0, 0), normal);
        QTest::newRow("far left") << QPoint(-30000, 10) << normal << QRect(QPoint(0, 0), normal);
        QTest::newRow("huge") << QPoint(10, 10) << QSize(40000, 40000) << QRect(0, 0, 1276, 1020);
        QTest::newRow("too small") << QPoint(10, 10) << QSize(10, 10) << QRect(10, 10, 800, 445);
        QTest::newRow("over the right edge") << QPoint(1000, 900) << normal << QRect(QPoint(476, 469), normal);
    }
    void place()
    {
        QFETCH(QPoint, stored);
        QFETCH(QSize, size);
        QFETCH(QRect, expected);
        const QList<QRect> screens{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
        const WindowPlace place = PlaceMainWindow(stored, size, QSize(800, 445), screens, QMargins(2, 2, 2, 2));
        QVERIFY(place.topLeft);
        QCOMPARE(QRect(*place.topLeft, place.size), expected);
    }

    // Without a stored point no position is returned, and the given size passes through unchanged.
    void systemPlacesAWindowWithoutStoredPlace()
    {
        const WindowPlace place = PlaceMainWindow(std::nullopt, QSize(900, 600), QSize(800, 445), {QRect(0, 0, 1280, 1024)});
        QVERIFY(!place.topLeft);
        QCOMPARE(place.size, QSize(900, 600));
    }
};

QTEST_GUILESS_MAIN(TestWindowPlace)
#include "test_window_place.moc"
