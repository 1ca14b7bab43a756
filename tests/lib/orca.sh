# Orca on a test's own display, speaking into nothing: sourced by the screen reader tests, which
# set $work (their scratch folder) and orca_pid='', define fail and have wait_for (wait.sh).

# A home of its own: speech-dispatcher speaks into libao's null driver, and Orca starts with
# braille off and a debug log written line by line ($work/orca.log).
orca_home() {
  export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/run
  mkdir -p "$HOME/.config/speech-dispatcher" "$work/run" "$work/orca"
  chmod 700 "$work/run"
  echo "default_driver=null" >"$HOME/.libao"
  printf '%s\n' 'Include "/etc/speech-dispatcher/speechd.conf"' 'AudioOutputMethod "libao"' \
    >"$HOME/.config/speech-dispatcher/speechd.conf"
  cat >"$work/orca/user-settings.conf" <<'JSON'
{"general": {"enableBraille": false, "enableBrailleMonitor": false, "enableSpeech": true,
             "profile": ["Default", "default"], "activeProfile": ["Default", "default"],
             "startingProfile": ["Default", "default"]},
 "profiles": {"default": {"profile": ["Default", "default"]}},
 "pronunciations": {}, "keybindings": {}}
JSON
  cat >"$work/orca/orca-customizations.py" <<'PY'
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
PY
}

# Orca ends every other Orca of the user as it starts (--replace) or will not start beside one:
# the user's own screen reader, or Orca of another test run. In a process namespace of its own
# it sees none of them, and ends with the namespace.
start_orca() {
  local alone=()
  if unshare --pid --fork --mount-proc --kill-child true 2>/dev/null; then
    alone=(unshare --pid --fork --mount-proc --kill-child)
  fi
  "${alone[@]}" orca -u "$work/orca" --debug-file="$work/orca.log" >"$work/orca.out" 2>&1 &
  orca_pid=$!
  wait_for 60 "Orca's \"Screen reader on\" in its debug log" orca_speaks
}

orca_speaks() {
  kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended before it spoke: $(tail -n 5 "$work/orca.out")"
  grep -q "SPEECH OUTPUT: .Screen reader on" "$work/orca.log" 2>/dev/null
}

# Orca may wait on speech-dispatcher and not hear a polite request to end; the dispatcher
# leaves the session, so it is found by the socket in our folder.
stop_orca() {
  if [[ -n $orca_pid ]]; then
    kill -9 "$orca_pid" 2>/dev/null || true
    { wait "$orca_pid"; } 2>/dev/null || true
  fi
  pkill -f "speech-dispatcher.*$work" 2>/dev/null || true
}

# What went wrong, and the last LINES things Orca said. An Orca that ended before the test says
# how (its status; 128+N for signal N, also Orca's own hang watchdog, which ends it with
# SIGKILL), with the end of its standard error and of its log, where Python writes a crash's
# stack.
orca_fail() {
  local status=0
  echo "FAIL: $1" >&2
  if [[ -n $orca_pid ]] && ! kill -0 "$orca_pid" 2>/dev/null; then
    wait "$orca_pid" 2>/dev/null || status=$?
    echo "Orca no longer runs (status $status); its standard error ends:" >&2
    tail -n 5 "$work/orca.out" 2>/dev/null | sed 's/^/  /' >&2 || true
    echo "its log ends:" >&2
    tail -n 15 "$work/orca.log" 2>/dev/null | sed 's/^/  /' >&2 || true
  fi
  echo "Orca said:" >&2
  grep 'SPEECH OUTPUT' "$work/orca.log" 2>/dev/null | tail -n "$2" | sed 's/^/  /' >&2 || true
  exit 1
}
