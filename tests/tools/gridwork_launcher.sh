#!/usr/bin/env bash
# End-to-end cases of the launcher, each run in a folder of its own:
#   gridwork_launcher.sh CASE LAUNCHER MODULE EXAMPLES
# The window cases show their documents on the test tree's X server
# (GW_X11_FIXTURE_DIR); the others run without a display.
set -euo pipefail
case_name=$1 gridwork=$2 module=$3 examples=$4
fixtures=$(cd "$(dirname "$0")/fixtures" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
if [ -n "${GW_X11_FIXTURE_DIR:-}" ]; then
  DISPLAY=$(cat "$GW_X11_FIXTURE_DIR/display") || fail "no X server fixture"
  export DISPLAY
else
  unset DISPLAY
fi
# open_shown OUT: waits until the launcher writing to OUT told the state of
# its document.
open_shown() {
  for _ in $(seq 600); do grep -q ': \(open\|new document\)' "$1" 2> /dev/null && return 0; sleep 0.05; done
  fail "not opened: $(cat "$1")"
}
header='*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT'
revision='Spreadsheet Dump Rev 4.41 Line Length 80'

case $case_name in
  module_at_run_time)
    # The launcher defines none of the module's symbols and does not link it.
    exported=$(nm -D --defined-only "$module" | awk '{print $3}' | sort -u)
    defined=$(nm -D --defined-only "$gridwork" | awk '{print $3}' | sort -u)
    both=$(comm -12 <(echo "$exported") <(echo "$defined") | grep -v '^_' || true)
    [ -z "$both" ] || fail "defined in the launcher: $both"
    ! ldd "$gridwork" | grep -q libgridwork || fail "ldd lists libgridwork"
    ;;
  missing_and_special_files)
    if "$gridwork" --dump missing.ms 2> err; then fail "missing file succeeded"; fi
    grep -q '^gridwork: missing.ms: error 10254 No such file or directory$' err || fail "$(cat err)"
    # Nothing writes the FIFO: an open that waited on it would never end,
    # and timeout would end it with status 124 instead.
    mkfifo fifo
    status=0
    timeout 30 "$gridwork" --dump fifo 2> err || status=$?
    [ "$status" -ne 124 ] || fail "the dump waited on the FIFO"
    [ "$status" -ne 0 ] || fail "FIFO succeeded"
    grep -q '^gridwork: fifo: error 10406 ' err || fail "$(cat err)"
    # The sheet task's own open does not wait on it either.
    status=0
    timeout 30 "$gridwork" -f fifo < /dev/null 2> err || status=$?
    [ "$status" -ne 124 ] || fail "the open waited on the FIFO"
    [ "$status" -ne 0 ] || fail "FIFO opened"
    grep -q '^gridwork: fifo: error 10406 ' err || fail "$(cat err)"
    # A linked picture that names the FIFO or /dev/zero: the document still opens.
    for target in "$PWD/fifo" /dev/zero; do
      printf '%s\n%s\nGraphic Obj Start: ~Linked~\nObject Type: Graphics\nObject Plane: A:\nObject AppType: 2\nObject DocType: 206\nObject Attrs: Hidden:0, Locked:0, Print:1, Link:1, NoBorder:0\nObject Path: %s\nGraphic Obj End: ~Linked~\n(DN||) A!A1: 5\n*END SPREADSHEETS\n' \
        "$header" "$revision" "$target" > linked.ms
      status=0
      timeout 30 "$gridwork" --dump linked.ms > out 2> err || status=$?
      [ "$status" -eq 0 ] || fail "the document linking $target: status $status $(cat err)"
      grep -qx 'A:A1: 5' out || fail "$(cat out)"
    done
    # Without a display a document has nowhere to be shown.
    cp "$examples/budget.ms" doc.ms
    if "$gridwork" doc.ms > out 2> err; then fail "opened without a display"; fi
    grep -qx 'gridwork: doc.ms: no X display to show the document on (DISPLAY is not set)' err ||
      fail "$(cat err)"
    ;;
  window_until_interrupted)
    # An open of a missing path is a new document of that name, shown until
    # the program is interrupted; the interruption closes it.
    "$gridwork" -f new.ms > out &
    pid=$!
    open_shown out
    grep -qx 'gridwork: new.ms: new document' out || fail "$(cat out)"
    kill -TERM "$pid"
    wait "$pid" || fail "interrupted: status $?"
    ;;
  notes_with_line_numbers)
    printf '%s\n%s\n(DN||) A!A1: 5\n(DN||) A!B1. 0  77\n(DN||) A!A10000000: 3\n(DN||) A!A2: 7' \
      "$header" "$revision" > bad.ms
    "$gridwork" --dump bad.ms > out 2> err || fail "the dump failed: $(cat err)"
    grep -qx 'A:A1: 5' out && grep -qx 'A:A2: 7' out || fail "$(cat out)"
    [ "$(wc -l < err)" -eq 3 ] || fail "$(cat err)"
    grep -q '^bad.ms:4: Formula Lost: ' err && grep -q '^bad.ms:5: Not a cell coordinate: ' err &&
      grep -q '^bad.ms:6: Document ends without \*END SPREADSHEETS: ' err || fail "$(cat err)"
    # An embedded document of a type the reader does not know.
    printf '%s\n%s\n*BEGIN STRANGE VERSION=441/430 ENCODING=7BIT\nsome body\n*END STRANGE\n(DN||) A!B3: 9\n*END SPREADSHEETS\n' \
      "$header" "$revision" > embedded.ms
    "$gridwork" --dump embedded.ms > out 2> err || fail "the dump failed: $(cat err)"
    grep -qx 'A:B3: 9' out || fail "$(cat out)"
    grep -q '^embedded.ms:3: Embedded document of an unknown type: \*BEGIN STRANGE' err || fail "$(cat err)"
    ;;
  arrays_in_plain_cells)
    printf '%s\n%s\n(DN||) A!G1: 4\n(DN||) A!H1: 7\n(DN||) A!G2: 2\n(DN||) A!H2: 6\n(DN||) A!A1; 0  =MINVERSE(G1..H2)\n(DN||) A!B1; 0  =MMULT(3,4)\n*END SPREADSHEETS\n' \
      "$header" "$revision" > arrays.ms
    "$gridwork" --dump arrays.ms > out 2> err || fail "the dump failed: $(cat err)"
    [ ! -s err ] || fail "$(cat err)"
    grep -qx 'A:A1: 0.6' out && grep -qx 'A:B1: 12' out || fail "$(cat out)"
    ;;
  sparse_sheets)
    # Cells far apart on far sheets, one a formula: the dump walks the cells
    # the sheet holds, not its extent (sheets times rows).
    printf '%s\n%s\nA!A1: 1\nC!B7: 2\n(DN||) IV!ZZ32767: 3\n(DN||) IV!A2; 0  =ZZ32767*2\n*END SPREADSHEETS\n' \
      "$header" "$revision" > sparse.ms
    "$gridwork" --dump sparse.ms > out 2> err || fail "the dump failed: $(cat err)"
    [ ! -s err ] || fail "$(cat err)"
    [ "$(cat out)" = $'A:A1: 1\nC:B7: 2\nIV:A2: 6\nIV:ZZ32767: 3' ] || fail "$(cat out)"
    ;;
  cells_beyond_the_file)
    # Cells the file does not name (an array formula's outputs, a load note)
    # are dumped too; so are cells whose shown text the block reads cannot
    # give (a hidden number, a date past the calendar, an error). The dump
    # writes no file anywhere.
    mkdir tmp
    export TMPDIR=$work/tmp
    printf '%s\n%s\nI (DN||) A!C1: 5\n(D1||) A!C2: 9999999\n(DN||) A!C3; 0  =1/0\n*END SPREADSHEETS\n' \
      "$header" "$revision" > shown.ms
    "$gridwork" --dump shown.ms > out 2> err || fail "the dump failed: $(cat err)"
    [ "$(cat out)" = $'A:C1: 5\nA:C2: 10000000\nA:C3: ERR#DIV/0' ] || fail "$(cat out)"
    printf '%s\n%s\n(DN||) A!G1: 4\n(DN||) A!G2: 7\n(DN||) A!A1; 0  ~A:A1..A:A2~  =G1..G2*2\nProblem: old\n*END SPREADSHEETS\n' \
      "$header" "$revision" > beyond.ms
    "$gridwork" --dump beyond.ms > out 2> err || fail "the dump failed: $(cat err)"
    [ "$(cat out)" = $'A:A1: 8\nA:G1: 4\nA:A2: 14\nA:G2: 7\nA:A3: old' ] || fail "$(cat out)"
    [ -z "$(ls -A tmp)" ] || fail "left in TMPDIR: $(ls -A tmp)"
    [ "$(ls | LC_ALL=C sort | tr '\n' ' ')" = "beyond.ms err out shown.ms tmp " ] || fail "$(ls)"
    ;;
  document_formulas_reach_nothing)
    # A document is outside input: formulas that name builtins of programs,
    # files and libraries run nothing, dumped or shown in a window, while the
    # harmless formula computes.
    # (Lines of the file stay within its 80 characters: the paths are short.)
    export GW_LOAD_MARKER=$work/loaded
    echo kept > keep
    cp "$GW_LOAD_MARKER_LIBRARY" lm.so
    printf '%s\n%s\n%s\n%s\n%s\n%s\n%s\n*END SPREADSHEETS\n' "$header" "$revision" \
      '(DN||) A!A1; 0  =SHELL_COMMAND@("touch ran")' \
      '(DN||) A!A2; 0  =DELETE_FILE@("keep")' \
      '(DN||) A!A3; 0  =MOVE_FILE@("keep","moved")' \
      "(DN||) A!A4; 0  =INSTALL_C_LIBRARY@(\"$work/lm.so\")" \
      '(DN||) A!B1; 0  =1+2' > doc.ms
    untouched() {
      [ ! -e ran ] && [ ! -e moved ] && [ ! -e loaded ] && [ "$(cat keep)" = kept ] ||
        fail "$1: $(ls)"
    }
    (unset DISPLAY; "$gridwork" --dump doc.ms > out 2> err) || fail "the dump failed: $(cat err)"
    [ "$(cat out)" = $'A:A1: ERROR\nA:B1: 3\nA:A2: ERROR\nA:A3: ERROR\nA:A4: ERROR' ] ||
      fail "$(cat out)"
    for f in SHELL_COMMAND@ DELETE_FILE@ MOVE_FILE@ INSTALL_C_LIBRARY@; do
      grep -qx "$f may not be called from a formula" err || fail "no refusal of $f: $(cat err)"
    done
    untouched "the dump"
    if [ -n "${DISPLAY:-}" ]; then
      "$gridwork" -f doc.ms > shown &
      pid=$!
      open_shown shown
      kill -TERM "$pid"
      wait "$pid" || fail "the window's launcher failed"
      untouched "the window"
    fi
    ;;
  dump_with_display)
    # The windowless dump measures on the display when there is one: its
    # font map comes from the installation folder as the window's does.
    "$gridwork" --dump "$examples/budget.ms" > out 2> err || fail "dump failed: $(cat err)"
    grep -qx 'A:D6: 105' out || fail "$(cat out)"
    [ ! -s err ] || fail "the dump said: $(cat err)"
    ;;
  second_launcher_reads_only)
    cp "$examples/budget.ms" doc.ms
    "$gridwork" doc.ms > first &
    first=$!
    open_shown first
    grep -qx 'gridwork: doc.ms: open for writing' first || fail "first: $(cat first)"
    "$gridwork" -f doc.ms > second &
    second=$!
    open_shown second
    # A launcher that gets the document only for reading does not save it.
    before=$(md5sum < doc.ms)
    if "$gridwork" -d -f doc.ms 2> err; then fail "the read-only relink saved"; fi
    grep -qx 'gridwork: doc.ms: error 4135 File not writable' err || fail "relink: $(cat err)"
    [ "$(md5sum < doc.ms)" = "$before" ] || fail "the read-only relink changed the document"
    kill -TERM "$second" "$first"
    wait "$second" || fail "the second launcher failed"
    wait "$first" || fail "the first launcher failed"
    grep -qx 'gridwork: doc.ms: open read-only' second || fail "second: $(cat second)"
    "$gridwork" -f doc.ms > third &
    third=$!
    open_shown third
    kill -TERM "$third"
    wait "$third" || fail "the third launcher failed"
    grep -qx 'gridwork: doc.ms: open for writing' third || fail "third: $(cat third)"
    ;;
  print_to_files)
    # r1 ... r60 on Letter with the default margins: 43 rows on page 1, the
    # first row's label at the left margin and the cell inset (519 mils).
    "$gridwork" --print out.pdf "$fixtures/print_r60.ms" 2> err || fail "print: $(cat err)"
    info=$(pdfinfo out.pdf)
    grep -q '^Pages: *2$' <<< "$info" || fail "$info"
    grep -q '^Page size: *612 x 792 pts' <<< "$info" || fail "$info"
    page1=$(pdftotext -f 1 -l 1 out.pdf - | grep '^r[0-9]')
    page2=$(pdftotext -f 2 -l 2 out.pdf - | grep '^r[0-9]')
    [ "$(head -1 <<< "$page1")" = r1 ] && [ "$(tail -1 <<< "$page1")" = r43 ] || fail "page 1: $page1"
    [ "$(head -1 <<< "$page2")" = r44 ] && [ "$(tail -1 <<< "$page2")" = r60 ] || fail "page 2: $page2"
    x=$(pdftotext -bbox out.pdf - | sed -n 's/.*xMin="\([0-9.]*\)".*>r1<.*/\1/p' | head -1)
    awk -v x="$x" 'BEGIN { exit !(x >= 37.1 && x <= 37.7) }' || fail "r1 at $x pt"
    "$gridwork" --print half.pdf --scale 50 "$fixtures/print_r60.ms" || fail "--scale 50"
    pdfinfo half.pdf | grep -q '^Pages: *1$' || fail "half: $(pdfinfo half.pdf)"
    # Fit to one page tall: one page at 71 percent (a 10-point font at 7.1 points).
    "$gridwork" --print fit.pdf "$fixtures/print_r60_fit.ms" || fail "fit"
    pdfinfo fit.pdf | grep -q '^Pages: *1$' || fail "fit: $(pdfinfo fit.pdf)"
    "$gridwork" --print fit.ps "$fixtures/print_r60_fit.ms" || fail "fit.ps"
    grep -q '^/Helvetica-L1 \[98.61 0 0 -98.61 0 0\] F$' fit.ps || fail "fit scale: $(grep ' F$' fit.ps | head -1)"
    "$gridwork" --print land.pdf "$fixtures/print_r60_landscape.ms" || fail "landscape"
    pdfinfo land.pdf | grep -q '^Page size: *792 x 612 pts' || fail "landscape: $(pdfinfo land.pdf)"
    # One PNG file a page at 300 dpi, the first under the name given.
    "$gridwork" --print page.png "$fixtures/print_r60.ms" || fail "png"
    [ -s page.png ] && [ -s page-2.png ] && [ ! -e page-3.png ] || fail "png pages: $(ls)"
    [ "$(od -An -tx1 -j16 -N8 page.png | tr -d ' ')" = 000009f600000ce4 ] || fail "png size"
    # Two pages of the first band only.
    "$gridwork" --print two.pdf --pages 2-2 "$fixtures/print_r60.ms" || fail "--pages"
    [ "$(pdftotext two.pdf - | grep '^r[0-9]' | head -1)" = r44 ] || fail "pages 2-2"
    # Twelve columns of numbers in 150 rows: two pages across, four down,
    # the eight pages the preview counts.
    { echo "$header"; echo "$revision"
      for r in $(seq 150); do
        for c in A B C D E F G H I J K L; do echo "(DN||) A!$c$r: $r"; done
      done
      echo '*END SPREADSHEETS'; } > eight.ms
    "$gridwork" --print eight.pdf eight.ms || fail "eight pages"
    pdfinfo eight.pdf | grep -q '^Pages: *8$' || fail "eight: $(pdfinfo eight.pdf)"
    # The printed file is the user's: 0666 less the umask.
    for mask in 022 077; do
      (umask $mask && "$gridwork" --print mode-$mask.pdf "$fixtures/print_r60.ms") || fail "umask $mask"
    done
    [ "$(stat -c %a mode-022.pdf) $(stat -c %a mode-077.pdf)" = "644 600" ] ||
      fail "modes: $(stat -c %a mode-022.pdf) $(stat -c %a mode-077.pdf)"
    ;;
  print_values_and_sizes)
    # A document whose stored values its formulas no longer give prints the
    # computed ones ("Calculation Automatic"), and cells that are only bold
    # or only italic print at the document's size (its "Symbols" line, read
    # after them, gives 10 points): the four numbers are as wide.
    cat > stale.ms <<EOF
$header
$revision
Calculation Automatic
(DN||) A!A1: 4
(DN||) A!B1; 99  =A1*3
(DN|B|) A!A2: 2222
(DN|B,P10|) A!A3: 3333
(DN|I|) A!A4: 4444
(DN||) A!A5: 5555
Symbols -\$- - - 1 0 46 44 1 10 10 1 1 2 P10,fg
*END SPREADSHEETS
EOF
    "$gridwork" --print out.pdf stale.ms 2> err || fail "print: $(cat err)"
    text=$(pdftotext out.pdf -)
    grep -qx 12 <<< "$text" && ! grep -qx 99 <<< "$text" || fail "stale value printed: $text"
    widths=$(pdftotext -bbox out.pdf - |
      sed -n 's/.*xMin="\([0-9.]*\)".*xMax="\([0-9.]*\)">\([2-5]\)\3\3\3<.*/\2 \1/p' |
      awk '{ printf "%.1f\n", $1 - $2 }' | sort -u)
    [ "$(wc -l <<< "$widths")" -eq 1 ] || fail "numbers of four sizes: $widths"
    ;;
  print_same_with_and_without_display)
    # The PostScript of a print is the same on a display and off it, but for
    # its date.
    DISPLAY= "$gridwork" --print off.ps "$fixtures/print_r60.ms" || fail "without display"
    "$gridwork" --print on.ps "$fixtures/print_r60.ms" || fail "on the display"
    diff <(grep -v '^%%CreationDate' off.ps) <(grep -v '^%%CreationDate' on.ps) > /dev/null ||
      fail "the PostScript differs"
    ;;
  print_failures)
    mkdir spools
    export WQ_TEMP_DIR=$PWD/spools
    if "$gridwork" --print missing/folder/out.pdf "$fixtures/print_r60.ms" 2> err; then
      fail "printed into a missing folder"
    fi
    grep -q '^gridwork: .*print_r60.ms: error [0-9]* Print failed: Nothing can be written into ' err ||
      fail "$(cat err)"
    [ -z "$(ls spools)" ] || fail "spool left: $(ls spools)"
    if "$gridwork" --print out.txt "$fixtures/print_r60.ms" 2> err; then fail "printed a .txt"; fi
    grep -q 'error 25640 Print failed: The output name must end in .pdf, .png or .ps' err || fail "$(cat err)"
    if "$gridwork" --print out.pdf --view Nosuch "$fixtures/print_r60.ms" 2> err; then
      fail "printed a missing view"
    fi
    grep -q 'error 1 Invalid View: Viewname Nosuch does not exist' err || fail "$(cat err)"
    [ -z "$(ls spools)" ] || fail "spool left: $(ls spools)"
    ;;
  *) fail "unknown case $case_name" ;;
esac
echo "ok $case_name"
