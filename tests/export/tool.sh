# The export tool's command-line tests share these; source after
# tests/system/e2e/lib.sh, with $tool the tool's path.

# Runs the tool; its exit code in $rc, its standard error in $err, its
# standard output in $E2E_DIR/out.
run() {
    rc=0
    "$tool" "$@" >"$E2E_DIR/out" 2>"$E2E_DIR/err" || rc=$?
    err=$(cat "$E2E_DIR/err")
}

# The work folder's names on one line.
listing() { find . -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' ' '; }
