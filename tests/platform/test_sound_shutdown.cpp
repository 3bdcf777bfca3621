// The program ends cleanly after a real sound was played: the sound output
// must not outlive the application object.
#include "platform/signal_sound.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QDir assets(qEnvironmentVariable("CHRONALIS_ASSETS"));
    SetSignalsOn(true);
    PlaySignal(assets.filePath(QStringLiteral("media/ding.wav")), 2);
    QApplication::processEvents();
    return 0;
}
