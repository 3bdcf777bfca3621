/*
 * Finds and loads the dBase tables used by the start-list tests from the folder named in
 * CHRONALIS_DBF_FIXTURES, and reads or patches little-endian header numbers in their bytes.
 */
#pragma once
// The dBase tables written by make_dbf_fixtures.py (python3-dbf) for the test
// run; the folder comes from the test's environment.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtTest>

inline QString DbfFixturePath(const QString& name)
{
    return qEnvironmentVariable("CHRONALIS_DBF_FIXTURES") + u'/' + name;
}

// A missing fixture stops the whole run with qFatal instead of failing one row.
inline QByteArray DbfFixture(const QString& name)
{
    QFile file(DbfFixturePath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing dBase fixture %s", qPrintable(file.fileName()));
    return file.readAll();
}

// Writes value low byte first at offset at; the caller keeps at + 1 inside bytes.
inline void PutU16(QByteArray& bytes, qsizetype at, quint16 value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
}

// The low half goes at at and the high half at at + 2, which makes four little-endian bytes.
inline void PutU32(QByteArray& bytes, qsizetype at, quint32 value)
{
    PutU16(bytes, at, quint16(value & 0xFFFF));
    PutU16(bytes, at + 2, quint16(value >> 16));
}

inline quint16 GetU16(const QByteArray& bytes, qsizetype at)
{
    return quint16(quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8));
}
