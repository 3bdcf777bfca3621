#pragma once
#include <QString>

// USB adapters with the FTDI driver pass line changes on only every
// latency_timer milliseconds (16 by default). Sets the timer of the adapter
// behind `devicePath` to 1 ms where the system lets us write it; returns
// whether it is 1 now. Other devices are left alone.
bool LowerUsbLatency(const QString& devicePath, const QString& sysRoot = QStringLiteral("/sys"));
