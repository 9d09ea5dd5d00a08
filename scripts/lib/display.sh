# Sourced by the scripts: runs a command with an X display for Wine, starting a virtual
# one (with a small window manager) when there is none, and stopping only what it started.

with_display() {
  if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
    "$@"
    return
  fi
  # Xvfb picks a free number itself and writes it once it accepts clients; -noreset keeps
  # it from resetting when a client leaves, which would refuse the next one to connect.
  local announcement
  announcement=$(mktemp)
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$announcement" >/dev/null 2>&1 &
  local xvfb=$!
  local number=""
  for _ in $(seq 300); do
    number=$(tr -dc 0-9 <"$announcement")
    [[ -n "$number" ]] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$announcement"
  if [[ -z "$number" ]]; then
    echo "Xvfb did not start" >&2
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    return 1
  fi
  DISPLAY=":$number" openbox >/dev/null 2>&1 &
  local wm=$!
  local status=0
  DISPLAY=":$number" "$@" || status=$?
  kill "$wm" "$xvfb" 2>/dev/null || true
  wait "$wm" "$xvfb" 2>/dev/null || true
  return "$status"
}
