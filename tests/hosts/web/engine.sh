#!/usr/bin/env bash
# Runs engines.test.js in one engine (firefox or webkit) with what a desktop would give
# it: a PulseAudio server with a null sink (Web Audio runs only with a sound device)
# and, for WebKitGTK, an X display (Xvfb). Both are this run's own and end with it.
#   engine.sh CLIENT_DIR ENGINE
set -Eeuo pipefail
trap 'echo "web engines: \"$BASH_COMMAND\" failed (line $LINENO); see the message above" >&2' ERR
here="$(cd "$(dirname "$0")" && pwd)"
client="$1"
engine="$2"
runtime="$(mktemp -d "${TMPDIR:-/tmp}/tressaly-pulse-XXXXXX")"
pulse=""
cleanup() {
  if [ -n "$pulse" ]; then kill "$pulse" 2>/dev/null || true; wait "$pulse" 2>/dev/null || true; fi
  rm -rf "$runtime"
}
trap cleanup EXIT
command -v pulseaudio >/dev/null || { echo "web engines: pulseaudio is missing (run bash tools/setup.sh)" >&2; exit 1; }
export PULSE_RUNTIME_PATH="$runtime" PULSE_SERVER="unix:$runtime/native"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes --use-pid-file=no \
  --load="module-null-sink sink_name=tressaly" \
  --load="module-native-protocol-unix socket=$runtime/native auth-anonymous=1" >"$runtime/pulse.log" 2>&1 &
pulse=$!
for _ in $(seq 50); do [ -S "$runtime/native" ] && break; sleep 0.1; done
[ -S "$runtime/native" ] || { cat "$runtime/pulse.log" >&2; echo "web engines: PulseAudio did not start" >&2; exit 1; }
export TRESSALY_WEB_ENGINE="$engine"
case "$engine" in
  firefox) bash "$here/run.sh" "$client" engines.test.js ;;
  webkit)
    command -v WebKitWebDriver >/dev/null || { echo "web engines: WebKitWebDriver is missing (run bash tools/setup.sh)" >&2; exit 1; }
    xvfb-run -a -s "-screen 0 1024x1280x24" bash "$here/run.sh" "$client" engines.test.js ;;
  *) echo "web engines: unknown engine $engine" >&2; exit 2 ;;
esac
