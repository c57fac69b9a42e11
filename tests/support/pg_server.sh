#!/usr/bin/env bash
# Runs a command beside a throwaway PostgreSQL server of its own, for the leaderboard's tests:
#     tests/support/pg_server.sh COMMAND [ARG...]
# The server lives in a temporary folder (initdb), listens on a Unix socket there and on a free
# loopback port (never 5432), with ssl=on and a self-signed certificate made for this run. It
# gets scores/leaderboard.sql and the test roles: the pupils' logins maplore_pupil and
# maplore_tls, the teacher's login maplore_teach, maplore_norights, in no game role, and the load
# test's forty pupils maplore_load0 to maplore_load39. The tests
# list the logins in their own classes; the pupils are listed here in the classes "benchmark"
# and "menu-game" for the benchmark and the menu's test. The connection facts reach the command
# as MAPLORE_PG_* variables. The server is stopped and its folder removed when the command ends,
# however it ends. Run as root, the server runs as the unprivileged account postgres.
# When the server cannot start, MAPLORE_PG_FAILED says why and the leaderboard tests fail.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
sql="$here/../../scores/leaderboard.sql"
bin=/usr/lib/postgresql/15/bin

folder="$(mktemp -d /tmp/maplore-pg.XXXXXX)"
as_server=()
if [ "$(id -u)" -eq 0 ]; then
    as_server=(runuser -u postgres --)
    chown postgres: "$folder"
    chmod 700 "$folder"
fi
data="$folder/data"
started=0

stop_server() {
    if [ "$started" -eq 1 ]; then
        "${as_server[@]}" "$bin/pg_ctl" -D "$data" -m immediate -w stop >/dev/null 2>&1
    fi
    rm -rf "$folder"
}
trap stop_server EXIT
trap 'exit 130' INT TERM

# A free loopback port: the kernel picks one, never 5432.
free_port() {
    python3 - <<'PY' 2>/dev/null || echo $((20000 + RANDOM % 20000))
import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])
s.close()
PY
}

start_server() {
    "${as_server[@]}" "$bin/initdb" -D "$data" -U maplore_admin --auth-local=trust \
        --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$folder/initdb.log" 2>&1 ||
        { echo "initdb failed: $(tail -3 "$folder/initdb.log")"; return 1; }
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost \
        -addext subjectAltName=DNS:localhost -keyout "$data/server.key" \
        -out "$data/server.crt" >/dev/null 2>&1 || { echo "openssl failed"; return 1; }
    chmod 600 "$data/server.key"
    cp "$data/server.crt" "$folder/root.crt"
    # A certificate that did not sign the server's, for the refused verification.
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost \
        -keyout "$folder/other.key" -out "$folder/other.crt" >/dev/null 2>&1 ||
        { echo "openssl failed"; return 1; }
    chmod 644 "$folder/root.crt" "$folder/other.crt"
    if [ "$(id -u)" -eq 0 ]; then chown postgres: "$data/server.key" "$data/server.crt"; fi
    # maplore_tls may log in only over TLS; everyone else over TCP with a password.
    cat >"$data/pg_hba.conf" <<HBA
local all all trust
hostnossl all maplore_tls 127.0.0.1/32 reject
host all all 127.0.0.1/32 scram-sha-256
HBA
    local port tries=0
    while :; do
        port="$(free_port)"
        [ "$port" != 5432 ] || continue
        # Later lines win, so a retry on another port just appends again.
        cat >>"$data/postgresql.conf" <<CONF
port = $port
listen_addresses = '127.0.0.1'
unix_socket_directories = '$folder'
ssl = on
fsync = off
max_connections = 120
CONF
        if "${as_server[@]}" "$bin/pg_ctl" -D "$data" -w -t 60 -l "$folder/server.log" \
            start >/dev/null 2>&1; then
            break
        fi
        tries=$((tries + 1))
        if [ "$tries" -ge 3 ]; then
            echo "the server did not start: $(tail -3 "$folder/server.log" 2>/dev/null)"
            return 1
        fi
    done
    started=1
    export MAPLORE_PG_HOST=127.0.0.1 MAPLORE_PG_PORT="$port" MAPLORE_PG_SOCKET="$folder"
    export MAPLORE_PG_DATABASE=maplore MAPLORE_PG_ADMIN=maplore_admin
    export MAPLORE_PG_ROOTCERT="$folder/root.crt" MAPLORE_PG_OTHERCERT="$folder/other.crt"
    # With its log file, so that a server the tests start again holds none of their output open.
    export MAPLORE_PG_CTL="${as_server[*]} $bin/pg_ctl -D $data -w -t 60 -l $folder/server.log"
    local psql=(psql -X -q -v ON_ERROR_STOP=1 -h "$folder" -p "$port" -U maplore_admin)
    "${psql[@]}" -d postgres -c 'CREATE DATABASE maplore' -c 'CREATE DATABASE maplore_bare' \
        >"$folder/setup.log" 2>&1 || { echo "createdb failed: $(cat "$folder/setup.log")"; return 1; }
    "${psql[@]}" -d maplore -f "$sql" >>"$folder/setup.log" 2>&1 ||
        { echo "leaderboard.sql failed: $(cat "$folder/setup.log")"; return 1; }
    # The test roles. Their passwords are known to the tests only through this environment.
    export MAPLORE_PG_PASSWORD="pupil-$RANDOM$RANDOM"
    "${psql[@]}" -d maplore -v pw="$MAPLORE_PG_PASSWORD" >>"$folder/setup.log" 2>&1 <<'SQL' ||
CREATE ROLE maplore_pupil LOGIN PASSWORD :'pw' IN ROLE maplore_player;
CREATE ROLE maplore_tls LOGIN PASSWORD :'pw' IN ROLE maplore_player;
CREATE ROLE maplore_teach LOGIN PASSWORD :'pw' IN ROLE maplore_teacher;
CREATE ROLE maplore_norights LOGIN PASSWORD :'pw';
-- The shared test logins play the part of a room's shared login: the adds keep all their
-- entries (the readings trim the lists to 17, as before) and go as fast as the tests go.
INSERT INTO maplore.login_limits
    SELECT login, 1000 FROM unnest(ARRAY['maplore_pupil', 'maplore_tls', 'maplore_teach']) login;
INSERT INTO maplore.login_budgets
    SELECT login, kind, 1e12, now()
    FROM unnest(ARRAY['maplore_pupil', 'maplore_tls', 'maplore_teach']) login
    CROSS JOIN unnest(ARRAY['list_row', 'game', 'answer']) kind;
-- The load test's classroom: forty pupils of their own (Unix socket only, no password).
DO $$
BEGIN
    FOR i IN 0 .. 39 LOOP
        EXECUTE format('CREATE ROLE %I LOGIN IN ROLE maplore_player', 'maplore_load' || i);
    END LOOP;
END
$$;
GRANT CONNECT ON DATABASE maplore_bare TO maplore_pupil;
INSERT INTO maplore.class_members
    SELECT login, class FROM unnest(ARRAY['maplore_pupil', 'maplore_tls']::name[]) AS login,
                             unnest(ARRAY['benchmark', 'menu-game']) AS class;
SQL
        { echo "test roles failed: $(cat "$folder/setup.log")"; return 1; }
}

if ! start_server >"$folder/start.log" 2>&1; then
    export MAPLORE_PG_FAILED="$(cat "$folder/start.log")"
    echo "pg_server.sh: no test server: $MAPLORE_PG_FAILED" >&2
fi
"$@"
