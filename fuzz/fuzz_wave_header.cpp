// Any bytes as a signal wave file: no crash, no hang; a sound that is taken
// has a format, whole sample frames from inside the file and a playing
// length that can be computed.
#include "platform/wave_file.h"

#include "fuzz_require.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<WaveSound> sound = ParseWave(bytes);
    if (!sound)
        return 0;
    Require(sound->channels > 0 && sound->blockAlign > 0 && sound->byteRate > 0);
    Require(!sound->samples.isEmpty() && sound->samples.size() <= bytes.size() - 12);
    Require(sound->samples.size() % sound->blockAlign == 0);
    Require(bytes.contains(sound->samples));
    Require(sound->DurationMs() >= 0);
    return 0;
}
