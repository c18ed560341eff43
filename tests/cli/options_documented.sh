#!/usr/bin/env bash
# Every option a program's --help names is in its manual page and among
# what its bash completion offers after a dash; the completion also offers
# folders, files and formats where those options take them.
#
#   options_documented.sh PROGRAM MANUAL_PAGE COMPLETION
set -euo pipefail
program=$1 page=$2 completion=$3
name=$(basename "$program")

options=$("$program" --help | grep -oE -- '(^|[^a-z-])--[a-z][a-z-]*' | grep -oE -- '--[a-z][a-z-]*' | sort -u)
[[ -n $options ]] || { echo "$name --help names no option" >&2; exit 1; }

# The page as a reader sees it: troff's "\-" is a dash.
text=$(sed 's/\\-/-/g' "$page")
# What the completion offers after a single dash.
offered=$(bash -c 'source "$1"; COMP_WORDS=("$2" -); COMP_CWORD=1; "$3"; printf "%s\n" "${COMPREPLY[@]}"' \
  _ "$completion" "$name" "$(sed -n 's/^complete .* -F \([^ ]*\) .*/\1/p' "$completion")")

missing=0
for option in $options; do
  grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<< "$text" ||
    { echo "$name: $option is not in the manual page $page" >&2; missing=1; }
  grep -qxF -- "$option" <<< "$offered" ||
    { echo "$name: $option is not offered by the completion $completion" >&2; missing=1; }
done
(( missing == 0 )) || exit 1
echo "$name: $(wc -w <<< "$options") options, each in the manual page and the completion"
