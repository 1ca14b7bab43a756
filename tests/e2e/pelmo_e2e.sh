#!/usr/bin/env bash
# The real d_pelmo on a virtual display of its own, under a window manager, played with the
# mouse and the keyboard as a person plays it; every step is checked on the screen. The deal
# cannot be chosen, so each step reads the cards off the screen and decides from them.
#
# First run: "No" to the rules, the window before the deal, the deal, an attack (with a
# refused card and a throw-in when the hand allows), bouts until the computer leads, a defence
# with a refused and an accepted card (Escape), taking the table, "close" answered No, then Yes.
# Second run: "Yes" to the rules and "OK", one whole game to its decision (attack with the
# weakest card, take whatever the computer leads), "Yes" to another game, a new deal, and the
# window's close box. Every box keeps its size, also against a double click on its title bar.
# Takes about 45 seconds, longer on a busy machine.
#
# Usage: pelmo_e2e.sh path/to/d_pelmo path/to/data-folder
# PELMO_E2E_SHOTS=DIR keeps a PNG of every screenshot in DIR.
#
# The checks are written in single quotes to be evaluated later, against the s_* variables
# that look assigns from the screen reader's answer.
# shellcheck disable=SC2016,SC2154
set -euo pipefail

program=${1:?usage: pelmo_e2e.sh path/to/d_pelmo path/to/data}
data=${2:?usage: pelmo_e2e.sh path/to/d_pelmo path/to/data}
program=$(realpath "$program") data=$(realpath "$data")
here=$(cd "$(dirname "$0")" && pwd)
# The pictures the game draws, to tell the cards apart; built beside the game.
exporter="$(dirname "$program")/picture-export"
for tool in Xvfb xdpyinfo xdotool xwininfo xprop import convert python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2 && exit 77; }
done
[[ -x $exporter ]] || { echo "FAIL: $exporter is missing; build every target" >&2 && exit 1; }

work=$(mktemp -d)
shots_dir=${PELMO_E2E_SHOTS:-}
xvfb_pid='' wm_pid='' app_pid='' reader_pid=''
last_shot=
started=$SECONDS

# shellcheck source=../lib/display.sh
source "$here/../lib/display.sh"

cleanup() {
  stop_processes "$app_pid" "$wm_pid" "$xvfb_pid" "$reader_pid"
  rm -rf "$work"
}
trap cleanup EXIT

log() { printf '[%3ds] %s\n' $((SECONDS - started)) "$*"; }

# Says what was expected and keeps the screenshot that shows otherwise.
fail() {
  local kept="${TMPDIR:-/tmp}/pelmo_e2e_failure.png"
  echo "FAIL: $1" >&2
  if [[ -n $last_shot && -f $last_shot ]]; then
    convert "$last_shot" "$kept" && echo "screenshot of the client area kept in $kept" >&2
    echo "what the screen showed:" >&2
    python3 "$here/screen.py" state "$last_shot" "$work/tpl" | sed 's/^/  /' >&2 || true
  fi
  exit 1
}

# --- the display, the window manager and the game -------------------------------------------


# Openbox gives the windows title bars with a close box; without it those checks are skipped.
have_wm=

win='' ox='' oy='' cw='' ch=''
start_game() {
  (cd "$data" && QT_QPA_PLATFORM=xcb exec "$program") >"$work/game.log" 2>&1 &
  app_pid=$!
  win=$(timeout 30 xdotool search --sync --onlyvisible --name '^PELMO$' | head -n 1) ||
    fail "no window titled PELMO; the program said: $(cat "$work/game.log")"
  # The client area's place on the screen; under a window manager that reparents, only
  # xwininfo gives it.
  local info
  info=$(xwininfo -id "$win")
  ox=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  oy=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  cw=$(awk '/^  Width:/ {print $NF}' <<<"$info")
  ch=$(awk '/^  Height:/ {print $NF}' <<<"$info")
  ((cw >= 1034 && ch >= 522)) || fail "the client area is $cw x $ch, smaller than 1034 x 522"
}

# Waits for the program to end by itself and checks its exit status.
program_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
expect_exit() {
  local what=$1 status=0
  wait_for 30 "$what: the end of the program" program_ended
  wait "$app_pid" || status=$?
  app_pid=
  ((status == 0)) || fail "$what: the program ended with status $status"
}

# --- seeing -------------------------------------------------------------------------------

# One screen reader answers every question about the screenshots.
start_reader() {
  mkfifo "$work/ask" "$work/answer"
  python3 "$here/screen.py" serve "$work/tpl" <"$work/ask" >"$work/answer" &
  reader_pid=$!
  exec 3>"$work/ask" 4<"$work/answer"
}

ask() {
  local line
  echo "$*" >&3
  while IFS= read -r line <&4; do
    [[ $line == END ]] && return 0
    echo "$line"
  done
  fail "the screen reader stopped"
}

# Takes a screenshot of the client area named $1 and reads it into the s_* variables.
look() {
  last_shot="$work/$1.ppm"
  import -display "$DISPLAY" -window root -crop "${cw}x${ch}+${ox}+${oy}" +repage -depth 8 \
    "$last_shot"
  [[ -z $shots_dir ]] || convert "$last_shot" "$shots_dir/$1.png"
  local seen
  seen=$(ask state "$last_shot") || fail "the screen reader stopped"
  [[ $seen != error* ]] || fail "the screen reader could not read $1: $seen"
  eval "s_${seen//$'\n'/$'\n's_}"
}

# Looks again and again until the condition holds, for up to 30 seconds.
await() {
  local name=$1 condition=$2 what=$3 until=$((SECONDS + 30))
  while :; do
    look "$name"
    if eval "$condition"; then return 0; fi
    ((SECONDS < until)) || fail "$what: not seen within 30 s (waited for: $condition)"
    sleep 0.2
  done
}

expect() { eval "$1" || fail "$2 (expected: $1)"; }

# Pixels that differ between two screenshots within a rectangle of the client area.
changed() {
  local n
  n=$(ask differ "$work/$1.ppm" "$work/$2.ppm" "$3" "$4" "$5" "$6") || fail "the screen reader stopped"
  [[ $n =~ ^[0-9]+$ ]] || fail "the screen reader could not compare $1 with $2: $n"
  echo "$n"
}

# A pattern that matches exactly the title $1 ("?" ends each question).
# shellcheck disable=SC2001
title_pattern() { printf '^%s$' "$(sed 's/[][\\.*^$?+(){}|]/\\&/g' <<<"$1")"; }

# The visible box whose title is exactly $1, or nothing.
box() { xdotool search --onlyvisible --name "$(title_pattern "$1")" 2>/dev/null | head -n 1 || true; }

await_box() {
  local title=$1 id
  id=$(timeout 30 xdotool search --sync --onlyvisible --name "$(title_pattern "$title")" 2>/dev/null |
    head -n 1) ||
    fail "no box titled \"$title\" came up"
  [[ $(xprop -id "$id" WM_NAME) == "WM_NAME(STRING) = \"$title\"" ||
     $(xprop -id "$id" _NET_WM_NAME) == "_NET_WM_NAME(UTF8_STRING) = \"$title\"" ]] ||
    fail "the box's title is not \"$title\": $(xprop -id "$id" WM_NAME)"
  echo "$id"
}

# A box keeps its size: its size hints' minimum is their maximum, and the window manager
# offers neither to resize nor to maximise it.
expect_fixed_size() {
  local hints min max allowed
  hints=$(xprop -id "$1" WM_NORMAL_HINTS)
  min=$(sed -n 's/.*program specified minimum size: //p' <<<"$hints")
  max=$(sed -n 's/.*program specified maximum size: //p' <<<"$hints")
  [[ -n $min && $min == "$max" ]] || fail "$2 may change its size: $hints"
  [[ -n $have_wm ]] || return 0
  allowed=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)
  [[ $allowed != *_MAXIMIZE_* && $allowed != *_RESIZE* ]] ||
    fail "the window manager offers to resize or maximise $2: $allowed"
}

# The width and height of a window's client area.
size_of() {
  xwininfo -id "$1" | awk '/^  Width:/ {w = $NF} /^  Height:/ {h = $NF} END {print w "x" h}'
}

# Double-clicks the middle of a window's title bar, which maximises a window under openbox.
double_click_title() {
  local x y w
  read -r x y w < <(title_bar "$1")
  xdotool mousemove $((x + w / 2)) "$y" click --repeat 2 --delay 80 1
}

# Drags a box below the game window, so that the window shows whole behind it.
move_aside() { xdotool windowmove --sync "$1" 0 800; }

no_box() { [[ -z $(box "$1") ]]; }
await_no_box() { wait_for 30 "the end of the box \"$1\"" no_box "$1"; }

# --- acting -------------------------------------------------------------------------------

# The game takes clicks and keys in the order sent, so nothing waits after them: the checks
# that follow wait for the answer.
click() {
  # No --sync: with the pointer already in place it would wait for a move that never comes.
  xdotool mousemove $((ox + $1)) $((oy + $2)) click 1
}

# Moves the pointer to a bare spot of the table, where it lights up no button.
park() { xdotool mousemove $((ox + 480)) $((oy + 160)); }

focus() {
  if [[ -n $have_wm ]]; then xdotool windowactivate --sync "$1"; else xdotool windowfocus --sync "$1"; fi
}

key_to() { focus "$1" && xdotool key "$2"; }

# Looks until the window shows exactly what screenshot $2 showed, e.g. once a button the
# pointer left is drawn without its light.
await_as_before() {
  local name=$1 before=$2 what=$3 until=$((SECONDS + 30))
  while :; do
    look "$name"
    (($(changed "$before" "$name" 0 0 "$cw" "$ch") == 0)) && return 0
    ((SECONDS < until)) || fail "$what: the window never looked as in $before again"
    sleep 0.2
  done
}

# Sends key $2 to the window and checks, after the quiet period, that the screen looks as in
# screenshot $1, now taken again.
expect_key_does_nothing() {
  local before=$1 key=$2 what=$3
  focus "$win"
  quiet_period
  look "$before"
  xdotool key "$key"
  quiet_period
  look "${before}_$key"
  (($(changed "$before" "${before}_$key" 0 0 "$cw" "$ch") == 0)) || fail "$what changed the window"
}

click_start() { click 892 56; }
click_werpen() { click 664 364; }
click_klaar() { click 612 324; }  # the part of it that "kaarten nemen" never covers
click_nemen() { click 680 324; }
click_close() { click 944 500; }  # above the scroll bar a long hand brings

# --- the cards ----------------------------------------------------------------------------

mapfile -t values < <(tr -d '\r' <"$data/werte.txt")
mapfile -t suits < <(tr -d '\r' <"$data/sorten.txt")
value() { echo $((${values[$1 - 1]})); }
suit() { echo "${suits[$1 - 1]}"; }
trump=

# The suit whose symbol stands beside "is troef !".
trump_from_symbol() {
  case $1 in
    diamond) echo karo ;; heart) echo herz ;; club) echo kreux ;; spade) echo pik ;;
    *) fail "no trump symbol to read" ;;
  esac
}

# Card $1 beats card $2: a higher card of its suit, or a trump against a non-trump.
beats() {
  local a=$1 b=$2
  if [[ $(suit "$a") == "$(suit "$b")" ]]; then (($(value "$a") > $(value "$b"))); return; fi
  [[ $(suit "$a") == "$trump" ]]
}

cards_of() { local e; for e in $1; do echo "${e%%@*}"; done; }
count_of() { local n=0 e; for e in $1; do n=$((n + 1)); done; echo "$n"; }
# "x y" of card $1 in the hand or on the table.
place_of() {
  local e p
  for e in $s_hand $s_table; do
    if [[ ${e%%@*} == "$1" ]]; then p=${e#*@} && echo "${p%,*} ${p#*,}" && return 0; fi
  done
  return 1
}
lies() { [[ " $s_hand $s_table " == *" $1 "* ]]; }
in_hand() { [[ " $(cards_of "$s_hand" | tr '\n' ' ') " == *" $1 "* ]]; }
on_table() { [[ " $(cards_of "$s_table" | tr '\n' ' ') " == *" $1 "* ]]; }
table_count() { count_of "$s_table"; }

click_card() {
  local x y
  read -r x y < <(place_of "$1") || fail "card $1 is not on the screen"
  click $((x + 40)) $((y + 60))
}

# The hand as the end of every bout lays it out: left 75, 150, ... at top 400.
hand_laid_out() {
  local i=1 e
  for e in $s_hand; do
    [[ ${e#*@} == "$((75 * i)),400" ]] || return 1
    i=$((i + 1))
  done
}

# The weakest card to attack with: the lowest non-trump, else the lowest trump.
pick_attack_card() {
  local best='' c
  for c in $(cards_of "$s_hand"); do
    if [[ -z $best ]] || weaker "$c" "$best"; then best=$c; fi
  done
  echo "$best"
}
weaker() {
  local a=$1 b=$2
  if [[ $(suit "$a") != "$trump" && $(suit "$b") == "$trump" ]]; then return 0; fi
  if [[ $(suit "$a") == "$trump" && $(suit "$b") != "$trump" ]]; then return 1; fi
  (($(value "$a") < $(value "$b")))
}

# --- the checks ---------------------------------------------------------------------------

# The card that lies at ($1, $2) on the table, if any.
card_at() {
  local e
  for e in $s_table; do
    if [[ ${e#*@} == "$1,$2" ]]; then echo "${e%%@*}" && return 0; fi
  done
}

# The game has been decided: its result message is open.
ended() { [[ -n $(box d_pelmo) ]]; }

# Checks the computer's answer to attack card $1, laid with $2 cards on the table before it,
# when the computer held $3 cards. Clears held when the card stays unbeaten.
check_answer() {
  local a=$1 n=$2 backs=$3 c
  if [[ -n $held ]] && ((s_backs == backs - 1)); then
    c=$(card_at $((60 * n + 30)) 180)
    [[ -n $c ]] || fail "the computer gave up a card, but none lies 20 up and 30 right of card $a"
    beats "$c" "$a" || fail "the computer's card $c does not beat card $a"
    ((s_backs == 0 || $(table_count) == n + 2)) || fail "more than one card answers card $a"
    log "the computer beats card $a with card $c"
  else
    ((s_backs == backs && $(table_count) == n + 1)) ||
      fail "card $a stays unbeaten, but the computer's cards or the table changed otherwise"
    if [[ -n $held ]]; then log "the computer does not beat card $a"; fi
    held=
  fi
}

# Attacks with the weakest card, adds a card of a value on the table when the hand has one,
# and ends the attack. Leaves held set when the computer beat every card. With $1 = refuse it
# first tries a card whose value is not on the table.
attack_bout() {
  local a c v x y matched extra='' wrong='' n backs=$s_backs counter=$s_counter_hash table left talon
  held=1
  a=$(pick_attack_card)
  read -r x y < <(place_of "$a")
  click_card "$a"
  await raised "lies $a@$x,$((y - 20)) && [[ \$s_werpen == enabled ]]" \
    "card $a rises by 20 pixels when clicked and enables \"werpen\""
  [[ $s_klaar == disabled ]] || fail "\"klaar met angrijpen\" is enabled before a card is laid"
  click_werpen
  await thrown "lies $a@0,200 && ! in_hand $a" "card $a lies on the table at (0, 200)"
  expect '[[ $s_werpen == disabled && $s_klaar == enabled ]]' \
    "after the throw \"werpen\" is disabled and \"klaar met angrijpen\" enabled"
  check_answer "$a" 0 "$backs"

  for c in $(cards_of "$s_hand"); do
    matched=''
    for v in $(cards_of "$s_table"); do
      if (($(value "$c") == $(value "$v"))); then matched=1; fi
    done
    if [[ -n $matched ]]; then extra=$c; elif [[ -z $wrong ]]; then wrong=$c; fi
  done
  if [[ ${1:-} == refuse && -n $wrong && $s_backs -gt 0 ]]; then
    # Every click raises a card further; a refused card drops back into the row.
    table=$s_table
    read -r x y < <(place_of "$wrong")
    click_card "$wrong"
    click $((x + 40)) $((y + 40))
    await raised_twice "lies $wrong@$x,$((y - 40))" "two clicks raise card $wrong by 40 pixels"
    click_werpen
    await refused "lies $wrong@$x,400 && [[ \$s_werpen == disabled ]]" \
      "card $wrong, of a value not on the table, is refused and drops back to top 400"
    [[ $s_table == "$table" ]] || fail "the refused card $wrong changed the table"
    log "card $wrong is refused"
  fi
  if [[ -n $extra ]] && ((s_backs > 0)); then
    n=$(table_count) backs=$s_backs
    log "throw in card $extra"
    click_card "$extra"
    await raised2 '[[ $s_werpen == enabled ]]' "a click on card $extra enables \"werpen\""
    click_werpen
    await thrown2 "lies $extra@$((60 * n)),200 && ! in_hand $extra" \
      "card $extra lies on the table at ($((60 * n)), 200)"
    check_answer "$extra" "$n" "$backs"
  fi

  table=$s_table left=$(count_of "$s_hand") talon=$s_talon
  click_klaar
  if [[ -n $held ]]; then
    await led 'ended || { [[ $s_pair == defence ]] && (($(table_count) == 1)); }' \
      "after a bout the computer beat, it leads one card and the defence buttons show"
    ended && return 0
    expect 'lies "$(cards_of "$s_table")@10,200"' "the computer's lead lies at (10, 200)"
    expect '[[ $s_nemen == enabled && $s_werpen == disabled ]]' \
      "\"kaarten nemen\" enabled and \"werpen\" disabled as the defence begins"
    for c in $(cards_of "$table"); do
      if in_hand "$c" || on_table "$c"; then fail "card $c of the beaten bout did not leave the game"; fi
    done
  else
    await taken 'ended || [[ -z $s_table && $s_pair == attack ]]' \
      "after an unbeaten attack the computer takes the table and the player attacks again"
    ended && return 0
    expect '[[ $s_klaar == disabled && $s_werpen == disabled ]]' \
      "both attack buttons are disabled as the next attack begins"
  fi
  expect hand_laid_out "the hand is laid out again from left 75 at top 400"
  expect '(($(count_of "$s_hand") >= 6 || s_talon == 0))' "the hand is drawn up to six"
  if ((left < 6 && talon == 1)); then
    [[ $s_counter_hash != "$counter" ]] || fail "cards were drawn, but the talon counter stayed"
  fi
}

# --- first run ----------------------------------------------------------------------------

QT_QPA_PLATFORM=offscreen "$exporter" "$work/pictures" >/dev/null 2>&1 ||
  fail "picture-export could not draw the pictures"
python3 "$here/screen.py" templates "$work/pictures" "$work/tpl"
start_reader

start_display 61 69
start_wm || log "NOTE: no openbox, title-bar checks skipped"
log "first run on $DISPLAY"
start_game

q=$(await_box 'Wil jij de spelregel lezen?')
# The box is the game window's own, also before that window was ever active.
[[ $(xprop -id "$q" WM_TRANSIENT_FOR) == *"# $(printf '0x%x' "$win")" ]] ||
  fail "the rules question is not the game window's: $(xprop -id "$q" WM_TRANSIENT_FOR)"
move_aside "$q"
look question
expect '[[ -z $s_hand && $s_backs == 0 ]]' "no card shows behind the rules question"
# The play buttons are disabled only once the question is answered.
expect '[[ $s_pair == both && $s_werpen == enabled && $s_nemen == enabled ]]' \
  "the play buttons are still enabled behind the rules question"
key_to "$q" Escape
quiet_period
[[ -n $(box 'Wil jij de spelregel lezen?') ]] || fail "Escape closed the rules question"
expect_fixed_size "$q" "the rules question"
if [[ -n $have_wm ]]; then
  size=$(size_of "$q")
  double_click_title "$q"
  click_close_box "$q"
  quiet_period
  [[ -n $(box 'Wil jij de spelregel lezen?') ]] || fail "the close box closed the rules question"
  [[ $(size_of "$q") == "$size" ]] ||
    fail "a double click on its title bar made the rules question $(size_of "$q"), not $size"
fi
key_to "$q" n
await_no_box 'Wil jij de spelregel lezen?'

await before '[[ $s_green_300_300 == 1 && $s_start == enabled ]]' "the table before the deal"
expect '[[ $s_rules_panel == 0 && $s_ok == hidden ]]' "no rules panel after No"
expect '[[ $s_counter_bg == 1 && $s_counter_ink == 0 ]]' "the counter is an empty yellow box"
expect '[[ $s_trump == none && $s_talon == 0 && $s_backs == 0 && -z $s_hand$s_table ]]' \
  "no trump symbol, talon or card before the deal"
expect '[[ $s_pair == both && $s_werpen == disabled && $s_nemen == disabled ]]' \
  "all four play buttons show, disabled, before the deal"
expect '[[ $s_close == enabled && $s_status_w == 0 ]]' "\"close\" enabled, the status line empty"

expect_key_does_nothing before Escape "Escape before the deal"

click_start
await dealt '(($(count_of "$s_hand") == 6))' "six cards in the hand after \"Start\""
i=0
for e in $s_hand; do
  [[ ${e#*@} == "$((175 + 75 * i)),400" ]] || fail "card $((i + 1)) of the deal lies at ${e#*@}"
  i=$((i + 1))
done
expect '[[ -z $s_table && $s_backs == 6 && $s_talon == 1 ]]' \
  "six face-down cards and the talon, nothing on the table"
expect '[[ $s_trump != none && $s_trump != unknown ]]' "a trump symbol beside \"is troef !\""
expect '((s_counter_ink > 0 && s_status_w > 0))' "the counter and the status line show text"
expect '[[ $s_start == disabled && $s_pair == attack && $s_werpen == disabled && $s_klaar == disabled ]]' \
  "\"Start\" and the attack buttons disabled, the defence buttons hidden"
trump=$(trump_from_symbol "$s_trump")
attack_status=$s_status_w
log "dealt: $(cards_of "$s_hand" | tr '\n' ' ')trump $trump"

park
expect_key_does_nothing dealt Escape "Escape during the attack"

# Bouts until the computer beats everything and leads.
held=
attack_bout refuse
for _ in 1 2 3 4 5 6 7; do
  [[ -n $held ]] && break
  attack_bout
done
[[ -n $held ]] || fail "the computer never led in eight bouts"
((s_status_w > attack_status)) || fail "the status line does not show the longer defence text"

# The defence: a card that does not beat the lead is refused and stays raised; the weakest
# that beats it is played with Escape.
lead=$(cards_of "$s_table")
log "the computer leads card $lead ($(suit "$lead") $(value "$lead"))"
refused='' beater=''
for c in $(cards_of "$s_hand"); do
  if ! beats "$c" "$lead"; then
    refused=$c
  elif [[ -z $beater ]] || weaker "$c" "$beater"; then
    beater=$c
  fi
done
if [[ -n $refused ]]; then
  read -r x y < <(place_of "$refused")
  click_card "$refused"
  await def_raised "lies $refused@$x,$((y - 20)) && [[ \$s_werpen == enabled ]]" \
    "a click on card $refused raises it and enables \"werpen\""
  key_to "$win" Escape
  await def_refused '[[ $s_werpen == disabled ]]' "Escape presses the defence \"werpen\""
  expect "lies $refused@$x,$((y - 20)) && [[ \$s_table == '$lead@10,200' ]]" \
    "card $refused does not beat card $lead: it stays raised and the table is unchanged"
  log "card $refused is refused"
else
  log "NOTE: every card of the hand beats card $lead; no refused defence"
fi
taken=$lead
if [[ -n $beater ]]; then
  log "beat card $lead with card $beater"
  backs=$s_backs
  click_card "$beater"
  await def_raised2 '[[ $s_werpen == enabled ]]' "a click on card $beater enables \"werpen\""
  key_to "$win" Escape
  await defended "! in_hand $beater" "card $beater leaves the hand when it beats"
  if [[ $s_pair == attack ]]; then
    log "the computer throws in nothing: the bout is over"
    expect '[[ -z $s_table ]] && hand_laid_out' "the table is cleared and the hand laid out"
    ((s_status_w > 0 && s_status_w < attack_status)) ||
      fail "the status line does not read the shorter \"Jij bent aan de beurt\""
    taken=
  else
    expect "lies $beater@40,220" "the beating card lies at (40, 220)"
    ((s_backs == backs - 1 && $(table_count) == 3)) || fail "the computer throws in one card"
    thrown=$(card_at 120 200)
    [[ -n $thrown ]] || fail "the thrown-in card does not lie at (120, 200)"
    (($(value "$thrown") == $(value "$lead") || $(value "$thrown") == $(value "$beater"))) ||
      fail "the thrown-in card $thrown has no value that lies on the table"
    log "the computer throws in card $thrown"
    taken="$lead $beater $thrown"
  fi
fi
if [[ -n $taken ]]; then
  log "take the table"
  click_nemen
  await took "! on_table $lead && ((\$(table_count) == 1))" \
    "after \"kaarten nemen\" the computer leads again"
  for c in $taken; do
    in_hand "$c" || (($(count_of "$s_hand") >= 12)) || fail "card $c did not come into the hand"
  done
  expect '[[ $s_pair == defence && $s_nemen == enabled ]] && hand_laid_out' \
    "the defence goes on, with the hand laid out again"
fi

# "close" answered No leaves everything as it was, the raised card and the enabled
# "werpen" included.
c=$(cards_of "$s_hand" | head -n 1)
click_card "$c"
park
await pre_close '[[ $s_werpen == enabled ]]' "a click on card $c enables \"werpen\""
click_close
q=$(await_box 'Wil jij het programma sluiten?')
key_to "$q" n
await_no_box 'Wil jij het programma sluiten?'
park
await_as_before after_no pre_close "\"close\" answered No"

click_close
q=$(await_box 'Wil jij het programma sluiten?')
key_to "$q" y
expect_exit "\"close\" answered Yes"
log "first run done"

# --- second run ---------------------------------------------------------------------------

start_game
q=$(await_box 'Wil jij de spelregel lezen?')
key_to "$q" y
await_no_box 'Wil jij de spelregel lezen?'
await rules '[[ $s_rules_panel == 1 && $s_ok == enabled ]]' "the rules panel with \"OK\" after Yes"
click 469 508
await rules_ok '[[ $s_rules_panel == 0 && $s_ok == hidden && $s_green_300_300 == 1 ]]' \
  "\"OK\" takes the rules panel away"

# One whole game: attack with the weakest card and end the attack; when defending, take.
click_start
await dealt2 '(($(count_of "$s_hand") == 6))' "six cards in the hand after \"Start\""
# shellcheck disable=SC2034  # read by a check below
first_counter=$s_counter_hash
trump=$(trump_from_symbol "$s_trump")
for _ in $(seq 80); do
  ended && break
  if [[ $s_pair == defence ]]; then
    lead=$(cards_of "$s_table")
    click_nemen
    await taking "ended || ! on_table $lead" "the computer's card $lead leaves the table when taken"
    ended && break
    expect '(($(table_count) == 1))' "the computer leads one card after the table was taken"
    expect 'in_hand "$lead" || (($(count_of "$s_hand") >= 12))' "card $lead comes into the hand"
  else
    attack_bout
  fi
done
end_box=$(await_box d_pelmo)
expect_fixed_size "$end_box" "the result message"
move_aside "$end_box"
look result
case $s_result in
  loss)
    log "the game is lost"
    expect '[[ -z $s_hand$s_table && $s_backs == 0 ]]' "no card shows after a loss" ;;
  win)
    log "the game is won"
    expect '[[ -z $s_table && $s_backs == 0 ]]' "no face-down card shows after a win" ;;
  *) fail "neither the win nor the loss picture shows with the result message" ;;
esac
expect '[[ $s_talon == 0 ]]' "the talon is used up"
# shellcheck disable=SC2034  # read by a check below
final_counter=$s_counter_hash
key_to "$end_box" Return
q=$(await_box 'Wil jij nog een keer spelen?')
expect_fixed_size "$q" "the replay question"
move_aside "$q"
look replay
expect '[[ $s_result == none ]]' "the result picture goes with its message"
key_to "$q" y
await_no_box 'Wil jij nog een keer spelen?'
await again '[[ $s_start == enabled ]]' "\"Start\" is enabled again after Yes"
expect '[[ -z $s_hand$s_table && $s_backs == 0 && $s_trump == none ]]' \
  "no card and no trump symbol before the next deal"
expect '[[ $s_werpen == disabled && $s_klaar != enabled && $s_nemen != enabled ]]' \
  "the play buttons are disabled before the next deal"
# The game was decided after a take, which writes no status line.
expect '((s_status_w == 0))' "the status line is empty before the next deal"
expect '[[ $s_counter_hash == "$final_counter" ]]' "the counter keeps its last reading"
click_start
await dealt3 '(($(count_of "$s_hand") == 6)) && [[ $s_backs == 6 && -z $s_table ]]' \
  "the next deal shows six cards each and an empty table"
expect '[[ $s_counter_hash == "$first_counter" && $s_talon == 1 && $s_trump != none ]]' \
  "the next deal shows the talon, a trump symbol and the counter as at the first deal"

if [[ -n $have_wm ]]; then
  click_close_box "$win"
  [[ -z $(box 'Wil jij het programma sluiten?') ]] || fail "the close box asked a question"
  expect_exit "the window's close box"
else
  click_close
  q=$(await_box 'Wil jij het programma sluiten?')
  key_to "$q" y
  expect_exit "\"close\" answered Yes"
fi
log "PASS"
