# Sourced by the end-to-end scripts: waiting for what they read instead of guessing how long
# an answer takes. Expects a fail function from the script that sources it.

# wait_for SECONDS WHAT COMMAND [ARG...]: runs COMMAND until it succeeds, at most SECONDS
# long; then fails saying that WHAT never came. The limits are generous: a loaded machine may
# take many times longer than a quiet one, and a passing test waits no longer than it must.
wait_for() {
  local limit=$1 what=$2 deadline
  shift 2
  deadline=$(($(date +%s%N) / 1000000 + limit * 1000))
  until "$@"; do
    (($(date +%s%N) / 1000000 < deadline)) || fail "$what never came (waited $limit s)"
    sleep 0.1
  done
}

# quiet_period: the time a check that nothing happens gives a wrong answer to show. There is
# no answer to wait for there, so this is the one fixed pause the checks take.
quiet_period() { sleep 1; }
