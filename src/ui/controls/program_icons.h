#pragma once
#include <QIcon>
#include <QString>

// The program's own button pictures, drawn as SVG and compiled into the
// program. `name` is the object name of the button that shows it ("bHelp",
// "sbSave", ...); an unknown name gives a null icon. The pictures are drawn
// sharp at whatever size the button asks for; the disabled look is derived
// by the style.
QIcon ProgramIcon(const QString& name);
