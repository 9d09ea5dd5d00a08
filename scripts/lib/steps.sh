# Sourced by scripts/test: runs a table of steps and prints their summary.
#
# The caller fills `steps`, one string a step: the name the summary shows | the steps it needs
# to have passed, and checks (functions, marked "?") that print why it cannot run | its
# command, a function or program with plain words for arguments. run_steps runs them in order;
# a step whose needs are not met is not run, and its first reason is shown. A check is asked
# once. Every step's outcome stays in `outcome`, for commands that look at an earlier one.

trimmed() {
  local text=$1
  text=${text#"${text%%[![:space:]]*}"}
  echo "${text%"${text##*[![:space:]]}"}"
}
declare -A outcome  # by step: passed, failed or not run
declare -A reason   # by step not run: why
declare -A checked  # by check: what it said, asked once
names=()
durations=()        # each step's time, so the summary shows where the run's minutes go
# Sets `why` to the first reason a step with these needs cannot run; empty when it can.
find_unmet() {
  local need needs
  why=
  IFS=, read -ra needs <<<"$1"
  for need in "${needs[@]}"; do
    need=$(trimmed "$need")
    if [[ $need == \?* ]]; then
      need=${need#\?}
      if [[ -z ${checked[$need]+asked} ]]; then checked[$need]=$("$need"); fi
      why=${checked[$need]}
    elif [[ -n $need && ${outcome[$need]:-not run} != passed ]]; then
      why="$need ${outcome[$need]:-not run}"
    fi
    if [[ -n $why ]]; then return; fi
  done
}
# Runs every step, prints the summary, and fails when any step failed.
run_steps() {
  local step name needs command started words i result passed=0 failed=0
  for step in "${steps[@]}"; do
    IFS='|' read -r name needs command <<<"$step"
    name=$(trimmed "$name")
    names+=("$name")
    find_unmet "$needs"
    if [[ -n $why ]]; then
      echo "== $name: not run ($why)"
      outcome[$name]="not run"
      reason[$name]=$why
      durations+=("")
      continue
    fi
    echo "== $name"
    started=$SECONDS
    read -ra words <<<"$command"
    if "${words[@]}"; then outcome[$name]=passed; else outcome[$name]=failed; fi
    durations+=("$((SECONDS - started)) s")
  done

  echo
  echo "== summary"
  for i in "${!names[@]}"; do
    name=${names[$i]}
    result=${outcome[$name]}
    if [[ $result == "not run" ]]; then result="not run (${reason[$name]})"; fi
    printf '%-50s %6s  %s\n' "$name" "${durations[$i]}" "$result"
    case ${outcome[$name]} in
      passed) passed=$((passed + 1)) ;;
      failed) failed=$((failed + 1)) ;;
    esac
  done
  echo "$passed passed, $failed failed in $((SECONDS / 60)) min $((SECONDS % 60)) s"
  ((failed == 0))
}
