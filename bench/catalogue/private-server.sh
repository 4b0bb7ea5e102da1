#!/usr/bin/env bash
# A private PostgreSQL server for the catalogue's figures and trials, as the tests' fixture
# starts one: initdb into FOLDER (UTF-8), a Unix socket in FOLDER only (no TCP), run as the
# user postgres when called as root (PostgreSQL refuses root), stopped by its own pid.
#   private-server.sh start FOLDER [DATABASE...]   prints each database's URI; a FOLDER that
#                                                  holds a server's data starts it again
#   private-server.sh stop FOLDER
#   private-server.sh uri FOLDER DATABASE
set -euo pipefail

command=$1 folder=$2
shift 2
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
as=()
if [ "$(id -u)" -eq 0 ]; then
  as=(setpriv --reuid=postgres --regid=postgres --init-groups)
fi
uri() { printf 'postgresql://miltena@/%s?host=%s&port=5432\n' "$1" "$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=""))' "$folder")"; }

case $command in
  start)
    mkdir -p "$folder"
    [ ${#as[@]} -eq 0 ] || chown postgres: "$folder"
    [ -d "$folder/data" ] ||
      "${as[@]}" "$bin/initdb" -D "$folder/data" -E UTF8 --locale=C.UTF-8 -U miltena -A trust -N >"$folder/server.log" 2>&1
    "${as[@]}" "$bin/postgres" -D "$folder/data" -k "$folder" -p 5432 -c listen_addresses= -c fsync=off \
      -c unix_socket_permissions=0700 >>"$folder/server.log" 2>&1 &
    echo $! >"$folder/server.pid"
    for _ in $(seq 100); do
      "$bin/pg_isready" -q -h "$folder" -p 5432 && break
      sleep 0.1
    done
    for database in "$@"; do
      "$bin/psql" -q -h "$folder" -p 5432 -U miltena -d postgres \
        -c "CREATE DATABASE \"$database\" TEMPLATE template0 ENCODING 'UTF8'"
      uri "$database"
    done
    ;;
  stop)
    pid=$(cat "$folder/server.pid")
    kill -INT "$pid"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
    ;;
  uri) uri "$1" ;;
esac
