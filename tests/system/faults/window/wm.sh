# A window manager for the end-to-end scripts here, after lib.sh:
#
#   faults_start_wm NAME    starts openbox or icewm on $DISPLAY and waits
#                           until it manages the screen; it ends with the script
#   faults_viewable WID     status 0 while WID is mapped and not iconified
#   faults_comes_back WID SECS
#                           status 0 once WID is viewable again within SECS seconds
faults_start_wm() {
    local wm=$1 i
    command -v "$wm" >/dev/null || e2e_fail "window manager '$wm' missing (apt-get install $wm)"
    case $wm in
        openbox) openbox --sm-disable >"$E2E_DIR/wm.log" 2>&1 & ;;
        *) "$wm" >"$E2E_DIR/wm.log" 2>&1 & ;;
    esac
    FAULTS_WM_PID=$!
    # The script's status goes on to lib.sh's clean-up, whether or not the
    # manager is still there to be stopped.
    trap 'faults_status=$?; kill "$FAULTS_WM_PID" 2>/dev/null; (exit "$faults_status"); e2e_cleanup' EXIT
    for i in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || e2e_fail "$wm did not start"
    sleep 1
    e2e_log "$wm manages $DISPLAY"
}

faults_viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

faults_comes_back() {
    local i
    for i in $(seq $(($2 * 10))); do
        faults_viewable "$1" && return 0
        sleep 0.1
    done
    return 1
}
