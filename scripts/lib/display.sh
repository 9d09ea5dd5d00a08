# Sourced by the scripts: runs a command with an X display for Wine, starting a virtual
# one (with a small window manager) when there is none, and stopping only what it started.

with_display() {
  if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
    "$@"
    return
  fi
  local number=$((90 + RANDOM % 400))
  while [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]]; do number=$((number + 1)); done
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  local xvfb=$!
  local status=0
  for _ in $(seq 100); do
    DISPLAY=":$number" xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  DISPLAY=":$number" openbox >/dev/null 2>&1 &
  local wm=$!
  DISPLAY=":$number" "$@" || status=$?
  kill "$wm" "$xvfb" 2>/dev/null || true
  wait "$wm" "$xvfb" 2>/dev/null || true
  return "$status"
}
