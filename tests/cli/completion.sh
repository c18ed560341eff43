#!/usr/bin/env bash
# What linefinder-cli's bash completion offers where a value is due.
#
#   completion.sh COMPLETION
set -euo pipefail
completion=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/out" && touch "$work/page.bmp"
cd "$work"

# The words typed so far (the last one being completed) and the offers expected.
check() {
  local expected=$1; shift
  local got
  got=$(bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _linefinder_cli
                 printf "%s\n" "${COMPREPLY[@]}" | sort | paste -sd " "' _ "$completion" linefinder-cli "$@")
  [[ $got == "$expected" ]] || { echo "completing '$*': got '$got', expected '$expected'" >&2; exit 1; }
}
check "--threshold" --thr
check "--crop-format --crop-lines" --crop
check "png tif" --crop-format ""
check "absolute given name relative" --image-path ""
check "out" --annotate ""            # folders only
check "out page.bmp" ""              # a page
check "" --jobs ""                   # a number: nothing to offer
check "" -- --s                      # after --, pages only
check "out page.bmp" -- ""
echo "completion: options, folders, formats and pages where each is due"
