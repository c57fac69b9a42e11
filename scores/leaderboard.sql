-- The shared classroom leaderboard: run once by the server's administrator, as a superuser (or
-- a role that may create roles and schemas), in the database the classes use:
--     psql -d DATABASE -v ON_ERROR_STOP=1 -f leaderboard.sql
-- A server made with an earlier leaderboard.sql is brought up to date, rows kept, with
-- leaderboard_upgrade.sql instead.
--
-- The schema maplore holds one table per game (the same names as the program's local file) and
-- the table of class members. Everything belongs to the NOLOGIN role maplore_owner. The game's
-- login roles are granted maplore_player (pupils) or maplore_teacher (teachers); those hold no
-- right on any table, only EXECUTE on the functions below, which do exactly what the game needs,
-- for the classes the login is listed in. The program itself never creates or alters anything.

BEGIN;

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

-- A pupil's login holds no right it does not need: only listed roles connect, nobody makes
-- temporary tables, and a transaction left open cannot hold a lock for long.
DO $$
BEGIN
    EXECUTE format('REVOKE CONNECT, TEMPORARY ON DATABASE %I FROM PUBLIC', current_database());
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO maplore_player, maplore_teacher',
                   current_database());
END
$$;
ALTER ROLE maplore_player SET idle_in_transaction_session_timeout = '10s';
ALTER ROLE maplore_teacher SET idle_in_transaction_session_timeout = '10s';

CREATE SCHEMA maplore AUTHORIZATION maplore_owner;
REVOKE ALL ON SCHEMA maplore FROM PUBLIC;
GRANT USAGE ON SCHEMA maplore TO maplore_player, maplore_teacher;

SET ROLE maplore_owner;

-- Which login belongs to which class, kept by the administrator:
--     INSERT INTO maplore.class_members VALUES ('ana', '7B');
-- A login may be listed in several classes; a teacher's login is listed in the classes they
-- teach and is granted maplore_teacher.
CREATE TABLE maplore.class_members (
    login name NOT NULL,
    class text NOT NULL CHECK (char_length(class) BETWEEN 1 AND 40),
    PRIMARY KEY (login, class)
);

-- session_user, not current_user: inside these functions current_user is the owner.
CREATE FUNCTION maplore.member_of(class text) RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
        SELECT EXISTS (SELECT FROM maplore.class_members m
                       WHERE m.login = session_user AND m.class = member_of.class)
    $$;

CREATE FUNCTION maplore.teaches(class text) RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
        SELECT maplore.member_of(teaches.class)
               AND pg_has_role(session_user, 'maplore_teacher', 'MEMBER')
    $$;

RESET ROLE;

-- Functions are executable by PUBLIC unless revoked; only the game's roles run these.
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA maplore FROM PUBLIC;
GRANT EXECUTE ON FUNCTION maplore.member_of(text), maplore.teaches(text)
    TO maplore_player, maplore_teacher;

-- The class view's answers and the teachers' reading of them.
\ir class_progress.sql

COMMIT;
