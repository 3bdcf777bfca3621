#pragma once
#include "platform/signal_sound.h"
#include "platform/wave_file.h"

#include <memory>

// The platform's wave playback behind the signal seam. Every play gets a
// stream of its own and sounds whole, alongside any other still playing.
std::unique_ptr<SignalPlayer> CreateWavePlayer();
