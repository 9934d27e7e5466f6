#!/usr/bin/env bash
# End-to-end cases of gridwork --macro, each in a folder of its own:
#   gridwork_macro.sh CASE LAUNCHER KD5SERVER SOURCE_DIR
# None needs a display.
set -euo pipefail
case_name=$1 gridwork=$2 kd5server=$3 source=$4
work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2> /dev/null && wait "$server_pid" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
unset DISPLAY
fail() { echo "FAIL: $*" >&2; exit 1; }

case $case_name in
  builtin_on_a_sheet)
    # A document given: the macro task works on its sheet task, whose uid is
    # no other task's.
    cp "$source/examples/budget.ms" doc.ms
    "$gridwork" --macro MACRO_SHEET_TASK@ doc.ms > out 2> err || fail "$(cat err)"
    uid=$(cat out)
    [[ "$uid" =~ ^[1-9][0-9]*$ ]] || fail "no sheet uid: $uid"
    "$gridwork" --macro task_id@ doc.ms > mine 2> err || fail "$(cat err)"
    [ "$(cat mine)" != "$uid" ] || fail "the macro ran in the sheet task"
    # Without a document it works on no sheet.
    [ "$("$gridwork" --macro macro_sheet_task@)" = 0 ] || fail "a sheet without a document"
    ;;
  date_macro)
    # ssfuncs' EDATE@ over the exported date function; an array argument.
    [ "$("$gridwork" --macro edate@ 36191 1)" = 36219 ] || fail "EDATE@"
    [ "$("$gridwork" --macro array_size@ '[a,b,c]')" = 3 ] || fail "an array argument"
    [ "$("$gridwork" --macro subarray@ '[a,b,c]' 1)" = '[b,c]' ] || fail "an array result"
    ;;
  errors)
    if "$gridwork" --macro no_such_macro@ > out 2> err; then fail "an unknown macro succeeded"; fi
    grep -qx 'error 4106: Undefined macro function: no_such_macro@' err || fail "$(cat err)"
    # The line after it names the modules searched and where adding one is told.
    grep -q '^gridwork: no installed module holds no_such_macro@; searched .* the modules .*sslib, .*kd5_func.* (docs/macro-language.md' err ||
      fail "$(cat err)"
    if "$gridwork" --macro error@ 4193 'a text' 'an argument' 2> err; then fail "ERROR@ succeeded"; fi
    grep -qx 'error 4193: a text: an argument' err || fail "$(cat err)"
    ;;
  olap_body)
    # The compiled OLAP body against the server stand-in on the committed cube.
    "$kd5server" "$source/tests/support/kd5/sales.cube" port &
    server_pid=$!
    for _ in $(seq 200); do [ -s port ] && break; sleep 0.05; done
    [ -s port ] || fail "the server reported no port"
    echo "kd5ServerPort $(cat port)" > prefs
    export WQ_PREFS_FILE=$work/prefs
    [ "$("$gridwork" --macro kd5_func_dbr$ '[Sales,2024,East]')" = 125 ] || fail "KD_DBR"
    [ "$("$gridwork" --macro kd5_func_dimsiz$ '[Region]')" = 4 ] || fail "KD_DIMSIZ"
    kill "$server_pid"; wait "$server_pid" 2> /dev/null || true; server_pid=
    if "$gridwork" --macro kd5_func_dbr$ '[Sales,2024,East]' 2> err; then fail "no server succeeded"; fi
    grep -q '^error 4193: Cannot execute KD5 operations without a server connection.: ' err || fail "$(cat err)"
    ;;
  csv_filter)
    # The library's CSV import: a new sheet reads the file and saves it as a
    # native file, whose dump shows the cells.
    printf 'Item,Cost\nPaper,4.5\nPens,1.25\n' > in.csv
    "$gridwork" --macro filter_csv_to_ss@ in.csv out.ms > out 2> err || fail "$(cat err)"
    [ -s out.ms ] || fail "no out.ms: $(cat err)"
    "$gridwork" --dump out.ms > dump 2> err || fail "$(cat err)"
    grep -qx 'A:A1: Item' dump || fail "A1: $(cat dump)"
    grep -qx 'A:B2: 4.5' dump || fail "B2: $(cat dump)"
    grep -qx 'A:A3: Pens' dump || fail "A3: $(cat dump)"
    ;;
  olap_addin_dump)
    # With the OLAP add-in switched on (preference 2094), the sheet installs
    # libcubefuncs from the installation's wqshlib folder at its start, so the
    # committed OLAP document computes with no other set-up.
    "$kd5server" "$source/tests/support/kd5/sales.cube" port &
    server_pid=$!
    for _ in $(seq 200); do [ -s port ] && break; sleep 0.05; done
    [ -s port ] || fail "the server reported no port"
    printf 'kd5ServerPort %s\n2094 1\n' "$(cat port)" > prefs
    export WQ_PREFS_FILE=$work/prefs
    cp "$source/tests/addins/fixtures/olap_sheet.ms" olap.ms
    "$gridwork" --dump olap.ms > dump 2> err || fail "$(cat err)"
    grep -qx 'A:A2: 125' dump || fail "KD_DBR: $(cat dump) $(cat err)"
    # KD_DIMNM's double-click action has no window to go to in a dump; its value stays.
    grep -qx 'A:A3: East' dump || fail "KD_DIMNM: $(cat dump) $(cat err)"
    ;;
  object_icons)
    # A new embedded graphic shows as its kind's icon, read from the
    # installation: the object gets a graphics task (its uid comes back)
    # though no application here opens it for editing.
    cp "$source/examples/budget.ms" doc.ms
    "$gridwork" --macro ss_insert_new_gr_dlg@ doc.ms > out 2> err || fail "$(cat err)"
    [[ "$(cat out)" =~ ^[1-9][0-9]*$ ]] || fail "no graphics task: $(cat out) $(cat err)"
    grep -q 'No application here edits this kind of document' err || fail "$(cat err)"
    ;;
  mail_folder)
    # The process's mail folder goes with the process when nothing was left in it.
    mkdir temp
    export WQ_TEMP_DIR=$work/temp
    dir=$("$gridwork" --macro mail_temp_dir_) || fail "MAIL_TEMP_DIR_"
    case $dir in "$work"/temp/wqmail*) ;; *) fail "not a folder of its own: $dir" ;; esac
    [ ! -e "$dir" ] || fail "$dir is left after the process"
    [ -z "$(ls -A temp)" ] || fail "left in the temporary folder: $(ls -A temp)"
    ;;
  *) fail "unknown case $case_name" ;;
esac
