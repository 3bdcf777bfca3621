#pragma once
#include <QList>
#include <QRect>

class QScreen;

// The system's monitors in the order the settings number them (0 first).
QList<QScreen*> Monitors();
QList<QRect> MonitorRects();
