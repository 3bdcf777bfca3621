/*
 * Monitors uses Qt's own screen order. MonitorRects gives their geometries in that same order.
 */
#include "ui/display/monitors.h"

#include <QGuiApplication>
#include <QScreen>

QList<QScreen*> Monitors()
{
    return QGuiApplication::screens();
}

QList<QRect> MonitorRects()
{
    QList<QRect> rects;
    for (const QScreen* screen : Monitors())
        rects << screen->geometry();
    return rects;
}
