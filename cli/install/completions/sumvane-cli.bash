# bash completion of sumvane-cli: its long options after "-", file names after the options that
# take a file and wherever a path goes, no option after "--".

_sumvane_cli() {
  local cur prev words cword split
  _init_completion -s || return

  local options='--recursive --files-from --output --local-version --exclude --crlf --jobs --check --update --help --version'
  local i
  for ((i = 1; i < cword; i++)); do
    if [[ ${words[i]} == -- ]]; then
      _filedir
      return
    fi
  done
  case $prev in
    --files-from | -o | --output | --check | --update)
      _filedir
      return
      ;;
    -j | --jobs | --local-version | --exclude)
      return
      ;;
  esac
  # A value joined by "=" to an option that takes none.
  $split && return

  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
  else
    _filedir
  fi
}
complete -F _sumvane_cli sumvane-cli
