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

-- One row per stored result. class names the classroom ("7B"); id grows with every entry and
-- orders equal scores (the earlier entry first), always numbered by the server. newmark holds
-- the random id of the client that added the row until that client clears its marks before its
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

CREATE INDEX IF NOT EXISTS pickstates_rank ON maplore.pickstates (class, score DESC, id);
CREATE INDEX IF NOT EXISTS pickall_rank ON maplore.pickall (class, score DESC, id);
CREATE INDEX IF NOT EXISTS picknames_rank ON maplore.picknames (class, score DESC, id);

-- A time of minutes, seconds and hundredths ("00:07:25"), a name and a class of at most 40
-- characters, a score from 0 to the game's best possible: 1100 in Pick Provinces and Pick
-- Names, 600 in Find All.
DO $$
DECLARE
    list text;
    best integer;
    checks constant text[][] := ARRAY[
        ['class_length', 'char_length(class) <= 40'],
        ['name_length', 'char_length(name) <= 40'],
        ['time_format', 'time ~ ''^[0-9]{2,6}:[0-5][0-9]:[0-9]{2}$'''],
        ['newmark_length', 'char_length(newmark) <= 64']];
    i integer;
BEGIN
    FOREACH list IN ARRAY ARRAY['pickstates', 'pickall', 'picknames'] LOOP
        best := CASE list WHEN 'pickall' THEN 600 ELSE 1100 END;
        FOR i IN 1 .. array_length(checks, 1) + 1 LOOP
            IF NOT EXISTS (SELECT FROM pg_constraint
                           WHERE conrelid = format('maplore.%I', list)::regclass
                             AND conname = CASE WHEN i <= array_length(checks, 1)
                                                THEN checks[i][1] ELSE 'score_range' END) THEN
                EXECUTE format('ALTER TABLE maplore.%I ADD CONSTRAINT %I CHECK (%s)', list,
                               CASE WHEN i <= array_length(checks, 1)
                                    THEN checks[i][1] ELSE 'score_range' END,
                               CASE WHEN i <= array_length(checks, 1) THEN checks[i][2]
                                    ELSE format('score BETWEEN 0 AND %s', best) END);
            END IF;
        END LOOP;
    END LOOP;
END
$$;

-- The functions the game's roles run. They act as the owner, so they name every object with
-- its schema and trust nothing of the caller's search path. session_user, not current_user, is
-- the caller: inside them current_user is the owner. The list is one of the three table names.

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
            RAISE EXCEPTION 'there is no high-score list %', quote_literal(list)
                USING ERRCODE = '22023';
        END IF;
        IF NOT maplore.member_of(class) THEN
            RAISE EXCEPTION 'the login % is not in the class %', session_user,
                quote_literal(class) USING ERRCODE = '42501';
        END IF;
        RETURN list;
    END
    $$;

-- Whether the caller may erase the class's lists (the erase buttons follow it); refuses a
-- login not in the class, so the game learns at once that it cannot use the class's lists.
CREATE OR REPLACE FUNCTION maplore.may_erase(class text) RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
    BEGIN
        PERFORM maplore.checked_list('pickstates', class);
        RETURN maplore.teaches(class);
    END
    $$;

-- How many entries of the class's list score score or more.
CREATE OR REPLACE FUNCTION maplore.count_at_least(list text, class text, score integer)
    RETURNS integer
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
    DECLARE
        n integer;
    BEGIN
        EXECUTE format('SELECT count(*) FROM maplore.%I WHERE class = $1 AND score >= $2',
                       maplore.checked_list(list, class))
            INTO n USING class, score;
        RETURN n;
    END
    $$;

-- Adds one entry, marked new for the client (its random id); the server numbers it.
CREATE OR REPLACE FUNCTION maplore.add_score(list text, class text, name text, "time" text,
                                             score integer, client text) RETURNS void
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
    BEGIN
        EXECUTE format('INSERT INTO maplore.%I (class, name, time, score, newmark) '
                       'VALUES ($1, $2, $3, $4, $5)', maplore.checked_list(list, class))
            USING class, name, time, score, client;
    END
    $$;

-- The best 17 entries, best first and the earlier among equal scores; mine marks the client's
-- new entries. Every entry past the 17th is deleted first, all in one statement; entries
-- another reading is deleting at the same moment are left to it (SKIP LOCKED), so no reading
-- waits for another. With 17 entries or fewer nothing is written.
CREATE OR REPLACE FUNCTION maplore.read_top(list text, class text, client text)
    RETURNS TABLE (name text, "time" text, score integer, mine boolean)
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
    DECLARE
        t constant text := maplore.checked_list(list, class);
        over boolean;
    BEGIN
        EXECUTE format('SELECT EXISTS (SELECT FROM maplore.%I WHERE class = $1 '
                       'ORDER BY score DESC, id OFFSET 17)', t)
            INTO over USING class;
        IF over THEN
            -- Only the rows past the 17th are locked (FOR UPDATE over the ORDER BY would lock
            -- the best 17 too).
            EXECUTE format('DELETE FROM maplore.%1$I WHERE id IN (SELECT id FROM maplore.%1$I '
                           'WHERE id IN (SELECT id FROM maplore.%1$I WHERE class = $1 '
                           'ORDER BY score DESC, id OFFSET 17) FOR UPDATE SKIP LOCKED)', t)
                USING class;
        END IF;
        RETURN QUERY EXECUTE format('SELECT name, time, score, coalesce(newmark = $2, false) '
                                    'FROM maplore.%I WHERE class = $1 '
                                    'ORDER BY score DESC, id LIMIT 17', t)
            USING class, client;
    END
    $$;

-- Clears the client's new marks in the class's list: only marks bearing its own id. A row a
-- reading is deleting at the moment is left to it.
CREATE OR REPLACE FUNCTION maplore.clear_marks(list text, class text, client text) RETURNS void
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
    BEGIN
        EXECUTE format('UPDATE maplore.%1$I SET newmark = NULL WHERE id IN (SELECT id '
                       'FROM maplore.%1$I WHERE class = $1 AND newmark = $2 '
                       'FOR UPDATE SKIP LOCKED)', maplore.checked_list(list, class))
            USING class, client;
    END
    $$;

-- Deletes every entry of the class's list: only for a teacher of the class.
CREATE OR REPLACE FUNCTION maplore.erase_list(list text, class text) RETURNS void
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
    DECLARE
        t constant text := maplore.checked_list(list, class);
    BEGIN
        IF NOT maplore.teaches(class) THEN
            RAISE EXCEPTION 'only a teacher of the class % may erase its lists',
                quote_literal(class) USING ERRCODE = '42501';
        END IF;
        EXECUTE format('DELETE FROM maplore.%I WHERE class = $1', t) USING class;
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
    maplore.may_erase(text), maplore.count_at_least(text, text, integer),
    maplore.add_score(text, text, text, text, integer, text),
    maplore.read_top(text, text, text), maplore.clear_marks(text, text, text),
    maplore.erase_list(text, text)
    TO maplore_player, maplore_teacher;

-- The class view: the games and answers the programs send, and what teachers read of them.
\ir class_progress.sql
