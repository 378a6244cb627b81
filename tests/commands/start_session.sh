#!/usr/bin/env bash
# What ./run hands its options to: --help shows the host's options, and an option the host refuses ends
# it with the host's message and status before anything runs or out/ changes.
#   start_session.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1
build_dir=$2
export WIN16_BUILD_DIR=$build_dir
fail() {
    echo "start-session: $*" >&2
    exit 1
}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
stamp=$(ls -l --time-style=+%s.%N "$source_dir/out" 2>/dev/null || true)

"$source_dir/tools/start-session" --help >"$out" 2>&1
status=$?
[ $status -eq 0 ] || fail "--help: status $status"
grep -q '^usage: win16 \[OPTIONS\]' "$out" || fail "--help shows no usage: $(cat "$out")"
grep -q -- '--scale N|auto' "$out" || fail "--help does not list --scale"

while IFS='|' read -r args says; do
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY "$source_dir/tools/start-session" $args >"$out" 2>&1
    status=$?
    [ $status -eq 2 ] || fail "$args: status $status, not 2"
    [ "$(cat "$out")" = "$says" ] || fail "$args: said '$(cat "$out")', not '$says'"
done <<'CASES'
--bogus|win16: unknown option '--bogus' (see --help)
--scale 5|win16: --scale takes 1, 2, 3, 4 or auto
--run|win16: --run needs a module name
CASES
[ "$(ls -l --time-style=+%s.%N "$source_dir/out" 2>/dev/null || true)" = "$stamp" ] || fail "out/ changed"
