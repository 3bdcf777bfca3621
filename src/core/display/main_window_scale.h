#pragma once
#include <QSize>

// How much the main window's clock panel, starter fields and results grid
// grow with the window: the window's size against its design size
// (800 x 551), the narrower way deciding, never below 1.
double MainWindowScale(QSize window);
