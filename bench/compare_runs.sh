#!/usr/bin/env bash
# Runs one transfer with two builds on copies of the same generated files and
# compares what they leave: every table of both files (a sorted dump) and the
# statement stream (every text, in order; the layer's group marks left out).
#
#   bench/compare_runs.sh [--odbc] OLD_BUILD NEW_BUILD VERSION SIZE [DIR]
#
# OLD_BUILD and NEW_BUILD are build folders (with bench/transfer_bench and
# bench/run_transfer); the older one may predate run_transfer --log, so its
# run is the one transfer_bench keeps. VERSION is a schema version
# ("V.31", "P.68 (Bar)", ...). Needs the sqlite3 command-line shell.
# Exits 0 when both runs left the same, 1 otherwise.
set -euo pipefail
odbc=0
if [[ "${1:-}" == "--odbc" ]]; then
    odbc=1
    shift
fi
old="$(cd "$1" && pwd)"
new="$(cd "$2" && pwd)"
version="$3"
size="$4"
dir="${5:-$(mktemp -d)}"
mkdir -p "$dir/old" "$dir/new"
here="$(cd "$(dirname "$0")" && pwd)"

# The older build generates the files and runs once, keeping all of it.
if [[ $odbc == 1 ]]; then
    "$old/bench/transfer_bench" --version "$version" --keep "$dir/old" "$size" >/dev/null
    oldCatalogue="$dir/old/odbc-$size.accdb"
    oldLog="$dir/old/odbc-statements-$size.log"
    # transfer_bench removes the files of its ODBC run: run the older build
    # again through run_transfer for the end state.
    cp "$dir/old/generated-$size.accdb" "$oldCatalogue"
    cp "$dir/old/generated-$size.mdb" "$dir/old/odbc-$size.mdb"
    "$old/bench/run_transfer" --odbc "$oldCatalogue" "$dir/old/odbc-$size.mdb" >/dev/null
    oldPrices="$dir/old/odbc-$size.mdb"
else
    TRANSFER_BENCH_RUN_ONLY=1 "$old/bench/transfer_bench" --no-odbc --version "$version" \
        --keep "$dir/old" "$size" >/dev/null
    oldCatalogue="$dir/old/Vantoria-$size.accdb"
    oldPrices="$dir/old/PriceList-$size.mdb"
    oldLog="$dir/old/statements-$size.log"
fi

newCatalogue="$dir/new/Vantoria-$size.accdb"
newPrices="$dir/new/PriceList-$size.mdb"
cp "$dir/old/generated-$size.accdb" "$newCatalogue"
cp "$dir/old/generated-$size.mdb" "$newPrices"
flags=()
if [[ $odbc == 1 ]]; then
    flags+=(--odbc)
fi
"$new/bench/run_transfer" "${flags[@]}" --log "$dir/new/statements-$size.log" "$newCatalogue" \
    "$newPrices" >/dev/null

same=1
for pair in "$oldCatalogue $newCatalogue" "$oldPrices $newPrices"; do
    set -- $pair
    sqlite3 "$1" .dump | sort >"$1.dump"
    sqlite3 "$2" .dump | sort >"$2.dump"
    if ! cmp -s "$1.dump" "$2.dump"; then
        echo "the tables of $(basename "$2") differ: diff $1.dump $2.dump"
        same=0
    fi
done
if ! python3 "$here/compare_logs.py" "$oldLog" "$dir/new/statements-$size.log"; then
    same=0
fi
if [[ $same == 1 ]]; then
    echo "same tables and statements: $version, $size rows$([[ $odbc == 1 ]] && echo ', over ODBC')"
    exit 0
fi
exit 1
