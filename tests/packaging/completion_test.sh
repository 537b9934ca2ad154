#!/usr/bin/env bash
# Checks the bash completion of zr4-equip against the built tool: every command that `zr4-equip --help`
# lists is completed and has a section in the manual page, the options that `zr4-equip COMMAND --help`
# lists are exactly those of its manual entry and of its completion, and completing commands, options,
# option values and arguments gives what a user expects.
# Usage: completion_test.sh ZR4_EQUIP SOURCE_DIR
set -uo pipefail
tool=$1
src=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if [ ! -f /usr/share/bash-completion/bash_completion ]; then
  echo "bash-completion is not installed (scripts/deps.sh installs it)"; exit 1
fi
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1091
source "$src/packaging/zr4-equip.bash-completion"

# Completes the given command line (the last word is the one being typed) and prints the offers, sorted.
complete_line() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _zr4_equip zr4-equip "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort
}

expect() {
  local expected=$1; shift
  local got
  got=$(complete_line "$@" | tr '\n' ' ' | sed 's/ $//')
  [ "$got" = "$expected" ] || fail "completing '$*': expected '$expected', got '$got'"
}

# Every command of the tool is completed and documented.
# The command list is the block of indented lines after "commands:".
commands=$("$tool" --help | sed -n '/^commands:/,/^[^ ]/s/^  \([a-z][a-z0-9-]*\)\( .*\)\{0,1\}$/\1/p')
[ -n "$commands" ] || fail "no commands read from '$tool --help'"
for c in $commands; do
  [ -n "${_zr4_equip_commands[$c]-}" ] || fail "command $c has no completion line"
  grep -qF ".BI \"${c//-/\\-} " "$src/packaging/zr4-equip.1" || fail "command $c has no entry in zr4-equip.1"
done

# The options a text names, one a line, sorted: -o and every --long-option (--help aside).
options_in() { grep -oE '(^|[^A-Za-z0-9-])(-o|--[a-z][a-z0-9-]*)' | sed -E 's/^[^-]*//' | grep -vx -- --help | sort -u; }
# The manual entry of each command runs from its .BI heading to the next entry or section; the commands
# named in the OPTIONS section's first .RB line take the pair options too.
man_text=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$src/packaging/zr4-equip.1")
pair_commands=$(printf '%s\n' "$man_text" | sed -n '/^\.SH OPTIONS/,/^\.TP/{/^\.RB (/p}' | tr -d '(),"' | sed 's/^\.RB//')
[ -n "$pair_commands" ] || fail "zr4-equip.1 names no commands that read one pair"
for c in $commands; do
  from_help=$("$tool" "$c" --help | options_in)
  from_man=$(
    printf '%s\n' "$man_text" | awk -v c="$c" '
      /^\.SH/ { inside = 0 }
      /^\.BI "/ { inside = (index($0, ".BI \"" c " ") == 1) }
      inside' | options_in
    for p in $pair_commands; do [ "$p" = "$c" ] && printf '%s\n' --names --ext; done
  )
  from_man=$(printf '%s\n' "$from_man" | sort -u)
  line=${_zr4_equip_commands[$c]-}
  line=${line//@pair/$_zr4_equip_pair_options}
  from_completion=$(set -f; for item in $line; do [[ $item == -?* ]] && echo "${item%%:*}"; done | sort -u)
  [ "$from_help" = "$from_man" ] ||
    fail "$c: --help lists [$(echo $from_help)], the manual page [$(echo $from_man)]"
  [ "$from_help" = "$from_completion" ] ||
    fail "$c: --help lists [$(echo $from_help)], the completion [$(echo $from_completion)]"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/mods/a" "$work/mods/b"
touch "$work/mods/x.mel" "$work/mods/y.txt" "$work/mods/u.csv"
cd "$work" || exit 1

expect "demo diff" zr4-equip d
expect "--help --version" zr4-equip --
expect "add" zr4-equip suffix a
expect "mods/a mods/b" zr4-equip suffix add mods/
expect "--dry-run" zr4-equip import-csv mods/a mods/u.csv --d
expect "--encoding --ext" zr4-equip import-csv mods/a mods/u.csv --e
expect "cp1252 utf-8" zr4-equip import-csv mods/a mods/u.csv --encoding ''
expect "mods/u.csv" zr4-equip import-csv mods/a mods/u
touch "$work/mods/v.tsv" "$work/a.mel" "$work/b.mel" "$work/c.csv"
expect "mods/a mods/b mods/u.csv mods/v.tsv" zr4-equip import-csv mods/a mods/
# File patterns are never matched against the current folder, which holds .mel and .csv files now.
expect "a.mel b.mel mods" zr4-equip mel2wav ''
expect "c.csv mods" zr4-equip import-csv mods/a ''
expect "--game" zr4-equip list mods/a --g
expect "deu" zr4-equip info --ext d
expect "ours" zr4-equip merge b o t -o out --prefer o
expect "mods/a mods/b" zr4-equip merge mods/a -o mods/
# Folders stay on offer so that the user can walk into them.
expect "mods/a mods/b mods/x.mel" zr4-equip mel2wav mods/
expect "" zr4-equip edit mods/a --where ''
expect "--program-folder" zr4-equip check mods/a --game mods/a --names mods/a --p

if [ "$failures" -ne 0 ]; then
  echo "$failures completion checks failed"; exit 1
fi
echo "completion checks passed"
