#!/bin/sh
# SignalEnd.sh TAVISU RESOURCES DATA: a headless run stopped by SIGTERM or SIGINT in the middle
# of an hour-long step (a hold of frames, a wait on the wall clock) ends at once, through the
# game's background save, with 128 + the signal.
tavisu=$1 resources=$2 data=$3
script=$data.script
mkdir -p "$(dirname "$data")"
for case in "TERM:15:hold 100 100 3600" "INT:2:until scene NoSuchScene 3600"; do
  signal=${case%%:*} rest=${case#*:} number=${rest%%:*} step=${rest#*:}
  printf 'until scene TitleScene\ntap //button_start\nwait 1.5\n%s\n' "$step" > "$script"
  rm -rf "$data" && mkdir -p "$data"
  TZ=Asia/Tokyo SDL_AUDIODRIVER=dummy "$tavisu" --headless --script "$script" --data-dir "$data" \
    --resources "$resources" > "$data/out.txt" 2>&1 &
  pid=$!
  tries=0
  until grep -q "$step" "$data/out.txt"; do
    tries=$((tries + 1))
    [ $tries -gt 600 ] && { echo "the run never reached \"$step\""; kill -KILL $pid; exit 1; }
    sleep 0.1
  done
  sleep 0.5
  kill -$signal $pid
  # An hour of frames would take minutes even headless: a prompt end is the signal's doing.
  tries=0
  while kill -0 $pid 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -gt 300 ] && { echo "SIG$signal did not end the run"; kill -KILL $pid; exit 1; }
    sleep 0.1
  done
  wait $pid
  code=$?
  expected=$((128 + number))
  [ $code -eq $expected ] || { echo "SIG$signal: exit $code, expected $expected"; exit 1; }
  grep -q "tavisu: ended by signal" "$data/out.txt" || { echo "SIG$signal: no end line"; exit 1; }
  [ -s "$data/tavisu.db" ] || { echo "SIG$signal: no database"; exit 1; }
done
echo "both signals end the run"
