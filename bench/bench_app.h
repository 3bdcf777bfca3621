#pragma once
// An offscreen application for benchmarks on the real windows: its own
// settings folder and no sound.
#include "platform/serial/port_discovery.h"
#include "platform/signal_sound.h"

#include <QApplication>
#include <QTemporaryDir>

namespace bench {

struct Silent : SignalPlayer {
    void Play(const QString&, int) override {}
};

inline void PrepareOffscreen(const QTemporaryDir& config)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and the protocol journal stay in the benchmark's own folder.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", config.path().toLocal8Bit());
    // Never the machine's own serial devices: no ports, as in the tests.
    SetSerialPortProbe([] { return SerialPortDirectory(); });
}

} // namespace bench
