#!/usr/bin/env bash
# --log LEVEL chooses what reaches standard error; expect-log still sees every line,
# and an unknown level is a bad command line.
#   log_level.sh CONTENT HEADLESS... (the program last, after an emulator when cross-built)
set -uo pipefail
content="$1"
shift
script="$(dirname "$0")/log_level.txt"
status=0
# level, then whether the debug line and the warning are shown
while read -r level debug warning; do
  err="$("$@" --log "$level" --content "$content" --script "$script" 2>&1 >/dev/null)"
  rc=$?
  [ "$rc" = 0 ] || { echo "--log $level: exit $rc (expect-log must see hidden lines)"; status=1; }
  shown=no; grep -q '^ccp(POSX\*54,POSY\*974)$' <<<"$err" && shown=yes
  [ "$shown" = "$debug" ] || { echo "--log $level: debug line shown: $shown, wanted $debug"; status=1; }
  shown=no; grep -q 'ignored a view scale' <<<"$err" && shown=yes
  [ "$shown" = "$warning" ] || { echo "--log $level: warning shown: $shown, wanted $warning"; status=1; }
done <<'CASES'
debug yes yes
info no yes
warning no yes
error no no
CASES
"$@" --log loud --content "$content" --script "$script" >/dev/null 2>&1
rc=$?
[ "$rc" = 2 ] || { echo "--log loud: exit $rc, wanted 2"; status=1; }
exit "$status"
