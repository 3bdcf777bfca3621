/*
 * Plays signals through a replacement player when one is set, or else through a wave player
 * created on first use.
 */
#include "settings/signal_sound.h"

#include "settings/wave_player.h"

#include <memory>

namespace {

bool signalsOn = true;
SignalPlayer* replacement = nullptr;

SignalPlayer& Player()
{
    if (replacement)
        return *replacement;
    static std::unique_ptr<SignalPlayer> real = CreateWavePlayer();
    return *real;
}

} // namespace

void SetSignalPlayer(SignalPlayer* player) { replacement = player; }
void SetSignalsOn(bool on) { signalsOn = on; }
bool SignalsOn() { return signalsOn; }

void PlaySignal(const QString& file, int count)
{
    if (!signalsOn || file.isEmpty())
        return;
    // A count of 3 plays twice with true and then once with false; a count of 1, zero or less
    // plays once with false.
    for (int i = 1; i < count; ++i)
        Player().Play(file, true);
    Player().Play(file, false);
}
