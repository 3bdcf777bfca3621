#include "ui/controls/program_icons.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <algorithm>
#include <memory>

namespace {

// Renders the picture itself, so no SVG icon plugin has to be found at run
// time; only the SVG library linked into the program is needed.
class SvgGlyphEngine : public QIconEngine {
public:
    SvgGlyphEngine(QString name, std::shared_ptr<QSvgRenderer> renderer)
        : name_(std::move(name)), renderer_(std::move(renderer))
    {
    }

    QIconEngine* clone() const override { return new SvgGlyphEngine(name_, renderer_); }
    QString key() const override { return QStringLiteral("ChronalisSvg"); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        if (size.isEmpty())
            return {};
        const QString cacheKey = QStringLiteral("chronalis-icon:%1:%2x%3:%4")
                                     .arg(name_)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(static_cast<int>(mode));
        QPixmap pm;
        if (QPixmapCache::find(cacheKey, &pm))
            return pm;
        pm = Render(size);
        if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pm = QApplication::style()->generatedIconPixmap(mode, pm, &option);
        }
        QPixmapCache::insert(cacheKey, pm);
        return pm;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap(rect.size() * ratio, mode, state);
        pm.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), pm);
    }

private:
    // Square pictures: drawn into the largest centred square of the size.
    QPixmap Render(const QSize& size) const
    {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        const int side = std::min(size.width(), size.height());
        const QRectF square((size.width() - side) / 2.0, (size.height() - side) / 2.0, side, side);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        renderer_->render(&p, square);
        return pm;
    }

    QString name_;
    std::shared_ptr<QSvgRenderer> renderer_;
};

} // namespace

QIcon ProgramIcon(const QString& name)
{
    // Each button name maps to one picture file; a name that could leave the
    // folder is no button name.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('.')))
        return {};
    QFile file(QStringLiteral(":/icons/%1.svg").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    auto renderer = std::make_shared<QSvgRenderer>(file.readAll());
    if (!renderer->isValid())
        return {};
    return QIcon(new SvgGlyphEngine(name, std::move(renderer)));
}
