#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) on the C++ sources (engine, game, hosts,
# bench and their tests) that a change touches, and ends non-zero on any finding.
#   tools/tidy.sh            the change: what this branch added since it left main (the merge
#                            base with main or origin/main), or, on main itself or a clone
#                            with no main to compare with, the last commit
#   tools/tidy.sh REV        everything since REV
#   tools/tidy.sh --all      every source of the tree
# A changed header counts through the source beside it. Needs a compile database from a
# clang build (tools/test.sh --clang or --sanitize --clang makes one); without one it
# configures build/tidy with clang-14, which is enough for everything but generated headers.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
tidy="$(command -v clang-tidy-14 || command -v clang-tidy || true)"
[ -n "$tidy" ] || { echo "tidy: clang-tidy is missing (bash tools/setup.sh installs it)" >&2; exit 1; }

db=""
for d in build/asan-clang build/release-clang build/clang; do
  if [ -f "$d/compile_commands.json" ]; then db="$d"; break; fi
done
if [ -z "$db" ]; then
  db=build/tidy
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$db" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi

sources=(engine game hosts bench tests)
if [ "${1:-}" = "--all" ]; then
  mapfile -t changed < <(git ls-files -- "${sources[@]}")
  what="the whole tree"
else
  base="${1:-}"
  if [ -z "$base" ]; then
    for m in main origin/main; do
      git rev-parse -q --verify "$m^{commit}" >/dev/null || continue
      b="$(git merge-base HEAD "$m")"
      if [ "$b" != "$(git rev-parse HEAD)" ]; then base="$b"; break; fi
    done
    if [ -z "$base" ]; then
      base="$(git rev-parse -q --verify HEAD^ || true)"
    fi
  fi
  if [ -z "$base" ]; then
    mapfile -t changed < <(git ls-files -- "${sources[@]}")
    what="the whole tree (the first commit)"
  else
    mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" -- "${sources[@]}")
    what="the change since $(git rev-parse --short "$base")"
  fi
fi

# Sources that the compile database builds: changed ones, and those beside changed headers.
files=()
for f in "${changed[@]}"; do
  case "$f" in
    *.cpp) c="$f" ;;
    *.h) c="${f%.h}.cpp" ;;
    *) continue ;;
  esac
  [ -f "$c" ] && grep -q "\"file\": \"$root/$c\"" "$db/compile_commands.json" && files+=("$root/$c")
done
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u | grep -v '^$' || true)
if [ ${#files[@]} -eq 0 ]; then
  echo "tidy: no C++ source in $what"
  exit 0
fi
echo "tidy: ${#files[@]} source(s) in $what"
jobs="${TIDY_JOBS:-$(nproc)}"
printf '%s\n' "${files[@]}" | xargs -P "$jobs" -n 4 "$tidy" -p "$db" --quiet --warnings-as-errors='*' 2>/dev/null
