// The barrier indicators and the impulse log on real widgets.
#include "ui/barriers/barrier_view.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace {

// This round stub offers neither a start nor a stop, so the tests see only how the view reacts to
// states and impulses.
struct IdleRound : BarrierRound {
    bool StartAvailable() const override { return false; }
    bool StopAvailable() const override { return false; }
    int CurrentPhase() const override { return 1; }
    bool CountdownConfigured() const override { return false; }
    void Start(std::uint32_t) override { }
    void Stop(std::uint32_t) override { }
};

// This port stub reports each open straight back to the barriers, so bound roles leave NoPort
// without any device. The barriers pointer must be set before any binding calls OpenPort.
struct OpeningPorts : BarrierPortControl {
    LightBarriers* barriers = nullptr;
    bool OpenPort(int component, int) override
    {
        barriers->ComPortOpen(component);
        return true;
    }
    void ClosePort(int) override { }
};

// Reads one pixel of an indicator picture, and the colour of that pixel shows the barrier state.
QColor Centre(const QPixmap& picture)
{
    return picture.toImage().pixelColor(6, 13); // inside the ball, beside the number
}

} // namespace

class TestBarrierView : public QObject {
    Q_OBJECT

    IdleRound round_;
    OpeningPorts ports_;
    std::unique_ptr<LightBarriers> barriers_;
    std::unique_ptr<QWidget> window_;
    // The labels and the log are children of window_, which deletes them; these members are plain
    // pointers into it.
    std::array<QLabel*, 3> labels_{};
    QComboBox* log_ = nullptr;
    std::unique_ptr<BarrierView> view_;

private slots:
    void init()
    {
        barriers_ = std::make_unique<LightBarriers>(round_, ports_);
        // This is set before any binding, so OpenPort never runs with a null pointer.
        ports_.barriers = barriers_.get();
        window_ = std::make_unique<QWidget>();
        for (int i = 0; i < 3; ++i) {
            labels_[i] = new QLabel(window_.get());
            labels_[i]->setFixedSize(27, 27);
            labels_[i]->move(30 * i, 0);
            // The labels start disabled, and the view enables those of bound roles, as
            // indicatorsFollowTheBinding checks.
            labels_[i]->setEnabled(false);
        }
        log_ = new QComboBox(window_.get());
        log_->move(0, 40);
        log_->setEnabled(false);
        view_ = std::make_unique<BarrierView>(*barriers_, labels_, log_);
        window_->show();
        // The window must be shown before mouse clicks can reach the labels.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup()
    {
        // The view is destroyed first, before the widgets and barriers it refers to.
        view_.reset();
        window_.reset();
        barriers_.reset();
    }

    void picturesTellTheStates()
    {
        const QColor grey = Centre(BarrierView::IndicatorPicture(BarrierRole::LS1, BarrierState::NoPort));
        const QColor red = Centre(BarrierView::IndicatorPicture(BarrierRole::LS1, BarrierState::Locked));
        const QColor green = Centre(BarrierView::IndicatorPicture(BarrierRole::LS1, BarrierState::Free));
        // Grey is recognised by its low saturation; red and green are recognised by one channel
        // above 150 and at least twice the other.
        QCOMPARE(grey.hslSaturation() < 30, true);
        QVERIFY(red.red() > 150 && red.green() < red.red() / 2);
        QVERIFY(green.green() > 150 && green.red() < green.green() / 2);
        // Each role carries its number.
        QVERIFY(BarrierView::IndicatorPicture(BarrierRole::LS1, BarrierState::Free).toImage()
            != BarrierView::IndicatorPicture(BarrierRole::LS2, BarrierState::Free).toImage());
        // The picture has the same 27 by 27 size that init gives the labels.
        QCOMPARE(BarrierView::IndicatorPicture(BarrierRole::LS3, BarrierState::Free).size(), QSize(27, 27));
    }

    void indicatorsFollowTheBinding()
    {
        barriers_->RebindBarrierPorts(
            {RoleWiring{1, 0, 0}, RoleWiring{}, RoleWiring{1, 1, 0}}, BindOccasion::StartUp);
        QVERIFY(labels_[0]->isEnabled());
        // LS2 is unwired, so its label stays disabled and shows the NoPort picture.
        QVERIFY(!labels_[1]->isEnabled());
        QVERIFY(labels_[2]->isEnabled());
        QCOMPARE(labels_[0]->pixmap().toImage(),
            BarrierView::IndicatorPicture(BarrierRole::LS1, BarrierState::Locked).toImage());
        QCOMPARE(labels_[1]->pixmap().toImage(),
            BarrierView::IndicatorPicture(BarrierRole::LS2, BarrierState::NoPort).toImage());
        // Freeing LS3 must swap its label to the Free picture.
        barriers_->SetBarrierState(BarrierRole::LS3, true);
        QCOMPARE(labels_[2]->pixmap().toImage(),
            BarrierView::IndicatorPicture(BarrierRole::LS3, BarrierState::Free).toImage());
    }

    void clicksToggleEnabledIndicatorsOnly()
    {
        barriers_->RebindBarrierPorts(
            {RoleWiring{1, 0, 0}, RoleWiring{}, RoleWiring{}}, BindOccasion::StartUp);
        QTest::mouseClick(labels_[0], Qt::LeftButton);
        QCOMPARE(barriers_->State(BarrierRole::LS1), BarrierState::Free);
        QTest::mouseClick(labels_[0], Qt::LeftButton);
        QCOMPARE(barriers_->State(BarrierRole::LS1), BarrierState::Locked);
        // Only the left button toggles between Locked and Free.
        QTest::mouseClick(labels_[0], Qt::RightButton);
        QCOMPARE(barriers_->State(BarrierRole::LS1), BarrierState::Locked);
        QTest::mouseClick(labels_[1], Qt::LeftButton); // disabled: no port
        QCOMPARE(barriers_->State(BarrierRole::LS2), BarrierState::NoPort);
    }

    void logShowsNewestLastAndSelected()
    {
        barriers_->RebindBarrierPorts(
            {RoleWiring{1, 0, 0}, RoleWiring{1, 1, 0}, RoleWiring{}}, BindOccasion::StartUp);
        // Tick 0 is anchored at 9:05:00, so the impulse at tick 7034 reads 9:05.07,03: the
        // hundredths are cut, not rounded.
        barriers_->SetClockAnchor(0, QDateTime(QDate(2024, 5, 1), QTime(9, 5, 0)).toMSecsSinceEpoch());
        barriers_->ComPortDSR(0, LinePair::DtrDsr, 0x20, 7034);
        QVERIFY(log_->isEnabled());
        barriers_->ComPortDSR(0, LinePair::RtsCts, 0x30, 8000);
        QCOMPARE(log_->count(), 2);
        QCOMPARE(log_->itemText(0), QStringLiteral("1. 9:05.07,03"));
        // The newest entry is appended last and is selected.
        QCOMPARE(log_->currentText(), QStringLiteral("2. 9:05.08,00"));
        QCOMPARE(log_->maxVisibleItems(), 10);
        // Releasing for the next rider empties the log and disables it.
        barriers_->ApplyReleaseRule(ReleaseMoment::ResetForNextRider, false);
        QCOMPARE(log_->count(), 0);
        QVERIFY(!log_->isEnabled());
        barriers_->ComPortDSR(0, LinePair::DtrDsr, 0x00, 9000);
        // Only the rise to 0x20 adds an entry, so the log holds one entry, selected at index 0.
        barriers_->ComPortDSR(0, LinePair::DtrDsr, 0x20, 10'500);
        QCOMPARE(log_->count(), 1);
        QCOMPARE(log_->currentIndex(), 0);
    }
};

QTEST_MAIN(TestBarrierView)
#include "test_barrier_view.moc"
