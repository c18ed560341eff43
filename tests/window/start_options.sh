#!/usr/bin/env bash
# linefinder --help and --version print and exit without a display; "--"
# and "./--help" name a page, which the window then goes to open (and,
# with no display here, says it cannot).
#
#   start_options.sh LINEFINDER VERSION
set -euo pipefail
program=$1 version=$2
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }

out=$(headless --version)
[[ $out == "linefinder $version" ]] || { echo "--version printed '$out'" >&2; exit 1; }
out=$(headless --help)
[[ $out == Usage:\ linefinder* ]] || { echo "--help printed '$out'" >&2; exit 1; }

for args in "-- --help" "./--help" "-- --version" "page.bmp --help"; do
  status=0
  err=$(headless $args 2>&1 >/dev/null) || status=$?
  [[ $status == 1 && $err == *"no display to open the window on"* ]] ||
    { echo "linefinder $args: status $status, '$err' (expected the window to be opened)" >&2; exit 1; }
done
echo "start options: --help and --version without a display, pages after -- and as ./--help"
