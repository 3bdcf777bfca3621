/*
 * Finds the tty behind a serial device path and sets its usb-serial latency_timer to 1, reading
 * first so that a timer already at 1 needs no write.
 */
#include "platform/serial/usb_latency.h"

#include <QFile>
#include <QFileInfo>

bool LowerUsbLatency(const QString& devicePath, const QString& sysRoot)
{
    // by-id links lead to the tty whose name the driver's folder carries.
    const QString tty = QFileInfo(QFileInfo(devicePath).canonicalFilePath()).fileName();
    if (tty.isEmpty())
        return false;
    QFile timer(
        sysRoot + QStringLiteral("/bus/usb-serial/devices/") + tty + QStringLiteral("/latency_timer"));
    // A device with no usb-serial folder fails to open here, so its settings are never written.
    if (!timer.open(QIODevice::ReadOnly))
        return false;
    if (timer.readAll().trimmed() == "1")
        return true;
    timer.close();
    if (!timer.open(QIODevice::WriteOnly))
        return false;
    // Success only when the single byte was taken.
    return timer.write("1") == 1;
}
