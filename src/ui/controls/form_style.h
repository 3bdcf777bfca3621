#pragma once
// Names and fonts shared by the program's windows.
#include <QFont>
#include <QString>
#include <QWidget>

// Gives a control the name tests and the settings find it by.
template <typename T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

inline QFont BoldFont(const QString& family, int px)
{
    QFont f(family);
    f.setPixelSize(px);
    f.setBold(true);
    return f;
}

// The forms' own small font, falling back to the system's where it is missing.
inline QFont FormFont(QFont base)
{
    base.setFamilies({QStringLiteral("MS Sans Serif"), base.family()});
    base.setPixelSize(11);
    return base;
}
