# Throwaway services for the tests: a PostgreSQL 15 cluster (and, when asked, an OpenLDAP server),
# in a temporary folder, on free loopback ports. Sourced by ./test; stop_services runs from its trap.

SERVICES_DIR=""
PG_PID=""
LDAP_PID=""
PGBIN=/usr/lib/postgresql/15/bin

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

services_dir() {
  if [ -z "$SERVICES_DIR" ]; then
    SERVICES_DIR=$(mktemp -d /tmp/sorvaldi-svc.XXXXXX)
    chmod 755 "$SERVICES_DIR"
  fi
}

pg_start() {
  services_dir
  local d="$SERVICES_DIR"
  mkdir -p "$d/pg" "$d/pgsock"
  chown postgres:postgres "$d/pg" "$d/pgsock"
  local port
  port=$(free_port)
  runuser -u postgres -- "$PGBIN/initdb" -D "$d/pg/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 \
    --no-sync >"$d/pg/initdb.log" 2>&1
  runuser -u postgres -- "$PGBIN/pg_ctl" -D "$d/pg/data" -l "$d/pg/server.log" -w -t 30 -s \
    -o "-k $d/pgsock -p $port -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" start
  PG_PID=$(head -1 "$d/pg/data/postmaster.pid")
  export SORVALDI_TEST_PG="host=$d/pgsock port=$port user=postgres dbname=postgres"
  echo "PostgreSQL 15 test cluster on port $port (pid $PG_PID)"
}

pg_stop() {
  [ -n "$PG_PID" ] || return 0
  kill -INT "$PG_PID" 2>/dev/null || true
  for _ in $(seq 1 100); do
    kill -0 "$PG_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$PG_PID" 2>/dev/null || true
  PG_PID=""
}

ldap_start() {
  services_dir
  local l="$SERVICES_DIR/ldap"
  mkdir -p "$l/db"
  local port
  port=$(free_port)
  (
    umask 077
    head -c 18 /dev/urandom | base64 | tr -d '\n' >"$l/admin.pw"
  )
  local hash
  hash=$(slappasswd -T "$l/admin.pw")
  cat >"$l/slapd.conf" <<CONF
include  /etc/ldap/schema/core.schema
include  /etc/ldap/schema/cosine.schema
include  /etc/ldap/schema/inetorgperson.schema
include  /etc/ldap/schema/nis.schema
pidfile  $l/slapd.pid
argsfile $l/slapd.args
modulepath /usr/lib/ldap
moduleload back_mdb
database mdb
maxsize  67108864
suffix   "dc=clinic,dc=test"
rootdn   "cn=admin,dc=clinic,dc=test"
rootpw   $hash
directory $l/db
index    objectClass,uid eq
access to attrs=userPassword by self write by anonymous auth by * none
access to * by self read by users read by * none
CONF
  slapd -h "ldap://127.0.0.1:$port/" -f "$l/slapd.conf"
  for _ in $(seq 1 100); do
    ldapsearch -x -H "ldap://127.0.0.1:$port/" -s base -b '' >/dev/null 2>&1 && break
    sleep 0.05
  done
  LDAP_PID=$(cat "$l/slapd.pid")
  export SORVALDI_TEST_LDAP_URI="ldap://127.0.0.1:$port/"
  export SORVALDI_TEST_LDAP_ADMIN_DN="cn=admin,dc=clinic,dc=test"
  export SORVALDI_TEST_LDAP_ADMIN_PWFILE="$l/admin.pw"
  echo "OpenLDAP test server on port $port (pid $LDAP_PID)"
}

ldap_stop() {
  [ -n "$LDAP_PID" ] || return 0
  kill -TERM "$LDAP_PID" 2>/dev/null || true
  for _ in $(seq 1 50); do
    kill -0 "$LDAP_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$LDAP_PID" 2>/dev/null || true
  LDAP_PID=""
}

stop_services() {
  pg_stop
  ldap_stop
  [ -n "$SERVICES_DIR" ] && rm -rf "$SERVICES_DIR"
  SERVICES_DIR=""
}
