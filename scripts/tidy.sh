#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the C++ sources of the
# project, each compiled as the build compiles it (compile_commands.json of the
# build folder, "build" unless one is given). Prints each finding once, with
# the lines clang-tidy shows under it, then a count per check; fails when there
# is any finding or clang-tidy cannot compile a source.
#
#   scripts/tidy.sh [BUILD_DIR [SOURCE...]]
#
# Without sources it checks every tracked .cpp file the build compiles (the
# headers with them). TIDY_JOBS sets how many run at once (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="${1:-build}"
[ $# -gt 0 ] && shift
database="$build/compile_commands.json"
if [ ! -f "$database" ]; then
    echo "tidy: $database not found: configure and build first (scripts/test.sh)" >&2
    exit 2
fi
tidy="${CLANG_TIDY:-clang-tidy}"
if ! command -v "$tidy" >/dev/null; then
    echo "tidy: $tidy not found (scripts/setup.sh installs clang-tidy)" >&2
    exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if [ $# -gt 0 ]; then
    printf '%s\n' "$@" >"$work/wanted"
else
    git ls-files -- '*.cpp' >"$work/wanted"
fi
# A source the build compiles for several targets (the brand tests) has one
# command per target, and clang-tidy would check it once for each: its first
# command stands for all.
mkdir "$work/db"
python3 - "$database" "$root" "$work/wanted" "$work/db/compile_commands.json" \
    >"$work/files" <<'EOF'
import json, os, sys
database, root, wanted, once = sys.argv[1:5]
first = {}
for entry in json.load(open(database)):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    first.setdefault(os.path.relpath(path, root), entry)
json.dump(list(first.values()), open(once, "w"))
for line in open(wanted):
    source = os.path.normpath(line.strip())
    if source in first:
        print(source)
    else:
        print(f"tidy: {source} is not in the build, not checked", file=sys.stderr)
EOF
echo "tidy: $(wc -l <"$work/files") sources, $("$tidy" --version | grep -o 'version [0-9.]*')"

# One clang-tidy per source, in parallel, each into its own log; a source it
# cannot compile leaves a mark.
mkdir "$work/logs"
xargs -a "$work/files" -P "${TIDY_JOBS:-$(nproc)}" -I{} sh -c '
    log="$1/logs/$(printf %s "$3" | tr / _).log"
    "$2" -p "$1/db" --quiet "$3" >"$log" 2>&1 || echo "$3" >"$log.failed"
' sh "$work" "$tidy" {}

python3 - "$work/logs" "$root" <<'EOF'
import collections, os, re, sys
logs, root = sys.argv[1:3]
head = re.compile(r"^(\S.*?):(\d+):(\d+): (warning|error): ")
check = re.compile(r"\[([a-z]+[-.][A-Za-z0-9.,-]+)\]\s*$")
noise = re.compile(r"^(\d+ warnings?( and \d+ errors?)? generated\.|Suppressed \d+ warnings|"
                   r"Use -header-filter|Error while processing )")
findings = {}  # first line -> (check, lines); a header's finding comes from every source
failed = []
for name in sorted(os.listdir(logs)):
    path = os.path.join(logs, name)
    if name.endswith(".failed"):
        failed.append(open(path).read().strip())
        continue
    block = None
    for line in open(path, errors="replace"):
        line = line.rstrip("\n").replace(root + "/", "")
        if noise.match(line):
            continue
        if head.match(line):
            block = findings.setdefault(line, [None, [], True])
            block[2] = not block[1]  # fill the lines only the first time
            if block[2]:
                block[1].append(line)
        elif block is not None and block[2]:
            block[1].append(line)
        if block is not None and block[0] is None:
            m = check.search(line)
            if m:
                block[0] = m.group(1).split(",")[0]
for key in sorted(findings):
    print("\n".join(findings[key][1]))
if findings:
    counts = collections.Counter(f[0] or "clang-diagnostic" for f in findings.values())
    print("\ntidy: findings per check:")
    for name, n in counts.most_common():
        print(f"{n:6}  {name}")
    print(f"tidy: {len(findings)} findings")
if failed:
    print("tidy: clang-tidy could not check: " + " ".join(sorted(failed)))
if findings or failed:
    sys.exit(1)
print("tidy: no findings")
EOF
