#pragma once
// The settings store as a file, for tests that look at or damage it directly.
#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

inline QString ConfPath()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/2-Phasen-Springprüfung.conf");
}

inline QByteArray RandomBytes(quint32 seed, int size)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = char(random.bounded(256));
    return bytes;
}
