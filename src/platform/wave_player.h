#pragma once
#include "platform/signal_sound.h"
#include "platform/wave_file.h"

#include <memory>

// The platform's wave playback behind the signal seam. One sound at a time:
// starting a sound stops one still playing.
std::unique_ptr<SignalPlayer> CreateWavePlayer();
