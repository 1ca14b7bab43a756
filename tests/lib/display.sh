# Sourced by the scripts that run our programs on a virtual display of their own.
#
# start_display FIRST LAST: starts Xvfb on the first display number from FIRST to LAST that
# nobody holds, exports DISPLAY and sets xvfb_pid. Expects $work (a scratch folder) and a
# fail function from the script that sources it.
# shellcheck source=wait.sh
source "$(dirname "${BASH_SOURCE[0]}")/wait.sh"

start_display() {
  local n
  for n in $(seq "$1" "$2"); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    # -noreset: otherwise the server resets when its last client leaves (the readiness probe),
    # and a client connecting during that reset is refused.
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # A loaded machine can take seconds to bring it up.
    for _ in $(seq 300); do
      if xdpyinfo -display ":$n" >/dev/null 2>&1; then
        export DISPLAY=":$n"
        return 0
      fi
      # Another run took this number first: try the next one.
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$xvfb_pid" 2>/dev/null && fail "Xvfb on :$n did not answer within 30 s"
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  done
  fail "no free display among :$1 to :$2"
}

# start_wm: starts openbox on $DISPLAY so that windows get title bars with a close box, and
# sets have_wm and wm_pid. Without openbox it returns 1 and the caller skips those checks.
start_wm() {
  command -v openbox >/dev/null || return 1
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  # A loaded machine can take a while to bring it up.
  for _ in $(seq 300); do
    if [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]; then
      have_wm=1
      return 0
    fi
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "openbox did not come up: $(cat "$work/openbox.log")"
}

# stop_processes PID...: ends the given processes (empty ones are skipped) and reaps them.
stop_processes() {
  local pid
  for pid in "$@"; do
    if [[ -n $pid ]]; then kill "$pid" 2>/dev/null || true; fi
  done
  wait 2>/dev/null || true
}

# title_bar WINDOW: "LEFT ROW WIDTH" of the window's title bar, which the window manager draws
# above its client area: the client area's left edge, a row of the title bar and its width.
title_bar() {
  local info x y w
  info=$(xwininfo -id "$1")
  x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  w=$(awk '/^  Width:/ {print $NF}' <<<"$info")
  echo "$x $((y - 10)) $w"
}

# click_close_box WINDOW: clicks the close box at the right end of the window's title bar, as a
# person does (needs the window manager). The caller waits for what the click should bring.
click_close_box() {
  local x y w
  read -r x y w < <(title_bar "$1")
  xdotool mousemove $((x + w - 10)) "$y" click 1
}
