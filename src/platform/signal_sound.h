#pragma once
#include <QString>

// Plays signal wave files. The real player sits behind this seam so tests can
// watch which file plays how often.
class SignalPlayer {
public:
    virtual ~SignalPlayer() = default;
    // Plays `file` `count` times back to back and returns at once: a signal
    // never holds the window.
    virtual void Play(const QString& file, int count) = 0;
};

// Replaces the player; nullptr restores the sound output of the platform.
void SetSignalPlayer(SignalPlayer* player);

// Master switch of all signals (setting "Sound").
void SetSignalsOn(bool on);
bool SignalsOn();

// Plays `file` `count` times back to back while the caller goes on. Nothing
// happens when the switch is off or the file name is empty; a file that
// cannot be played is passed over.
void PlaySignal(const QString& file, int count = 1);
