#!/usr/bin/env bash
# The hlr launcher in a real terminal (tmux): the progress bar keeps to the terminal's width and
# leaves nothing behind, and plug-in lines show with --verbose only, each on a line of its own.
set -euo pipefail
hlr=$1
work=$2
root=$(dirname "$hlr")
rm -rf "$work" && mkdir -p "$work"
# A server of its own for each screen: a server that is still going away takes no new session.
runs=0
socket=
trap '[ -z "$socket" ] || tmux -L "$socket" kill-server 2>/dev/null || true' EXIT

# Runs hlr in a terminal of the given width; the screen afterwards lands in $work/screen.
screen() {
    local columns=$1
    shift
    [ -z "$socket" ] || tmux -L "$socket" kill-server 2>/dev/null || true
    runs=$((runs + 1))
    socket=hlr-terminal-test-$$-$runs
    printf '%q ' "$hlr" "$@" >"$work/command"
    echo '; echo "exit:$?"; sleep 600' >>"$work/command"
    tmux -L "$socket" -f /dev/null new-session -d -x "$columns" -y 60 "bash $work/command"
    for _ in $(seq 1200); do
        tmux -L "$socket" capture-pane -p >"$work/screen"
        grep -q '^exit:' "$work/screen" && break
        sleep 0.1
    done
    grep -q '^exit:0$' "$work/screen" || { echo "hlr failed in $columns columns:"; cat "$work/screen"; exit 1; }
    sed -i '/^$/d' "$work/screen"
}

for columns in 80 50 24; do
    for plugin in occludix edgewalk flatproj; do
        screen "$columns" render "$root/examples/bracket.obj" -o "$work/d.svg" --plugin "$plugin"
        # Only the summary (it may wrap at 24 columns) and the exit line remain: no bar, no plug-in lines.
        tail -n 1 "$work/screen" | grep -q '^exit:0$'
        summary=$(head -n -1 "$work/screen" | tr -d '\n')
        [[ $summary == "hlr: $plugin: status 0, "*" -> $work/d.svg" ]] ||
            { echo "$plugin in $columns columns left:"; cat "$work/screen"; exit 1; }
    done
done

# --verbose: the plug-in's lines each stand alone; no line carries a bar's remains.
screen 80 render "$root/examples/bracket.obj" -o "$work/d.svg" --plugin occludix --verbose
grep -q '^Building of [0-9]* visibility calc. polygons' "$work/screen" || { cat "$work/screen"; exit 1; }
! grep -E '%|\[[#-]+\]' "$work/screen" || { echo "a bar was left behind"; exit 1; }
echo "terminal ok"
