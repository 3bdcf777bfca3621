#pragma once
#include <QString>

// Folder of the program file ("10.wav" and the help page lie there).
QString ProgramFolder();

// Folder holding the system's default signal sounds: the Windows media folder
// on Windows, elsewhere the "media" folder shipped beside the program.
QString SystemMediaFolder();
