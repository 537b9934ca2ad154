#!/usr/bin/env bash
# Checks the bash completion of zr4-equip against the built tool: every command that `zr4-equip --help`
# lists is completed and has a section in the manual page, and completing commands, options, option
# values and arguments gives what a user expects.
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
