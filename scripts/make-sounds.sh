#!/usr/bin/env bash
# Regenerates the signal sounds shipped in assets/: mono, 22 050 Hz, 16-bit PCM,
# each short enough to stay well under 60 KB. Needs only sox; the output is
# repeatable (fixed random seed, no dither), so regenerating leaves git clean.
#   assets/media/chimes.wav  countdown start: two-tone chime
#   assets/media/ding.wav    halt and continue: single bell stroke
#   assets/media/chord.wav   elimination: low minor chord (played twice)
#   assets/10.wav            ten seconds before the start: triple beep
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v sox >/dev/null; then
  echo "sox is missing: apt-get install -y --no-install-recommends sox" >&2
  exit 1
fi

rate=22050
out_fmt=(-R -D -r "$rate" -c 1 -b 16 -e signed-integer)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p assets/media

mul() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a * b }'; }

# One partial of a struck tone: sine at freq Hz, 5 ms attack, then a
# logarithmic decay drawn over twice the length (sox's log fade alone dies
# too fast to ring), cut at len seconds with a short tail so it ends in
# silence; delayed by delay seconds, scaled by vol.
partial() { # file freq len vol delay
  local ring; ring=$(mul "$3" 2)
  sox -R -D -n -r "$rate" -c 1 -b 16 "$1" synth "$ring" sine "$2" \
    fade l 0.005 "$ring" "$ring" trim 0 "$3" fade q 0 "$3" 0.15 \
    vol "$4" pad "$5" 0
}

# Bell-like stroke: fundamental plus partials that die away faster, the
# 2.76 ratio giving the slightly inharmonic ring of a small bell.
bell() { # prefix freq len delay
  partial "$1-a.wav" "$2" "$3" 0.60 "$4"
  partial "$1-b.wav" "$(mul "$2" 2)" "$(mul "$3" 0.6)" 0.25 "$4"
  partial "$1-c.wav" "$(mul "$2" 2.76)" "$(mul "$3" 0.35)" 0.12 "$4"
}

# Mixes the given files, brings the peak to -1 dBFS and writes the result.
finish() { # target inputs...
  local target=$1; shift
  sox -R -D -m "$@" "${out_fmt[@]}" "$target" gain -n -1
}

# Countdown start: E5 then C5, a "ding-dong" that fades out within 1.1 s.
bell "$tmp/hi" 659.25 0.75 0
bell "$tmp/lo" 523.25 0.75 0.35
finish assets/media/chimes.wav "$tmp"/hi-*.wav "$tmp"/lo-*.wav

# Halt and continue: one A5 stroke, 0.7 s.
bell "$tmp/ding" 880 0.7 0
finish assets/media/ding.wav "$tmp"/ding-*.wav

# Elimination: A minor chord low down (A2, A3, C4, E4), 1 s, sombre on purpose.
partial "$tmp/ch1.wav" 110.00 1.0 0.45 0
partial "$tmp/ch2.wav" 220.00 1.0 0.40 0
partial "$tmp/ch3.wav" 261.63 1.0 0.35 0
partial "$tmp/ch4.wav" 329.63 0.9 0.30 0
finish assets/media/chord.wav "$tmp"/ch*.wav

# Ten-second warning: three short 1 kHz beeps, clearly unlike the gongs.
for i in 0 1 2; do
  sox -R -D -n -r "$rate" -c 1 -b 16 "$tmp/beep$i.wav" synth 0.12 sine 1000 \
    fade t 0.005 0.12 0.01 vol 0.8 pad "$(mul "$i" 0.22)" 0
done
finish assets/10.wav "$tmp"/beep*.wav

for f in assets/media/chimes.wav assets/media/ding.wav assets/media/chord.wav assets/10.wav; do
  printf '%-26s %6d bytes  %ss\n' "$f" "$(stat -c %s "$f")" "$(soxi -D "$f")"
done
