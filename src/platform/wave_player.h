#pragma once
#include "platform/signal_sound.h"

#include <memory>

// The platform's wave playback behind the signal seam. One sound at a time:
// starting a sound stops one still playing.
std::unique_ptr<SignalPlayer> CreateWavePlayer();

// Playing length of a PCM wave file in milliseconds, or -1 when the file is
// missing or not a wave file.
int WaveDurationMs(const QString& file);
