#!/bin/sh
# Records the sixteen demos of the attract sequence and the values the demo
# check expects of them:
#
#   assets/demos/record.sh <build directory>
#
# One recorder command per data-file item, in the order the attract
# sequence plays them (item 37 first), two rounds in each of the eight
# themes. Each command plays its round of bots live, checks the recording by
# its replay and writes itemNN.bin; then `expect` plays the attract sequence
# over all sixteen, writes expected_hashes.txt, and the frame counters it
# prints become kFrameResult in sdl2/demo_check.h. The recorder's report of
# every round goes to recorded.txt.
set -e
dir=$(cd "$(dirname "$0")" && pwd)
recorder="$(cd "${1:-.}" && pwd)/tools/demo_recorder/zorvik_demo_recorder"
[ -x "$recorder" ] || { echo "usage: $0 <build directory with zorvik_demo_recorder>" >&2; exit 2; }
cd "$dir"
: > recorded.txt

record() {
    item=$1
    shift
    echo "item $item: zorvik_demo_recorder record $* --tries 20 --out item$item.bin" >> recorded.txt
    "$recorder" record "$@" --tries 20 --out "item$item.bin" | sed 's/^/    /' >> recorded.txt
}

record 37 --theme 1 --players 7 --start 3037 --bonus 8
record 44 --theme 2 --players 8 --start 4100 --bonus 8
record 31 --theme 3 --players 7 --start 4418 --bonus 8
record 32 --theme 4 --players 8 --start 4524 --bonus 8
record 33 --theme 5 --players 7 --start 4206 --bonus 8
record 30 --theme 6 --players 7 --start 3407 --bonus 50 --frames 7000
record 34 --theme 7 --players 7 --start 4365 --bonus 8
record 56 --theme 8 --players 7 --start 4100 --bonus 8
record 51 --theme 1 --players 8 --start 1313 --bonus 15
record 45 --theme 2 --players 7 --start 4683 --bonus 8
record 50 --theme 3 --players 8 --start 4100 --bonus 8
record 49 --theme 4 --players 7 --start 4471 --bonus 8
record 48 --theme 5 --players 8 --start 4683 --bonus 8
record 47 --theme 6 --players 7 --start 3000 --bonus 50
record 46 --theme 7 --players 8 --start 4206 --bonus 8
record 55 --theme 8 --players 7 --start 4418 --bonus 8

"$recorder" expect . | tee -a recorded.txt
result=$(sed -n 's/^kFrameResult = {\(.*\)}$/\1/p' recorded.txt)
[ -n "$result" ] || { echo "no frame counters" >&2; exit 1; }
# kFrameResult, eight values a line, replaces the array in the header.
header=../../sdl2/demo_check.h
echo "$result" | tr -d ' ' | tr ',' '\n' | awk -v header="$header" '
    { value[NR] = $1 }
    END {
        text = "inline constexpr int kFrameResult[16] = {"
        for (i = 1; i <= NR; ++i) {
            text = text value[i] (i < NR ? "," : "};")
            if (i == 8) text = text "\n                                         "
            else if (i < NR) text = text " "
        }
        skipping = 0
        while ((getline line < header) > 0) {
            if (line ~ /^inline constexpr int kFrameResult\[16\]/) { print text; skipping = line !~ /};$/; continue }
            if (skipping) { if (line ~ /};$/) skipping = 0; continue }
            print line
        }
    }' > "$header.new"
mv "$header.new" "$header"
grep -q "kFrameResult\[16\] = {$(echo "$result" | cut -d, -f1)," "$header" || { echo "kFrameResult not written" >&2; exit 1; }
