# Sourced by scripts/test: runs a table of steps and prints their summary.
#
# The caller fills `steps`, one string a step: its key | the name the summary shows | the keys
# of the steps it needs to have passed, and checks (functions, marked "?") that print why it
# cannot run | its command, a function or program with plain words for arguments. The key is
# what other rows and commands name the step by, so that its shown name can change freely.
# run_steps runs them in order; a step whose needs are not met is not run, and its first reason
# is shown. A check is asked once. Every step's outcome stays in `outcome`, by key, and
# `step_passed KEY` asks it.
#
# A command that begins with "&" starts at its place in the table and runs beside the steps
# after it: a build that keeps the cores busy while they wait on windows and emulated
# programs. Its output is kept, and shown once it has ended, when a later step needs it or
# before the summary, whichever comes first.

trimmed() {
  local text=$1
  text=${text#"${text%%[![:space:]]*}"}
  echo "${text%"${text##*[![:space:]]}"}"
}
declare -A outcome  # by key: passed, failed or not run
declare -A reason   # by key of a step not run: why
declare -A title    # by key: the name the summary shows
declare -A checked  # by check: what it said, asked once
declare -A took     # by key: the step's time, so the summary shows where the run's minutes go
declare -A beside   # by key of a step running beside the others: its process
declare -A kept     # by key of a step running beside the others: the file its output goes to
keys=()

# Succeeds when the step of this key has run and passed. A key that no step has is a mistake
# in the caller, said at once rather than read as a step that did not pass.
step_passed() {
  if [[ -z ${title[$1]+known} ]]; then
    echo "steps: no step has the key '$1'" >&2
    return 2
  fi
  finish_beside "$1"
  [[ ${outcome[$1]:-} == passed ]]
}
# Starts the step of this key beside the ones after it.
start_beside() {
  local key=$1 words began=$SECONDS
  read -ra words <<<"$2"
  kept[$key]=$(mktemp)
  echo "== ${title[$key]}: started, runs beside the steps after it"
  # Its time is its own, noted as it ends: it may be collected much later.
  (
    "${words[@]}" </dev/null >"${kept[$key]}" 2>&1
    status=$?
    echo "$((SECONDS - began)) s" >"${kept[$key]}.took"
    exit "$status"
  ) &
  beside[$key]=$!
}
# Waits for the step of this key if it runs beside the others, and shows what it printed.
finish_beside() {
  local key=$1
  [[ -n ${beside[$key]:-} ]] || return 0
  if wait "${beside[$key]}"; then outcome[$key]=passed; else outcome[$key]=failed; fi
  took[$key]=$(cat "${kept[$key]}.took" 2>/dev/null)
  unset "beside[$key]"
  echo "== ${title[$key]} (ran beside the steps after it, for ${took[$key]:-an unknown time})"
  cat "${kept[$key]}"
  rm -f "${kept[$key]}" "${kept[$key]}.took"
}
# Reads the table into `title` and checks it before anything runs: each key is given once, and
# each step needs only steps before it.
read_table() {
  local step key name needs command need list mistakes=0
  for step in "${steps[@]}"; do
    IFS='|' read -r key name needs command <<<"$step"
    key=$(trimmed "$key")
    if [[ -n ${title[$key]+known} ]]; then
      echo "steps: the key '$key' is given twice" >&2
      mistakes=1
    fi
    IFS=, read -ra list <<<"$needs"
    for need in "${list[@]}"; do
      need=$(trimmed "$need")
      if [[ -n $need && $need != \?* && -z ${title[$need]+known} ]]; then
        echo "steps: '$key' needs '$need', which is no step before it" >&2
        mistakes=1
      fi
    done
    title[$key]=$(trimmed "$name")
    keys+=("$key")
  done
  ((mistakes == 0))
}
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
    elif [[ -n $need ]] && ! step_passed "$need"; then
      why="${title[$need]} ${outcome[$need]:-not run}"
    fi
    if [[ -n $why ]]; then return; fi
  done
}
# Runs every step, prints the summary, and fails when any step failed.
run_steps() {
  local step key name needs command started words result passed=0 failed=0
  read_table || return
  for step in "${steps[@]}"; do
    IFS='|' read -r key name needs command <<<"$step"
    key=$(trimmed "$key")
    command=$(trimmed "$command")
    name=${title[$key]}
    find_unmet "$needs"
    if [[ -n $why ]]; then
      echo "== $name: not run ($why)"
      outcome[$key]="not run"
      reason[$key]=$why
      continue
    fi
    if [[ $command == "&"* ]]; then
      start_beside "$key" "${command#&}"
      continue
    fi
    echo "== $name"
    started=$SECONDS
    read -ra words <<<"$command"
    if "${words[@]}"; then outcome[$key]=passed; else outcome[$key]=failed; fi
    took[$key]="$((SECONDS - started)) s"
  done
  for key in "${keys[@]}"; do finish_beside "$key"; done

  echo
  echo "== summary"
  for key in "${keys[@]}"; do
    result=${outcome[$key]}
    if [[ $result == "not run" ]]; then result="not run (${reason[$key]})"; fi
    printf '%-50s %6s  %s\n' "${title[$key]}" "${took[$key]:-}" "$result"
    case ${outcome[$key]} in
      passed) passed=$((passed + 1)) ;;
      failed) failed=$((failed + 1)) ;;
    esac
  done
  echo "$passed passed, $failed failed in $((SECONDS / 60)) min $((SECONDS % 60)) s"
  ((failed == 0))
}
