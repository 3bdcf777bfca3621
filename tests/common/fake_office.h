#pragma once
#include <QDir>
#include <QFile>
#include <QString>

// A stand-in for LibreOffice's soffice in `dir`: it appends its arguments,
// one per line, to dir/arguments.txt and then
//   Convert: writes a small file where soffice would put the converted one;
//   Fail:    reports an error and exits with 3 (no file);
//   Silent:  exits with 0 without writing anything;
//   Hang:    starts a child (its process id in dir/child.pid) and waits for it.
enum class FakeOfficeMode { Convert, Fail, Silent, Hang };

inline QString MakeFakeOffice(const QString& dir, FakeOfficeMode mode)
{
    const char* action = "";
    switch (mode) {
    case FakeOfficeMode::Convert:
        action = "base=$(basename \"$input\"); printf 'converted' > \"$outdir/${base%.*}.${convert%%:*}\"";
        break;
    case FakeOfficeMode::Fail:
        action = "echo 'Error: source file could not be loaded' >&2; exit 3";
        break;
    case FakeOfficeMode::Silent:
        action = "exit 0";
        break;
    case FakeOfficeMode::Hang:
        action = "sleep 60 & echo $! > \"$here/child.pid\"; wait";
        break;
    }
    const QString path = QDir(dir).filePath(QStringLiteral("soffice"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    script.write(QStringLiteral("#!/bin/sh\n"
                                "here='%1'\n"
                                "printf '%s\\n' \"$@\" >> \"$here/arguments.txt\"\n"
                                "prev=''; outdir=''; convert=''; input=''\n"
                                "for a in \"$@\"; do\n"
                                "  [ \"$prev\" = --outdir ] && outdir=$a\n"
                                "  [ \"$prev\" = --convert-to ] && convert=$a\n"
                                "  prev=$a; input=$a\n"
                                "done\n"
                                "%2\n")
                     .arg(dir, QString::fromLatin1(action))
                     .toUtf8());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}
