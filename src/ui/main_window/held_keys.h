#pragma once
#include <QHash>
#include <cstdint>

// Tells a key's fresh press from its repeat. Under X11, with the clock
// repainting every 10 ms, a held key may arrive as press/release pairs that
// are not marked as repeats; so a press counts as a repeat when it is marked
// so, when its key is still down, or when it carries the very timestamp of
// that key's last release (the pair the X server makes for one repeat).
// Timestamp 0 means "not known" (events made by a program, not the system).
class HeldKeys {
public:
    // A press (the shortcut check that comes before its key event): true for
    // a repeat. The same event seen again, as it is passed on from the window
    // to the focused control and its parents, gets the same answer.
    bool Press(const void* event, int key, std::uint64_t timestamp, bool autoRepeat);
    void Release(int key, std::uint64_t timestamp, bool autoRepeat);
    // The program lost the keyboard: releases made elsewhere never come.
    void Forget();

private:
    const void* lastEvent_ = nullptr; // the press judged last, until a release
    std::uint64_t lastTimestamp_ = 0;
    bool lastAnswer_ = false;
    struct Track {
        bool down = false;
        std::uint64_t released = 0; // timestamp of the last release
    };
    QHash<int, Track> keys_;
};
