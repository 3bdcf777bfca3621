/*
 * Sends signal requests to a test player or to a platform player created lazily, behind a global
 * on/off switch. The platform player is made on the first play and destroyed by a post routine
 * while the application still exists.
 */
#include "platform/signal_sound.h"

#include "platform/wave_player.h"

#include <QCoreApplication>

#include <memory>

namespace {

bool signalsOn = true;
SignalPlayer* replacement = nullptr;

std::unique_ptr<SignalPlayer>& RealPlayer()
{
    static std::unique_ptr<SignalPlayer> real;
    return real;
}

SignalPlayer& Player()
{
    // A replacement wins even while a platform player exists; it is not owned here.
    if (replacement)
        return *replacement;
    auto& real = RealPlayer();
    if (!real) {
        real = CreateWavePlayer();
        // The sound output must go while the application still exists.
        qAddPostRoutine([] { RealPlayer().reset(); });
    }
    return *real;
}

} // namespace

void SetSignalPlayer(SignalPlayer* player) { replacement = player; }
void SetSignalsOn(bool on) { signalsOn = on; }
bool SignalsOn() { return signalsOn; }

void PlaySignal(const QString& file, int count)
{
    if (!signalsOn || file.isEmpty() || count < 1)
        return;
    Player().Play(file, count);
}
