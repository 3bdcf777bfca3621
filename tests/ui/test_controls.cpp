/*
 * Widget tests for the custom controls: the seven-segment digit, the coloured push button, the
 * round button, the icon tool button and the clamping spin box. Each test builds a control on its
 * own and drives it through setters or QTest mouse and key events. It then checks the control's
 * getters, the order and count of its signals (recorded by SignalLog or QSignalSpy), or pixels of
 * an image grabbed with Render. Each data-driven test has a _data slot that adds rows and a slot
 * of the same name that fetches them with QFETCH.
 */
#include <QtTest>

#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/controls/colour_button.h"
#include "ui/controls/colours.h"
#include "ui/controls/glyph_button.h"
#include "ui/controls/oval_button.h"
#include "ui/controls/spin_edit.h"
#include "ui/controls/tdigit.h"

namespace {

// The probe points in SegmentCentre are computed from these two sizes, so every digit test that
// samples pixels must resize the widget to exactly this size.
constexpr int kDigitWidth = 60;
constexpr int kDigitHeight = 100;

// Centre of each segment a..g in a 60 x 100 digit with 7 px bars.
QPoint SegmentCentre(char segment)
{
    // Probes sit 3 px inside the left and top edges and 4 px inside the right and bottom edges, so
    // they land inside a 7 px bar along each edge: at 60 x 100, a is (30, 3), b is (56, 25), d is
    // (30, 96) and e is (3, 75).
    const int left = 3, right = kDigitWidth - 4, top = 3, bottom = kDigitHeight - 4;
    const int midX = kDigitWidth / 2, midY = kDigitHeight / 2;
    switch (segment) {
    case 'a': return {midX, top};
    case 'b': return {right, kDigitHeight / 4};
    case 'c': return {right, 3 * kDigitHeight / 4};
    case 'd': return {midX, bottom};
    case 'e': return {left, 3 * kDigitHeight / 4};
    case 'f': return {left, kDigitHeight / 4};
    // Every other letter, which here means g, maps to the centre (30, 50), where the middle bar
    // lies.
    default: return {midX, midY};
    }
}

// QWidget::grab also paints widgets that were never shown, which the digit tests rely on. The
// conversion to RGB32 lets single pixels compare exactly with QColor values and whole renders
// compare as images.
QImage Render(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Only exact matches count, so antialiased edge pixels in blended shades are left out of the
// total.
int CountPixels(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

// Records the button's signals in the order they arrive.
struct SignalLog {
    QStringList events;
    // MouseDown comes from TBitBtnWithColor itself, while pressed and clicked come from
    // QPushButton, so the list shows where the custom signal falls among the standard ones.
    void Watch(TBitBtnWithColor& b)
    {
        QObject::connect(&b, &TBitBtnWithColor::MouseDown, [this] { events << "MouseDown"; });
        QObject::connect(&b, &QPushButton::pressed, [this] { events << "pressed"; });
        QObject::connect(&b, &QPushButton::clicked, [this] { events << "clicked"; });
    }
};

} // namespace

class TestControls : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests and sets German as the default locale for every control created
    // afterwards.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    // --- TDigit ---

    void digitRepaintsOnlyOnChange_data()
    {
        // Each row gives a declared property, a value that is written twice, and the number of
        // repaints the two writes together may cause. The "same" rows use the digit's starting
        // values: Value 0, yellow lit, black unlit and background, thickness 7, separation 1.
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("paints");
        QTest::newRow("same value") << QByteArray("Value") << QVariant(0) << 0;
        // Out-of-range values are shown as 0, so on a fresh digit they change nothing visible and
        // must not repaint.
        QTest::newRow("12 already shows 0") << QByteArray("Value") << QVariant(12) << 0;
        QTest::newRow("-1 already shows 0") << QByteArray("Value") << QVariant(-1) << 0;
        QTest::newRow("new value") << QByteArray("Value") << QVariant(8) << 1;
        QTest::newRow("same lit colour") << QByteArray("ColorOn") << QVariant(QColor(Qt::yellow)) << 0;
        QTest::newRow("new lit colour") << QByteArray("ColorOn") << QVariant(QColor(Qt::red)) << 1;
        QTest::newRow("same unlit colour") << QByteArray("ColorOff") << QVariant(QColor(Qt::black)) << 0;
        QTest::newRow("new unlit colour") << QByteArray("ColorOff") << QVariant(QColor(0x40, 0x40, 0x40)) << 1;
        QTest::newRow("same background") << QByteArray("Color") << QVariant(QColor(Qt::black)) << 0;
        QTest::newRow("new background") << QByteArray("Color") << QVariant(QColor(Qt::blue)) << 1;
        QTest::newRow("same thickness") << QByteArray("SegmentThickness") << QVariant(7) << 0;
        QTest::newRow("new thickness") << QByteArray("SegmentThickness") << QVariant(5) << 1;
        QTest::newRow("same separation") << QByteArray("SegmentSeparation") << QVariant(1) << 0;
        QTest::newRow("new separation") << QByteArray("SegmentSeparation") << QVariant(2) << 1;
    }
    void digitRepaintsOnlyOnChange()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(int, paints);

        TDigit d;
        d.resize(kDigitWidth, kDigitHeight);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Waits for the first paint and then drains pending events, so a late paint from showing
        // the window is not counted against the property.
        QTRY_VERIFY(d.PaintCount() > 0);
        QCoreApplication::processEvents();
        const int before = d.PaintCount();

        // setProperty returns true only for a declared Q_PROPERTY, so a misspelt name in a row
        // fails here instead of quietly creating a dynamic property.
        QVERIFY(d.setProperty(property.constData(), value));
        // Setting it again must never cost a second paint.
        QVERIFY(d.setProperty(property.constData(), value));
        // Repaints requested with update() arrive as queued events, so they are processed here
        // before the count is read.
        QCoreApplication::processEvents();
        QCOMPARE(d.PaintCount() - before, paints);
    }

    void digitValueRange_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shown");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("5") << 5 << 5;
        QTest::newRow("9") << 9 << 9;
        QTest::newRow("10") << 10 << 0;
        QTest::newRow("12") << 12 << 0;
        QTest::newRow("-1") << -1 << 0;
        QTest::newRow("INT_MIN") << std::numeric_limits<int>::min() << 0;
    }
    void digitValueRange()
    {
        QFETCH(int, value);
        QFETCH(int, shown);
        TDigit d;
        d.resize(kDigitWidth, kDigitHeight);
        // Starting from 7 means an invalid value must actively reset the digit to 0 instead of
        // leaving the initial 0 untouched.
        d.SetValue(7);
        d.SetValue(value);
        QCOMPARE(d.Value(), shown);

        TDigit expected;
        expected.resize(kDigitWidth, kDigitHeight);
        expected.SetValue(shown);
        // The comparison of images checks that the drawn segments follow the clamped value, and
        // not only the getter.
        QCOMPARE(Render(d), Render(expected));
    }

    void digitSegments_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("lit");
        // The rows use the usual a-g lettering, which matches the points in SegmentCentre: a top,
        // b upper right, c lower right, d bottom, e lower left, f upper left, g middle.
        QTest::newRow("0") << 0 << "abcdef";
        QTest::newRow("1") << 1 << "bc";
        QTest::newRow("2") << 2 << "abdeg";
        QTest::newRow("3") << 3 << "abcdg";
        QTest::newRow("4") << 4 << "bcfg";
        QTest::newRow("5") << 5 << "acdfg";
        QTest::newRow("6") << 6 << "acdefg";
        QTest::newRow("7") << 7 << "abc";
        QTest::newRow("8") << 8 << "abcdefg";
        QTest::newRow("9") << 9 << "abcdfg";
    }
    void digitSegments()
    {
        QFETCH(int, value);
        QFETCH(QString, lit);
        // Three distinct colours let each sampled pixel be told apart as lit, unlit or background.
        const QColor on(Qt::green), off(0x40, 0x40, 0x40), background(Qt::blue);
        TDigit d;
        d.resize(kDigitWidth, kDigitHeight);
        d.SetColorOn(on);
        d.SetColorOff(off);
        d.SetColor(background);
        d.SetValue(value);
        const QImage image = Render(d);

        for (char s : QByteArray("abcdefg")) {
            const QColor expected = lit.contains(QLatin1Char(s)) ? on : off;
            // The failure message names the segment letter whose colour was wrong.
            QVERIFY2(image.pixelColor(SegmentCentre(s)) == expected, QByteArray(1, s).constData());
        }
        // Corners and the inside of the ring show the background.
        QCOMPARE(image.pixelColor(0, 0), background);
        QCOMPARE(image.pixelColor(kDigitWidth - 1, kDigitHeight - 1), background);
        // The point (30, 25) lies between the left and right bars and between the top and middle
        // bars, inside the upper ring.
        QCOMPARE(image.pixelColor(kDigitWidth / 2, kDigitHeight / 4), background);
    }

    void digitGeometry()
    {
        TDigit d;
        d.resize(kDigitWidth, kDigitHeight);
        d.SetValue(8);
        d.SetColorOff(Qt::black);
        d.SetColor(Qt::blue);
        // The point at y 9 is below a 7 px top bar but inside a 14 px one. With value 8 every
        // segment is lit, so the colour must change from background to lit.
        const QPoint belowTopBar(kDigitWidth / 2, 9);
        QCOMPARE(Render(d).pixelColor(belowTopBar), QColor(Qt::blue));
        d.SetSegmentThickness(14);
        QCOMPARE(Render(d).pixelColor(belowTopBar), d.ColorOn());

        // The segments follow the widget's size.
        d.SetSegmentThickness(7);
        // With the thickness back at 7, doubling the size must move the bars to the new edges.
        // (60, 196) is the bottom bar and (116, 50) is the upper right bar, each 4 px inside the
        // enlarged edge.
        d.resize(2 * kDigitWidth, 2 * kDigitHeight);
        const QImage big = Render(d);
        QCOMPARE(big.pixelColor(kDigitWidth, 2 * kDigitHeight - 4), d.ColorOn());
        QCOMPARE(big.pixelColor(2 * kDigitWidth - 4, kDigitHeight / 2), d.ColorOn());
    }

    void digitPassesClicksThrough()
    {
        QWidget panel;
        panel.resize(200, 200);
        auto* d = new TDigit(&panel);
        d->setGeometry(20, 20, kDigitWidth, kDigitHeight);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // The point (40, 50) lies inside the digit. childAt skips children that are transparent
        // for mouse events, so nullptr here shows that clicks on the digit reach the panel.
        QCOMPARE(panel.childAt(40, 50), nullptr);
    }

    // --- TBitBtnWithColor ---

    void colourButtonRendersItsColours_data()
    {
        // Face and font colours come from BgrColor. The disabled row reuses the START colours to
        // show that only the caption changes.
        QTest::addColumn<QColor>("face");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("TIMER") << BgrColor(Colours::Yellow) << BgrColor(Colours::Black) << true;
        QTest::newRow("START") << BgrColor(Colours::Green) << BgrColor(Colours::White) << true;
        QTest::newRow("disabled") << BgrColor(Colours::Green) << BgrColor(Colours::White) << false;
    }
    void colourButtonRendersItsColours()
    {
        QFETCH(QColor, face);
        QFETCH(QColor, text);
        QFETCH(bool, enabled);
        TBitBtnWithColor b(QStringLiteral("START"));
        b.resize(88, 38);
        b.SetColor(face);
        b.SetFontColor(text);
        b.setEnabled(enabled);
        QCOMPARE(b.Color(), face);
        QCOMPARE(b.FontColor(), text);

        const QImage image = Render(b);
        // At mid-height, (6, 19) and (81, 19) lie near the ends of the 88 x 38 button, away from
        // the caption, where the face colour must show in every row.
        QCOMPARE(image.pixelColor(6, 19), face);
        QCOMPARE(image.pixelColor(81, 19), face);
        // More than 20 pixels in the exact font colour means the caption is drawn in it. A
        // disabled button must draw none in that colour.
        const int textPixels = CountPixels(image, text);
        if (enabled)
            QVERIFY2(textPixels > 20, QByteArray::number(textPixels).constData());
        else
            QCOMPARE(textPixels, 0); // the caption is greyed
    }

    void colourButtonPress()
    {
        TBitBtnWithColor b(QStringLiteral("TIMER"));
        b.resize(88, 38);
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        SignalLog log;
        log.Watch(b);
        QTest::mousePress(&b, Qt::LeftButton);
        // On a left press, MouseDown must be emitted before QPushButton's pressed, and clicked
        // must wait for the release.
        QCOMPARE(log.events, QStringList({"MouseDown", "pressed"}));
        QTest::mouseRelease(&b, Qt::LeftButton);
        QCOMPARE(log.events, QStringList({"MouseDown", "pressed", "clicked"}));

        log.events.clear();
        // The right button must emit none of the three signals.
        QTest::mousePress(&b, Qt::RightButton);
        QTest::mouseRelease(&b, Qt::RightButton);
        QCOMPARE(log.events, QStringList());
    }

    // A press handler that disables the button (START starting the round)
    // must not be followed by the button's own click on release.
    void colourButtonDisabledByPressDoesNotClick()
    {
        TBitBtnWithColor b(QStringLiteral("START"));
        b.resize(88, 38);
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        SignalLog log;
        log.Watch(b);
        // Connected after Watch, so the log records MouseDown before this slot disables the
        // button. The returned handle lets the slot be removed later.
        const auto disabler = connect(&b, &TBitBtnWithColor::MouseDown, &b, [&b] { b.setEnabled(false); });
        QTest::mousePress(&b, Qt::LeftButton);
        QTest::mouseRelease(&b, Qt::LeftButton);
        // Once the press handler has disabled the button, neither pressed nor clicked may follow,
        // and the button must not be left drawn down.
        QCOMPARE(log.events, QStringList({"MouseDown"}));
        QVERIFY(!b.isDown());

        // Enabled again later, it clicks normally.
        b.setEnabled(true);
        disconnect(disabler);
        QTest::mouseClick(&b, Qt::LeftButton);
        // mouseClick is a press followed by a release, so a normal click appends MouseDown,
        // pressed and clicked after the earlier lone MouseDown.
        QCOMPARE(log.events, QStringList({"MouseDown", "MouseDown", "pressed", "clicked"}));
    }

    void colourButtonKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("clicks");
        // Return, keypad Enter and Space activate the button. Ctrl+Return and a plain letter must
        // not.
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
        QTest::newRow("A") << int(Qt::Key_A) << int(Qt::NoModifier) << 0;
    }
    void colourButtonKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, clicks);
        TBitBtnWithColor b(QStringLiteral("RESET"));
        SignalLog log;
        log.Watch(b);
        QTest::keyClick(&b, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(int(log.events.count("clicked")), clicks);
        // Keyboard activation must never emit MouseDown, which is only for the mouse.
        QVERIFY(!log.events.contains("MouseDown"));
    }

    // --- TOvalButton ---

    void ovalPressOnlyReports_data()
    {
        QTest::addColumn<bool>("down");
        QTest::newRow("up") << false;
        QTest::newRow("down") << true;
    }
    // Whatever down state the owner set, a left click must emit only MouseDown. It neither toggles
    // the state nor emits clicked.
    void ovalPressOnlyReports()
    {
        QFETCH(bool, down);
        TOvalButton b;
        // The default 50 x 50 size fixes the circle that the corner click below relies on.
        QCOMPARE(b.size(), QSize(50, 50));
        b.SetDown(down);
        QSignalSpy mouseDown(&b, &TOvalButton::MouseDown);
        QSignalSpy clicked(&b, &QAbstractButton::clicked);
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(mouseDown.count(), 1);
        QCOMPARE(b.IsDown(), down);
        QCOMPARE(clicked.count(), 0);

        QTest::mouseClick(&b, Qt::RightButton);
        // The point (2, 2) is about 32.5 px from the centre (25, 25), outside the circle's 25 px
        // radius.
        QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(2, 2)); // corner, outside the circle
        QCOMPARE(mouseDown.count(), 1);
    }

    void ovalIgnoresKeysAndDisabledPress_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    // Activation keys must not put the button down, and a disabled button must report no click at
    // all.
    void ovalIgnoresKeysAndDisabledPress()
    {
        QFETCH(int, key);
        TOvalButton b;
        QSignalSpy mouseDown(&b, &TOvalButton::MouseDown);
        QSignalSpy clicked(&b, &QAbstractButton::clicked);
        QTest::keyClick(&b, Qt::Key(key));
        QVERIFY(!b.IsDown());

        b.setEnabled(false);
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(mouseDown.count(), 0);
        QCOMPARE(clicked.count(), 0);
    }

    void ovalShowsDownState()
    {
        TOvalButton b;
        QSignalSpy mouseDown(&b, &TOvalButton::MouseDown);
        // The centre pixel is sampled both up and down.
        const QColor up = Render(b).pixelColor(25, 25);
        b.SetDown(true);
        QVERIFY(b.IsDown());
        const QColor pressed = Render(b).pixelColor(25, 25);
        // The down state must be drawn more than 10 lightness units darker. The message prints
        // both colour names.
        QVERIFY2(pressed.lightness() < up.lightness() - 10,
                 qPrintable(QStringLiteral("%1 vs %2").arg(pressed.name(), up.name())));
        QCOMPARE(mouseDown.count(), 0); // the owner's change reports nothing
    }

    // --- TLbSpeedButton ---

    void glyphButtonLeavesFocus()
    {
        QPixmap glyph(16, 16);
        glyph.fill(Qt::red);
        QWidget w;
        auto* edit = new QLineEdit(&w);
        auto* button = new TLbSpeedButton(QIcon(glyph), &w);
        auto* layout = new QVBoxLayout(&w);
        layout->addWidget(edit);
        layout->addWidget(button);
        // Default size and auto-raise are checked before the layout has placed the button.
        QCOMPARE(button->size(), QSize(26, 26));
        QVERIFY(button->autoRaise());

        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Both icon checks follow icon = min(width, height) - 6: a 26 x 26 button gives 20 x 20,
        // and 40 x 30 gives 24 x 24.
        QCOMPARE(button->iconSize(), QSize(20, 20)); // the picture fits inside the frame
        edit->setFocus();
        QSignalSpy clicked(button, &QToolButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        // Clicking must leave the keyboard focus in the edit.
        QCOMPARE(QApplication::focusWidget(), edit);

        button->resize(40, 30);
        QCOMPARE(button->size(), QSize(40, 30));
        QCOMPARE(button->iconSize(), QSize(24, 24));
    }

    // --- TSpinEdit ---

    void spinEditClamps_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("value");
        QTest::newRow("inside") << 75 << 75;
        QTest::newRow("below") << -3 << 0;
        QTest::newRow("above") << 1000 << 999;
    }
    void spinEditClamps()
    {
        QFETCH(int, set);
        QFETCH(int, value);
        // Values outside 0..999 are clamped to the nearer bound: -3 becomes 0 and 1000 becomes
        // 999.
        TSpinEdit e(0, 999);
        e.setValue(set);
        QCOMPARE(e.value(), value);
    }
};

// QTEST_MAIN creates the application and runs the slots. Because the Q_OBJECT class is declared in
// this .cpp, the generated moc file must be included here.
QTEST_MAIN(TestControls)
#include "test_controls.moc"
