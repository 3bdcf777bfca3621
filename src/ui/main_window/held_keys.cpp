#include "ui/main_window/held_keys.h"

bool HeldKeys::Press(const void* event, int key, std::uint64_t timestamp, bool autoRepeat)
{
    if (event == lastEvent_ && timestamp == lastTimestamp_)
        return lastAnswer_; // the same press once more
    Track& t = keys_[key];
    const bool repeat = autoRepeat || t.down || (timestamp != 0 && timestamp == t.released);
    t.down = true;
    lastEvent_ = event;
    lastTimestamp_ = timestamp;
    lastAnswer_ = repeat;
    return repeat;
}

void HeldKeys::Forget()
{
    keys_.clear();
    lastEvent_ = nullptr;
}

void HeldKeys::Release(int key, std::uint64_t timestamp, bool autoRepeat)
{
    if (autoRepeat)
        return; // the key is still held
    lastEvent_ = nullptr; // the next press is a new event, wherever it lies
    Track& t = keys_[key];
    t.down = false;
    t.released = timestamp;
}
