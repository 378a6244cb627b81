#!/usr/bin/env bash
# The first program of docs/programming.md, made from the page's own blocks and run by its own commands:
# the files it shows must be the tree's samples/first, and the program must build and pass its script in
# the tree and against the runtime installed from this build into a fresh prefix.
#   first_program.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
guide=$source_dir/docs/programming.md
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The guide's commands find modules through their options, not through the test environment.
unset WIN16_MODULE_PATH

# A "<!-- KIND: NAME -->" line names the fenced block right after it.
block() {
    awk -v want="<!-- $1: $2 -->" '
        $0 == want { armed = 1; next }
        armed && /^```/ { if (inside) exit; inside = 1; next }
        inside { print }' "$guide"
}
run_block() {
    local script
    script=$(block run "$1")
    [ -n "$script" ] || { echo "the guide has no '$1' commands" >&2; exit 1; }
    echo "+ $script"
    bash -euo pipefail -c "$script"
}

for path in $(sed -n 's/^<!-- file: \(.*\) -->$/\1/p' "$guide"); do
    mkdir -p "$(dirname "$work/guide/$path")"
    block file "$path" >"$work/guide/$path"
done
# What the guide shows is what the tree builds.
diff -r "$work/guide/samples/first" "$source_dir/samples/first"

# The top of a built tree, as the guide's commands expect it.
tree=$work/tree
mkdir -p "$tree"
ln -s "$build_dir" "$tree/build"
ln -s "$source_dir/samples" "$tree/samples"
cd "$tree"

echo "== in the tree"
run_block inside

echo "== out of the tree"
export WIN16=$work/prefix
run_block outside-install
# The installed samples include FIRST: without it, only the program built out here can answer.
rm -f "$WIN16/lib/win16/modules/first.so"
mkdir first
cp "$work/guide/first/CMakeLists.txt" first/
for f in first.h first.rc first.cpp first.script; do
    cp "$work/guide/samples/first/$f" first/
done
run_block outside-build
[ -f first/build/modules/first.so ]
rm -f first.png
run_block outside-check
# The script's snapshot of the window it checked.
[ "$(head -c 4 first.png | tail -c 3)" = "PNG" ]
