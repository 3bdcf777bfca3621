/*
 * Mirrors the light barriers onto three indicator labels and a log combo box. The constructor
 * connects the barriers' change signals to the Show methods and runs each once, so the controls
 * start in step with the barriers. An event filter on the labels turns a left-button release
 * inside an enabled indicator into ImageLSClick on its role. The state change that follows comes
 * back through StateChanged and repaints that picture.
 */
#include "ui/barriers/barrier_view.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

BarrierView::BarrierView(
    LightBarriers& barriers, std::array<QLabel*, 3> indicators, QComboBox* log, QObject* parent)
    : QObject(parent), barriers_(barriers), indicators_(indicators), log_(log)
{
    for (QLabel* label : indicators_)
        label->installEventFilter(this);
    log_->setMaxVisibleItems(10);
    connect(&barriers_, &LightBarriers::StateChanged, this,
        [this](BarrierRole role, BarrierState) { ShowIndicator(role); });
    connect(&barriers_, &LightBarriers::IndicatorsEnabledChanged, this, [this] { ShowEnabled(); });
    connect(&barriers_, &LightBarriers::ImpulseLogChanged, this, [this] { ShowLog(); });
    for (BarrierRole role : kBarrierRoles)
        ShowIndicator(role);
    ShowEnabled();
    ShowLog();
}

QPixmap BarrierView::IndicatorPicture(BarrierRole role, BarrierState state)
{
    QColor light, dark, digit;
    switch (state) {
    case BarrierState::NoPort:
        light = QColor(225, 225, 225), dark = QColor(128, 128, 128), digit = QColor(64, 64, 64);
        break;
    case BarrierState::Locked:
        light = QColor(255, 150, 150), dark = QColor(190, 0, 0), digit = QColor(120, 0, 0);
        break;
    case BarrierState::Free:
        light = QColor(140, 255, 140), dark = QColor(0, 150, 0), digit = Qt::white;
        break;
    }
    // Each call paints a new picture; the gradient's centre sits above and left of the ball's
    // middle, which gives the ball its lit side.
    QPixmap picture(27, 27);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shade(QPointF(10, 9), 16);
    shade.setColorAt(0, light);
    shade.setColorAt(1, dark);
    p.setPen(QPen(dark.darker(150), 1));
    p.setBrush(shade);
    p.drawEllipse(QRectF(1.5, 1.5, 24, 24));
    QFont font = p.font();
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.setPen(digit);
    p.drawText(QRect(0, 0, 27, 27), Qt::AlignCenter, QString::number(RoleNumber(role)));
    return picture;
}

bool BarrierView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (BarrierRole role : kBarrierRoles) {
            QLabel* label = indicators_[RoleIndex(role)];
            if (watched == label && label->isEnabled()
                && label->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                barriers_.ImageLSClick(role);
                // The release is consumed, so the label itself never sees it.
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void BarrierView::ShowIndicator(BarrierRole role)
{
    QLabel* label = indicators_[RoleIndex(role)];
    label->setPixmap(IndicatorPicture(role, barriers_.State(role)));
}

void BarrierView::ShowEnabled()
{
    for (BarrierRole role : kBarrierRoles)
        indicators_[RoleIndex(role)]->setEnabled(barriers_.IndicatorEnabled(role));
}

void BarrierView::ShowLog()
{
    const QStringList& entries = barriers_.ImpulseLog();
    // Entries are only ever appended between two clearings.
    if (entries.size() < log_->count() || entries.isEmpty())
        log_->clear();
    for (int i = log_->count(); i < entries.size(); ++i)
        log_->addItem(entries[i]);
    // With no entries the index becomes -1, which leaves nothing selected.
    log_->setCurrentIndex(static_cast<int>(entries.size()) - 1);
    log_->setEnabled(!entries.isEmpty());
}
