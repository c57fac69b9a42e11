-- The shared classroom leaderboard: run by the server's administrator, as a superuser (or a
-- role that may create roles and schemas and owns the database), in the database the classes
-- use, in one transaction:
--     psql -d DATABASE -1 -v ON_ERROR_STOP=1 -f leaderboard.sql
-- Running it again changes nothing; a server made with an earlier leaderboard.sql is brought up
-- to date, its rows kept, with leaderboard_upgrade.sql (which runs this file).
--
-- The schema maplore holds one table per game (the same names as the program's local file) and
-- the table of class members. Everything belongs to the NOLOGIN role maplore_owner. The game's
-- login roles are granted maplore_player (pupils) or maplore_teacher (teachers); those hold no
-- right on any table, only EXECUTE on the functions below, which do exactly what the game needs,
-- for the classes the login is listed in. The program itself never creates or alters anything.

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'maplore_owner') THEN
        CREATE ROLE maplore_owner NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'maplore_player') THEN
        CREATE ROLE maplore_player NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'maplore_teacher') THEN
        CREATE ROLE maplore_teacher NOLOGIN;
    END IF;
    -- Whoever runs this must be able to act as the owner to create its objects.
    IF NOT pg_has_role(current_user, 'maplore_owner', 'MEMBER') THEN
        EXECUTE format('GRANT maplore_owner TO %I', current_user);
    END IF;
END
$$;

-- A pupil's login holds no right it does not need: only the game's roles connect and nobody
-- makes temporary tables. A transaction left open (a client that hangs) is ended after a few
-- seconds: set for the database, since a setting of maplore_player would reach only a login
-- of that very name, never its members. A session may set its own limit, so the functions
-- below never wait for a lock another session may hold on a row they would delete.
DO $$
BEGIN
    EXECUTE format('REVOKE CONNECT, TEMPORARY ON DATABASE %I FROM PUBLIC', current_database());
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO maplore_player, maplore_teacher',
                   current_database());
    EXECUTE format('ALTER DATABASE %I SET idle_in_transaction_session_timeout = %L',
                   current_database(), '3s');
END
$$;

CREATE SCHEMA IF NOT EXISTS maplore AUTHORIZATION maplore_owner;
ALTER SCHEMA maplore OWNER TO maplore_owner;

-- Tables of an earlier leaderboard.sql become the owner's.
DO $$
DECLARE
    list text;
BEGIN
    FOREACH list IN ARRAY ARRAY['pickstates', 'pickall', 'picknames'] LOOP
        IF to_regclass(format('maplore.%I', list)) IS NOT NULL THEN
            EXECUTE format('ALTER TABLE maplore.%I OWNER TO maplore_owner', list);
        END IF;
    END LOOP;
END
$$;

SET ROLE maplore_owner;

-- Which login belongs to which class, kept by the administrator:
--     INSERT INTO maplore.class_members VALUES ('ana', '7B');
-- A login may be listed in several classes; a teacher's login is listed in the classes they
-- teach and is granted maplore_teacher.
CREATE TABLE IF NOT EXISTS maplore.class_members (
    login name NOT NULL,
    class text NOT NULL CHECK (char_length(class) <= 40),
    PRIMARY KEY (login, class)
);

-- The maps the server knows and how many items each has: the functions check a map's items
-- (0 .. items - 1) against it. Canada's provinces are the first; the lists and the class view's
-- tables name the map of every row, Canada's by default. The other rows come from the installed
-- map folders (maplore-server-maps, through put_map below). bonus_seconds is the time under
-- which a game earns its time bonus, ten points a second: Canada's minute, a map of more items
-- as many seconds more as its map file says.
CREATE TABLE IF NOT EXISTS maplore.maps (
    map text PRIMARY KEY CHECK (char_length(map) BETWEEN 1 AND 40),
    items smallint NOT NULL CHECK (items BETWEEN 1 AND 1000)
);
ALTER TABLE maplore.maps ADD COLUMN IF NOT EXISTS
    bonus_seconds smallint NOT NULL DEFAULT 60 CHECK (bonus_seconds BETWEEN 1 AND 3600);
INSERT INTO maplore.maps (map, items) VALUES ('canada-provinces', 13) ON CONFLICT (map) DO NOTHING;

-- One row per stored result. class names the classroom ("7B"); id grows with every entry and
-- orders equal scores (the earlier entry first), always numbered by the server. login is the
-- database login that added the row (none on rows of an earlier leaderboard.sql): a teacher can
-- remove one pupil's rows by it, and it is never read back to the classmates. newmark holds the
-- random id of the client that added the row until that client clears its marks before its
-- next game. The checks hold what the game can produce (added below, for tables made by an
-- earlier leaderboard.sql too).
CREATE TABLE IF NOT EXISTS maplore.pickstates (
    id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    class text NOT NULL,
    name text NOT NULL,
    time text NOT NULL,
    score integer NOT NULL,
    newmark text
);
CREATE TABLE IF NOT EXISTS maplore.pickall (LIKE maplore.pickstates INCLUDING ALL);
CREATE TABLE IF NOT EXISTS maplore.picknames (LIKE maplore.pickstates INCLUDING ALL);

-- Every list: its map and login columns, its indexes (the best of a class's list; one login's
-- rows of it, trimmed at every add) and its checks: a time of minutes, seconds and hundredths
-- ("00:07:25"), a name and a class of at most 40 characters, a score from 0 to the game's best
-- possible: on Canada's map 1100 in Pick Provinces and Pick Names, 600 in Find All; on another
-- map its time bonus decides (add_score holds each map to its own best; here only the most any
-- map's bonus_seconds allows).
DO $$
DECLARE
    list text;
    best integer;
    checks text[][];
    i integer;
BEGIN
    FOREACH list IN ARRAY ARRAY['pickstates', 'pickall', 'picknames'] LOOP
        EXECUTE format('ALTER TABLE maplore.%I ADD COLUMN IF NOT EXISTS map text NOT NULL '
                       'DEFAULT ''canada-provinces'' REFERENCES maplore.maps', list);
        EXECUTE format('ALTER TABLE maplore.%I ADD COLUMN IF NOT EXISTS login text', list);
        EXECUTE format('DROP INDEX IF EXISTS maplore.%I', list || '_rank');
        EXECUTE format('CREATE INDEX IF NOT EXISTS %I ON maplore.%I (class, map, score DESC, id)',
                       list || '_best', list);
        EXECUTE format('CREATE INDEX IF NOT EXISTS %I ON maplore.%I '
                       '(class, map, login, score DESC, id)', list || '_login', list);
        best := CASE list WHEN 'pickall' THEN 600 ELSE 1100 END;
        checks := ARRAY[
            ['class_length', 'char_length(class) <= 40'],
            ['name_length', 'char_length(name) <= 40'],
            ['time_format', 'time ~ ''^[0-9]{2,6}:[0-5][0-9]:[0-9]{2}$'''],
            ['newmark_length', 'char_length(newmark) <= 64'],
            ['score_of_map', format('score >= 0 AND score <= CASE map WHEN %L THEN %s ELSE %s END',
                                    'canada-provinces', best, best - 600 + 36000)]];
        -- score_range held every row to Canada's bound, before other maps.
        EXECUTE format('ALTER TABLE maplore.%I DROP CONSTRAINT IF EXISTS score_range', list);
        FOR i IN 1 .. array_length(checks, 1) LOOP
            IF NOT EXISTS (SELECT FROM pg_constraint
                           WHERE conrelid = format('maplore.%I', list)::regclass
                             AND conname = checks[i][1]) THEN
                EXECUTE format('ALTER TABLE maplore.%I ADD CONSTRAINT %I CHECK (%s)', list,
                               checks[i][1], checks[i][2]);
            END IF;
        END LOOP;
    END LOOP;
END
$$;

-- What a teacher erased: a class's rows of a list (login '') or of one pupil's login, up to the
-- id through. An erase deletes every row no open transaction holds and hides the rest by this
-- mark (the readings delete them later), so a pupil's transaction left open never holds it up.
CREATE TABLE IF NOT EXISTS maplore.list_erasures (
    list text NOT NULL,
    class text NOT NULL,
    map text NOT NULL,
    login text NOT NULL,
    through bigint NOT NULL,
    PRIMARY KEY (list, class, map, login)
);

-- What each login may still add, a token bucket per kind (list rows, games, answers) refilled
-- with time up to its burst. An administrator may grant a login more by raising its tokens: the
-- refill never lowers them.
CREATE TABLE IF NOT EXISTS maplore.login_budgets (
    login text NOT NULL,
    kind text NOT NULL,
    tokens double precision NOT NULL,
    at timestamptz NOT NULL,
    PRIMARY KEY (login, kind)
);

-- How many entries of a list a login keeps, where not the 3 of a pupil's own login: a room's
-- shared login, for example, set by the administrator (past 17 the readings trim them anyway).
CREATE TABLE IF NOT EXISTS maplore.login_limits (
    login text PRIMARY KEY,
    rows_kept integer NOT NULL CHECK (rows_kept BETWEEN 1 AND 1000)
);

-- The functions the game's roles run. They act as the owner, so they name every object with
-- its schema and trust nothing of the caller's search path. session_user, not current_user, is
-- the caller: inside them current_user is the owner. The list is one of the three table names.
-- Each sets its own lock limit (a session's own settings cannot lift it), and none waits for a
-- row another session holds. (A statement limit set on a function would not help: the server
-- times the caller's whole statement from its start; what each function does is bounded by the
-- indexes and by the trims instead.)

-- Earlier signatures, replaced by the ones with a map below (both would make every call
-- ambiguous).
DROP FUNCTION IF EXISTS maplore.count_at_least(text, text, integer);
DROP FUNCTION IF EXISTS maplore.add_score(text, text, text, text, integer, text);
DROP FUNCTION IF EXISTS maplore.read_top(text, text, text);
DROP FUNCTION IF EXISTS maplore.clear_marks(text, text, text);
DROP FUNCTION IF EXISTS maplore.erase_list(text, text);
DROP FUNCTION IF EXISTS maplore.best_score(text, text);

-- A value as a refusal shows it: quoted, cut to its first 32 characters, so that a huge
-- argument never fills the server's log.
CREATE OR REPLACE FUNCTION maplore.shown(value text) RETURNS text
    LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp
    AS $$
        SELECT CASE WHEN value IS NULL THEN 'NULL'
                    WHEN char_length(value) <= 32 THEN quote_literal(value)
                    ELSE quote_literal(left(value, 32)) || '...' END
    $$;

CREATE OR REPLACE FUNCTION maplore.member_of(class text) RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
        SELECT EXISTS (SELECT FROM maplore.class_members m
                       WHERE m.login = session_user AND m.class = member_of.class)
    $$;

CREATE OR REPLACE FUNCTION maplore.teaches(class text) RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
        SELECT maplore.member_of(teaches.class)
               AND pg_has_role(session_user, 'maplore_teacher', 'MEMBER')
    $$;

-- Refuses (42501) a login not listed in the class and a list that is not one of the three;
-- returns the list's table name.
CREATE OR REPLACE FUNCTION maplore.checked_list(list text, class text) RETURNS text
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
    BEGIN
        IF list IS NULL OR list NOT IN ('pickstates', 'pickall', 'picknames') THEN
            RAISE EXCEPTION 'there is no high-score list %', maplore.shown(list)
                USING ERRCODE = '22023';
        END IF;
        IF NOT maplore.member_of(class) THEN
            RAISE EXCEPTION 'the login % is not in the class %', session_user,
                maplore.shown(class) USING ERRCODE = '42501';
        END IF;
        RETURN list;
    END
    $$;

-- The map's row; refuses (22023) a map the server does not know.
CREATE OR REPLACE FUNCTION maplore.known_map(map text) RETURNS maplore.maps
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
    DECLARE
        known maplore.maps;
    BEGIN
        SELECT * INTO known FROM maplore.maps m WHERE m.map = known_map.map;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'there is no map %', maplore.shown(map) USING ERRCODE = '22023';
        END IF;
        RETURN known;
    END
    $$;

-- The map's number of items; refuses (22023) a map the server does not know.
CREATE OR REPLACE FUNCTION maplore.map_items(map text) RETURNS integer
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    RETURN (maplore.known_map(map)).items::integer;

-- Takes amount from the caller's budget of kind, or refuses (54000) when that would leave less
-- than nothing. Burst and per minute, sized to a real pupil's day: a lesson of an hour of
-- continuous play fits in the burst (a question takes a player at least 1.5 s, so 2,000 answers;
-- at most two games a minute, abandoned ones included, so 100 games), and the refill (10 answers
-- and 1 game a minute, 600 and 60 an hour) covers a second lesson later in the day. List rows:
-- 10 at once, then 6 a minute (a game with its summary and name entry takes more than ten
-- seconds). A game refused here waits on the player's computer and goes after a later game, so
-- the tight budgets delay a keen player's games but lose none; what a flood can add to a class
-- in a day stays small enough for the teacher's view.
-- Only the caller's own row is locked: a pupil holding it holds up nobody else.
CREATE OR REPLACE FUNCTION maplore.spend(kind text, amount integer) RETURNS void
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    SET lock_timeout = '2s'
    AS $$
    DECLARE
        per_minute constant double precision :=
            CASE kind WHEN 'list_row' THEN 6 WHEN 'game' THEN 1 ELSE 10 END;
        burst constant double precision :=
            CASE kind WHEN 'list_row' THEN 10 WHEN 'game' THEN 100 ELSE 2000 END;
        left_over double precision;
    BEGIN
        INSERT INTO maplore.login_budgets AS b (login, kind, tokens, at)
        VALUES (session_user, spend.kind, burst - amount, clock_timestamp())
        ON CONFLICT ON CONSTRAINT login_budgets_pkey DO UPDATE
            SET tokens = greatest(b.tokens,
                                  least(burst, b.tokens + per_minute / 60 *
                                               extract(epoch FROM clock_timestamp() - b.at)))
                         - amount,
                at = clock_timestamp()
        RETURNING b.tokens INTO left_over;
        IF left_over < 0 THEN
            RAISE EXCEPTION 'the login % adds too fast: % a minute at most', session_user,
                per_minute USING ERRCODE = '54000';
        END IF;
    END
    $$;

-- The map's bonus seconds; refuses (22023) a map the server does not know.
CREATE OR REPLACE FUNCTION maplore.map_bonus_seconds(map text) RETURNS integer
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    RETURN (maplore.known_map(map)).bonus_seconds::integer;

-- Adds a map or brings its row up to date: the administrator's, run by maplore-server-maps for
-- every installed map folder (its id, its number of items, its bonus seconds). Returns 'added',
-- 'changed' or 'unchanged'. An id is a folder's name of lower-case letters and digits joined by
-- single hyphens, as the game's map folders are; anything else is refused (22023). Granted to
-- nobody.
CREATE OR REPLACE FUNCTION maplore.put_map(map text, items integer, bonus_seconds integer)
    RETURNS text
    LANGUAGE plpgsql VOLATILE SET search_path = pg_catalog, pg_temp
    AS $$
    DECLARE
        old maplore.maps;
    BEGIN
        IF map IS NULL OR char_length(map) > 40 OR map !~ '^[a-z0-9]+(-[a-z0-9]+)*$' THEN
            RAISE EXCEPTION 'the map id % is not lower-case letters and digits joined by hyphens',
                maplore.shown(map) USING ERRCODE = '22023';
        END IF;
        IF items IS NULL OR items NOT BETWEEN 1 AND 1000 THEN
            RAISE EXCEPTION 'the map % cannot have % items', map, items USING ERRCODE = '22023';
        END IF;
        IF bonus_seconds IS NULL OR bonus_seconds NOT BETWEEN 1 AND 3600 THEN
            RAISE EXCEPTION 'the map % cannot have % bonus seconds', map, bonus_seconds
                USING ERRCODE = '22023';
        END IF;
        SELECT * INTO old FROM maplore.maps m WHERE m.map = put_map.map FOR UPDATE;
        IF old.map IS NULL THEN
            INSERT INTO maplore.maps (map, items, bonus_seconds)
            VALUES (put_map.map, put_map.items, put_map.bonus_seconds);
            RETURN 'added';
        END IF;
        IF old.items = put_map.items AND old.bonus_seconds = put_map.bonus_seconds THEN
            RETURN 'unchanged';
        END IF;
        UPDATE maplore.maps m SET items = put_map.items, bonus_seconds = put_map.bonus_seconds
        WHERE m.map = put_map.map;
        RETURN 'changed';
    END
    $$;

-- Whether the caller may erase the class's lists (the erase buttons follow it); refuses a
-- login not in the class, so the game learns at once that it cannot use the class's lists.
CREATE OR REPLACE FUNCTION maplore.may_erase(class text) RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    SET lock_timeout = '2s'
    AS $$
    BEGIN
        PERFORM maplore.checked_list('pickstates', class);
        RETURN maplore.teaches(class);
    END
    $$;

-- The condition that a row x of list t is shown: of the class $1 and the map $2, not erased;
-- and the ids of the class's erased rows that are still there.
CREATE OR REPLACE FUNCTION maplore.shown_rows(t text) RETURNS text
    LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp
    AS $$
        SELECT format('x.class = $1 AND x.map = $2 AND NOT EXISTS (SELECT FROM '
                      'maplore.list_erasures e WHERE e.list = %L AND e.class = $1 '
                      'AND e.map = $2 AND e.login IN (%L, x.login) AND x.id <= e.through)',
                      t, '')
    $$;

CREATE OR REPLACE FUNCTION maplore.erased_rows(t text) RETURNS text
    LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp
    AS $$
        SELECT format('SELECT x.id FROM maplore.list_erasures e JOIN maplore.%I x '
                      'ON x.class = e.class AND x.map = e.map AND x.id <= e.through '
                      'AND (e.login = %L OR x.login = e.login) '
                      'WHERE e.list = %L AND e.class = $1 AND e.map = $2', t, '', t)
    $$;

-- How many entries of the class's list score score or more (counted up to 1,000: the game
-- asks whether it is fewer than 17).
CREATE OR REPLACE FUNCTION maplore.count_at_least(list text, class text, score integer,
                                                  map text DEFAULT 'canada-provinces')
    RETURNS integer
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    SET lock_timeout = '2s'
    AS $$
    DECLARE
        t constant text := maplore.checked_list(list, class);
        n integer;
    BEGIN
        PERFORM maplore.map_items(map);
        EXECUTE format('SELECT count(*) FROM (SELECT FROM maplore.%I x WHERE %s '
                       'AND x.score >= $3 LIMIT 1000) c', t, maplore.shown_rows(t))
            INTO n USING class, map, score;
        RETURN n;
    END
    $$;

-- The best score a game of the list can have in the time given ("00:20:50"): the time bonus,
-- ten points a second under the map's bonus seconds (a minute on Canada's), plus the mega bonus
-- of 500 but in Find All; demerits only lower it. No game of items questions is answered faster
-- than a fifth of a second an answer (the clock, ticking every quarter second, may show up to
-- 0.25 s less).
DROP FUNCTION IF EXISTS maplore.best_score(text, text, integer);
CREATE OR REPLACE FUNCTION maplore.best_score(list text, "time" text, items integer,
                                              bonus_seconds integer)
    RETURNS integer
    LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp
    AS $$
        SELECT greatest(0, ceil(10 * bonus_seconds
                                - 10 * greatest(items * 0.2 - 0.25,
                                                split_part(time, ':', 1)::numeric * 60
                                                + split_part(time, ':', 2)::numeric
                                                + split_part(time, ':', 3)::numeric / 100)))
                   ::integer
               + CASE list WHEN 'pickall' THEN 0 ELSE 500 END
    $$;

-- Adds one entry, marked new for the client (its random id); the server numbers it. A login
-- keeps its best 3 entries of a class's list (or its login_limits): a fourth goes at once, the
-- worst first.
CREATE OR REPLACE FUNCTION maplore.add_score(list text, class text, name text, "time" text,
                                             score integer, client text,
                                             map text DEFAULT 'canada-provinces') RETURNS void
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    SET lock_timeout = '2s'
    AS $$
    DECLARE
        t constant text := maplore.checked_list(list, class);
        items constant integer := maplore.map_items(map);
        bonus_seconds constant integer := maplore.map_bonus_seconds(map);
    BEGIN
        IF name IS NULL OR char_length(name) > 40 THEN
            RAISE EXCEPTION 'the name % is over 40 characters', maplore.shown(name)
                USING ERRCODE = '23514';
        END IF;
        IF char_length(client) > 64 THEN
            RAISE EXCEPTION 'the client id % is over 64 characters', maplore.shown(client)
                USING ERRCODE = '23514';
        END IF;
        IF time IS NULL OR time !~ '^[0-9]{2,6}:[0-5][0-9]:[0-9]{2}$' THEN
            RAISE EXCEPTION 'the time % is not minutes:seconds:hundredths', maplore.shown(time)
                USING ERRCODE = '23514';
        END IF;
        IF score IS NULL OR score < 0
           OR score > maplore.best_score(t, time, items, bonus_seconds) THEN
            RAISE EXCEPTION 'no game of % scores % in %', t, score, time USING ERRCODE = '23514';
        END IF;
        PERFORM maplore.spend('list_row', 1);
        EXECUTE format('INSERT INTO maplore.%I (class, map, login, name, time, score, newmark) '
                       'VALUES ($1, $2, session_user, $3, $4, $5, $6)', t)
            USING class, map, name, time, score, client;
        EXECUTE format('DELETE FROM maplore.%1$I WHERE id = ANY (ARRAY(SELECT id '
                       'FROM maplore.%1$I WHERE id IN (SELECT id FROM maplore.%1$I '
                       'WHERE class = $1 AND map = $2 AND login = session_user '
                       'ORDER BY score DESC, id OFFSET $3 LIMIT 1000) '
                       'FOR UPDATE SKIP LOCKED))', t)
            USING class, map, coalesce((SELECT l.rows_kept FROM maplore.login_limits l
                                        WHERE l.login = session_user), 3);
    END
    $$;

-- The best 17 entries, best first and the earlier among equal scores; mine marks the client's
-- new entries. The entries past the 17th (at most 200 a reading, so that a list flooded
-- before the adds were trimmed is read as fast and emptied over a few readings) and every
-- erased one are deleted first, all in one statement; entries another session is deleting or
-- holds at that moment are left to it (SKIP LOCKED), so no reading waits for another. With 17
-- entries or fewer, none erased, nothing is written.
CREATE OR REPLACE FUNCTION maplore.read_top(list text, class text, client text,
                                            map text DEFAULT 'canada-provinces')
    RETURNS TABLE (name text, "time" text, score integer, mine boolean)
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    SET lock_timeout = '2s'
    AS $$
    DECLARE
        t constant text := maplore.checked_list(list, class);
        shown constant text := maplore.shown_rows(t);
        over boolean;
    BEGIN
        PERFORM maplore.map_items(map);
        EXECUTE format('SELECT EXISTS (SELECT FROM maplore.%1$I WHERE class = $1 AND map = $2 '
                       'ORDER BY score DESC, id OFFSET 17) OR EXISTS (%2$s)', t,
                       maplore.erased_rows(t))
            INTO over USING class, map;
        IF over THEN
            -- Only the rows to go are locked (FOR UPDATE over the ORDER BY would lock the best
            -- 17 too).
            EXECUTE format('DELETE FROM maplore.%1$I WHERE id = ANY (ARRAY(SELECT id '
                           'FROM maplore.%1$I WHERE id IN (%3$s UNION ALL (SELECT x.id '
                           'FROM maplore.%1$I x WHERE %2$s ORDER BY x.score DESC, x.id '
                           'OFFSET 17 LIMIT 200)) '
                           'FOR UPDATE SKIP LOCKED))', t, shown, maplore.erased_rows(t))
                USING class, map;
        END IF;
        RETURN QUERY EXECUTE format('SELECT x.name, x.time, x.score, '
                                    'coalesce(x.newmark = $3, false) FROM maplore.%I x '
                                    'WHERE %s ORDER BY x.score DESC, x.id LIMIT 17', t, shown)
            USING class, map, client;
    END
    $$;

-- Clears the client's new marks in the class's list: only marks bearing its own id, on the
-- login's own rows. A row a reading is deleting at the moment is left to it.
CREATE OR REPLACE FUNCTION maplore.clear_marks(list text, class text, client text,
                                               map text DEFAULT 'canada-provinces') RETURNS void
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    SET lock_timeout = '2s'
    AS $$
    BEGIN
        EXECUTE format('UPDATE maplore.%1$I SET newmark = NULL WHERE id = ANY (ARRAY('
                       'SELECT id FROM maplore.%1$I WHERE class = $1 AND map = $2 AND newmark = $3 '
                       'AND (login = session_user OR login IS NULL) FOR UPDATE SKIP LOCKED))',
                       maplore.checked_list(list, class))
            USING class, map, client;
    END
    $$;

-- Deletes the class's rows of a list, or of one login when pupil is given: every row no other
-- transaction holds at once, the rest hidden from now on (list_erasures). Returns the rows
-- deleted now. Only for a teacher of the class.
CREATE OR REPLACE FUNCTION maplore.erase_rows(list text, class text, map text, pupil text)
    RETURNS integer
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    SET lock_timeout = '2s'
    AS $$
    DECLARE
        t constant text := maplore.checked_list(list, class);
        n integer;
    BEGIN
        IF NOT maplore.teaches(class) THEN
            RAISE EXCEPTION 'only a teacher of the class % may erase its lists',
                maplore.shown(class) USING ERRCODE = '42501';
        END IF;
        PERFORM maplore.map_items(map);
        INSERT INTO maplore.list_erasures AS e (list, class, map, login, through)
        VALUES (t, class, map, coalesce(pupil, ''),
                coalesce(pg_sequence_last_value(pg_get_serial_sequence('maplore.' || t, 'id')),
                         0))
        ON CONFLICT ON CONSTRAINT list_erasures_pkey
            DO UPDATE SET through = greatest(e.through, excluded.through);
        EXECUTE format('DELETE FROM maplore.%1$I WHERE id = ANY (ARRAY(SELECT id '
                       'FROM maplore.%1$I WHERE class = $1 AND map = $2 '
                       'AND ($3::text IS NULL OR login = $3) '
                       'FOR UPDATE SKIP LOCKED))', t)
            USING class, map, pupil;
        GET DIAGNOSTICS n = ROW_COUNT;
        RETURN n;
    END
    $$;

-- Deletes every entry of the class's list: only for a teacher of the class.
CREATE OR REPLACE FUNCTION maplore.erase_list(list text, class text,
                                              map text DEFAULT 'canada-provinces') RETURNS void
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    SET lock_timeout = '2s'
    AS $$
    BEGIN
        PERFORM maplore.erase_rows(list, class, map, NULL);
    END
    $$;

-- Deletes one pupil's entries of the class's three lists (a teacher's, from the class view);
-- returns how many went.
CREATE OR REPLACE FUNCTION maplore.remove_pupil_scores(class text, pupil text,
                                                       map text DEFAULT 'canada-provinces')
    RETURNS integer
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    SET lock_timeout = '2s'
    AS $$
    BEGIN
        IF pupil IS NULL OR char_length(pupil) > 63 THEN
            RAISE EXCEPTION 'there is no login %', maplore.shown(pupil) USING ERRCODE = '22023';
        END IF;
        RETURN maplore.erase_rows('pickstates', class, map, pupil)
               + maplore.erase_rows('pickall', class, map, pupil)
               + maplore.erase_rows('picknames', class, map, pupil);
    END
    $$;

RESET ROLE;

-- No right on any table or sequence for anyone but the owner (an earlier leaderboard.sql
-- granted the players reading, adding, deleting and their sequences); EXECUTE on the functions
-- for the game's roles only (functions are PUBLIC's to run unless revoked).
REVOKE ALL ON SCHEMA maplore FROM PUBLIC;
GRANT USAGE ON SCHEMA maplore TO maplore_player, maplore_teacher;
REVOKE ALL ON ALL TABLES IN SCHEMA maplore FROM PUBLIC, maplore_player, maplore_teacher;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA maplore FROM PUBLIC, maplore_player, maplore_teacher;
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA maplore FROM PUBLIC, maplore_player, maplore_teacher;
GRANT EXECUTE ON FUNCTION maplore.member_of(text), maplore.teaches(text),
    maplore.may_erase(text), maplore.count_at_least(text, text, integer, text),
    maplore.add_score(text, text, text, text, integer, text, text),
    maplore.read_top(text, text, text, text), maplore.clear_marks(text, text, text, text),
    maplore.erase_list(text, text, text), maplore.remove_pupil_scores(text, text, text)
    TO maplore_player, maplore_teacher;

-- The class view: the games and answers the programs send, and what teachers read of them.
\ir class_progress.sql
