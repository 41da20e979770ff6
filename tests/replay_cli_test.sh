#!/usr/bin/env bash
# The replay tool as a user runs it: options, exit codes, messages, determinism across processes.
# Usage: replay_cli_test.sh REPLAY_BINARY SOURCE_DIR
set -uo pipefail
replay=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source_dir=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# expect STATUS DESCRIPTION -- COMMAND...: runs it with no input, output in $out and $err.
expect() {
  local want=$1 what=$2
  shift 3
  "$@" >out.txt 2>err.txt </dev/null
  local got=$?
  out=$(cat out.txt)
  err=$(cat err.txt)
  [ "$got" -eq "$want" ] || fail "$what: exit $got, wanted $want (stderr: $err)"
}

contains() {  # contains TEXT PART DESCRIPTION
  case "$1" in *"$2"*) ;; *) fail "$3: '$2' not in: $1" ;; esac
}

# --- options -------------------------------------------------------------------------------------
expect 0 "--help" -- "$replay" --help
contains "$out" "Usage: lumenwatch-replay [--trace FILE] [--dir DIR] [--face 1|2 [--alarm TIME]] SCRIPT" "--help"
expect 0 "--version" -- "$replay" --version
[[ $out =~ ^lumenwatch-replay\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version: $out"

printf 'until 1\n' >ok.script
expect 2 "no script" -- "$replay"
contains "$err" "lumenwatch-replay: no script given" "no script"
expect 2 "--trace without a value" -- "$replay" ok.script --trace
expect 2 "two scripts" -- "$replay" ok.script ok.script
expect 2 "--dir that is no directory" -- "$replay" --dir "$work/nowhere" ok.script
contains "$err" "$work/nowhere" "--dir that is no directory"
expect 2 "missing script" -- "$replay" "$work/none.script"
contains "$err" "cannot read $work/none.script" "missing script"
expect 2 "a directory as the script" -- "$replay" "$work"
contains "$err" "cannot read $work: Is a directory" "a directory as the script"

# --- scripts are read up to 16 MiB: an endless one is refused in one line ------------------------
expect 2 "an endless script" -- "$replay" /dev/zero
[ "$err" = "lumenwatch-replay: cannot read /dev/zero: longer than 16 MiB" ] || fail "an endless script: $err"
{ printf 'until 1\n'; head -c $((16 * 1024 * 1024 - 9)) /dev/zero | tr '\0' '#'; printf '\n'; } >limit.script
[ "$(stat -c %s limit.script)" -eq $((16 * 1024 * 1024)) ] || fail "limit.script is not 16 MiB"
expect 0 "a script of 16 MiB" -- "$replay" limit.script
printf '#' >>limit.script
expect 2 "a script of 16 MiB and a byte" -- "$replay" limit.script
[ "$err" = "lumenwatch-replay: cannot read limit.script: longer than 16 MiB" ] || fail "16 MiB and a byte: $err"
rm -f limit.script

# --- script errors: file, line, reason, and no output ----------------------------------------------
printf '# keys\n\nat 1 key Foo\n' >bad.script
expect 2 "unknown key" -- "$replay" --trace bad.json bad.script
[ "$err" = "bad.script:3: unknown key 'Foo'" ] || fail "unknown key message: $err"
[ ! -e bad.json ] || fail "a script error left a trace"
printf 'at 2 key a\nat 1 key b\n' >order.script
expect 2 "times out of order" -- "$replay" order.script
contains "$err" "order.script:2: " "times out of order"

# --- messages show input safely: escapes for what a terminal acts on, long quotes cut -------------
printf 'at 1 key \033]0;PWNED\007\033[2J\n' >title.script
expect 2 "escape sequences in a key name" -- "$replay" title.script
[ "$err" = "title.script:1: unknown key '\u001b]0;PWNED\u0007\u001b[2J'" ] || fail "escape sequences in a key name: $err"
{ printf 'at 1 key '; head -c $((15 * 1024 * 1024)) /dev/zero | tr '\0' 'k'; printf '\n'; } >huge.script
expect 2 "a key name of 15 MB" -- "$replay" huge.script
[ "$err" = "huge.script:1: unknown key '$(printf 'k%.0s' $(seq 77))...'" ] || fail "a key name of 15 MB: ${err:0:200}"
rm -f huge.script
expect 2 "an option value with control bytes" -- "$replay" --dir "$(printf 'x\033[2J\377')" ok.script
contains "$err" "invalid value 'x\u001b[2J\u00ff' for --dir" "an option value with control bytes"

# --- unwritable outputs: path, reason, exit 1, nothing left ---------------------------------------
expect 1 "unwritable trace" -- "$replay" --trace "$work/no/trace.json" ok.script
contains "$err" "cannot write $work/no/trace.json: No such file or directory" "unwritable trace"
printf 'at 0.5 shot first.png\nat 0.7 shot %s/no/shot.png\nuntil 1\n' "$work" >shot.script
expect 1 "unwritable shot" -- "$replay" --trace shot.json shot.script
contains "$err" "cannot write $work/no/shot.png" "unwritable shot"
[ ! -e shot.json ] && [ ! -e first.png ] || fail "a failed run left outputs"
leftovers=$(ls -A | grep -v -e '\.script$' -e '\.txt$')
[ -z "$leftovers" ] || fail "a failed run left files: $leftovers"

if [ -w /dev/full ]; then
  expect 1 "trace on a full disk" -- "$replay" --trace /dev/full ok.script
  contains "$err" "cannot write /dev/full: No space left on device" "trace on a full disk"
fi
expect 0 "trace to standard output" -- "$replay" --trace /dev/stdout ok.script
contains "$out" '"op":"end","reason":"until"}' "trace to standard output"
ln -s real.png link.png
printf 'at 0.5 shot link.png\nuntil 1\n' >link.script
expect 0 "shot through a symbolic link" -- "$replay" link.script
[ -L link.png ] && [ -s real.png ] || fail "a shot through a link replaced the link"
rm -f link.png real.png

# --- a control character in a file name is a script error --------------------------------------
printf 'at 0 key a\nat 1 shot a\0b.png\n' >nul.script
expect 2 "NUL in a shot name" -- "$replay" nul.script
[ "$err" = "nul.script:2: shot file name has the control character of code 0" ] || fail "NUL in a shot name: $err"

# --- signals end the run, dying of the signal, and leave no temporary -----------------------------
printf 'rate 1000000000\nat 0.5 key 1\nat 1 shot sig/face.png\nuntil 100000\n' >long.script
mkdir sig
for sig in INT TERM HUP; do
  env --default-signal="$sig" "$replay" --trace sig/long.json long.script </dev/null 2>/dev/null &
  pid=$!
  for _ in $(seq 200); do [ "$(ls sig | wc -l)" -ge 2 ] && break; sleep 0.05; done
  kill -s "$sig" "$pid"
  wait "$pid"
  rc=$?
  [ "$rc" -eq $((128 + $(kill -l "$sig"))) ] || fail "SIG$sig: exit $rc"
  [ -z "$(ls -A sig)" ] || fail "SIG$sig left $(ls -A sig)"
done

# --- a trace into a pipe that closes fails the run instead of killing it --------------------------
printf 'at 0.5 key 1\nuntil 600\n' >pipe.script
"$replay" --trace /dev/stdout pipe.script 2>pipe.err </dev/null | head -c 100 >/dev/null
rc=${PIPESTATUS[0]}
[ "$rc" -eq 1 ] || fail "trace into a closed pipe: exit $rc"
contains "$(cat pipe.err)" "cannot write /dev/stdout: Broken pipe" "trace into a closed pipe"
rm -f pipe.err

# --- a good run: the title, its files in --dir, and the same bytes every time ----------------------
mkdir dir1 dir2
cat >face.script <<'EOF'
start 2024-02-29 23:59:58
at 0.5 key 1
at 1 key F3
at 2 key 4
at 2.5 shot face.png
at 2.5 shot face.pgm
until 3
EOF
for n in 1 2; do
  expect 0 "run $n" -- "$replay" --trace "run$n.json" --dir "dir$n" face.script
  mv face.png "run$n.png" && mv face.pgm "run$n.pgm" || fail "run $n wrote no screenshots"
done
for ext in json png pgm; do cmp -s "run1.$ext" "run2.$ext" || fail "two runs gave different $ext bytes"; done
[ -s dir1/DIDAD.SPD ] || fail "the speed file is not in --dir"
[ ! -e DIDAD.SPD ] || fail "the speed file landed in the current directory"
grep -qxF '{"t":0.000001,"op":"mode","mode":12}' run1.json || fail "no mode 12 record first"
grep -qF '"op":"print","row":3,"col":34,"colour":15,"text":"KELMOTT SOFTWARE","newline":true}' run1.json ||
  fail "no title record"
grep -qF '"op":"mode","mode":13}' run1.json || fail "no mode 13 record"
tail -n 1 run1.json | grep -qF '"op":"end","reason":"until"}' || fail "the trace does not end with until"
head -c 16 run1.png | od -An -c | grep -q 'P   N   G' || fail "face.png is no PNG"
[ "$(head -c 15 run1.pgm)" = "$(printf 'P5\n320 200\n255\n')" ] || fail "the show's PGM is not 320x200"

# --- the example of the user doc runs as written ---------------------------------------------------
awk '/^Example: the title/ { f = 1; next } f && /^## / { exit } f && /^    / { sub(/^    /, ""); print }' \
  "$source_dir/docs/replay.md" >example.script
[ -s example.script ] || fail "no example script in docs/replay.md"
expect 0 "the doc's example" -- "$replay" --trace example.json example.script
tail -n 1 example.json | grep -qF '"op":"end","reason":"program"}' || fail "the doc's example does not end by Escape"
[ -s title.png ] && [ -s face.png ] || fail "the doc's example wrote no screenshots"

[ "$failures" -eq 0 ] || exit 1
echo "replay_cli_test.sh: all passed"
