#pragma once
// Plugs monitors in and out of the offscreen platform while a test runs,
// through the platform's own configuration call; a monitor keeps its
// identity by its name ("s0", "s1", ...), as a real one by its connector.
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QRect>
#include <QScreen>
#include <QtTest>
#include <qpa/qplatformnativeinterface.h>

const QRect kMonitor1{0, 0, 1280, 1024};
const QRect kMonitor2{1280, 0, 1920, 1080};

// The monitors afterwards are exactly `monitors`, named s0, s1, ... in order.
inline bool PlugMonitors(const QList<QRect>& monitors)
{
    using Configure = void (*)(const QJsonObject&, QPlatformNativeInterface*);
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    const auto configure = reinterpret_cast<Configure>(native->nativeResourceForIntegration("setConfiguration"));
    if (!configure)
        return false;
    QJsonArray screens;
    for (int i = 0; i < monitors.size(); ++i) {
        const QRect& r = monitors[i];
        screens.append(QJsonObject{{"name", QStringLiteral("s%1").arg(i)},
                                   {"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}});
    }
    configure(QJsonObject{{"screens", screens}}, native);
    // Monitors come and go at once; a changed size arrives as an event.
    return QTest::qWaitFor([&] {
        QList<QRect> now;
        for (const QScreen* screen : QGuiApplication::screens())
            now << screen->geometry();
        return now == monitors;
    });
}
