#!/usr/bin/env bash
# start|stop FOLDER: a PulseAudio server with one null sink ("nullsink") for
# the tests that record what was played. Its socket, pid file and log lie in
# FOLDER, so it is found by tests that use FOLDER/runtime as XDG_RUNTIME_DIR
# and by no other. Where no server can be started the tests skip, so this
# script says why and still succeeds.
set -u
action=$1
home=$2
export XDG_RUNTIME_DIR=$home/runtime XDG_CONFIG_HOME=$home/config
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
chmod 700 "$XDG_RUNTIME_DIR"

stop() { # the server of this folder only, through its own pid file
  pulseaudio --kill 2>/dev/null
  for _ in $(seq 50); do
    pulseaudio --check 2>/dev/null || return 0
    sleep 0.1
  done
}

case $action in
start)
  if ! command -v pulseaudio >/dev/null || ! command -v pactl >/dev/null; then
    echo "pulseaudio or pactl is missing: the sound recording tests will skip"
    exit 0
  fi
  stop # a server left over from an interrupted run
  pulseaudio --daemonize=yes --exit-idle-time=-1 -n \
    --load="module-native-protocol-unix auth-anonymous=1" \
    --load="module-null-sink sink_name=nullsink" \
    --log-target="file:$home/pulseaudio.log" </dev/null >/dev/null 2>&1
  for _ in $(seq 50); do
    if pactl list short sinks 2>/dev/null | grep -q nullsink; then
      echo "sound server with null sink runs in $XDG_RUNTIME_DIR"
      exit 0
    fi
    sleep 0.1
  done
  echo "the sound server did not start (see $home/pulseaudio.log): the sound recording tests will skip"
  ;;
stop)
  command -v pulseaudio >/dev/null && stop
  ;;
esac
exit 0
