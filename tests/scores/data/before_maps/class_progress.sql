-- The class view's tables and functions: every game's answers as the pupils' programs send
-- them, and what a teacher reads of their own classes. Read at the end of leaderboard.sql
-- (psql's \ir, so also by leaderboard_upgrade.sql), in its transaction, once the roles, the
-- class_members table and the member_of and teaches functions exist. Running it again changes
-- nothing: tables and indexes are made only when missing, functions are replaced.
--
-- Pupils and teachers hold no right on these tables; they run the functions below, each
-- SECURITY DEFINER, owned by maplore_owner, with a fixed search_path. Logins are session_user,
-- never a value the program sends.

SET ROLE maplore_owner;

-- One row per game. The program makes the id, so a game sent twice (the answer to the first
-- try was lost) is stored once. game_type: 1 Pick Provinces, 2 Find All, 3 Pick Names,
-- 4 Practice; the score limits are the games' own.
CREATE TABLE IF NOT EXISTS maplore.progress_games (
    id uuid PRIMARY KEY,
    login text NOT NULL CHECK (char_length(login) BETWEEN 1 AND 63),
    class text NOT NULL CHECK (char_length(class) BETWEEN 1 AND 40),
    game_type smallint NOT NULL CHECK (game_type BETWEEN 1 AND 4),
    capitals boolean NOT NULL,
    leave_shapes boolean NOT NULL,
    leave_names boolean NOT NULL,
    started_at timestamptz NOT NULL,
    ended boolean NOT NULL,
    finished boolean NOT NULL,
    score integer NOT NULL
        CHECK (score BETWEEN 0 AND CASE game_type WHEN 2 THEN 600 ELSE 1100 END),
    received_at timestamptz NOT NULL DEFAULT now()
);

-- One row per answer, in the order given (seq from 1). asked is the province (0..12; in
-- capital mode the capital's province), answered the one clicked, -1 for none. The game's
-- class, login and mode are repeated here so that a class's answers are read from one index
-- (below) without visiting a row per game.
CREATE TABLE IF NOT EXISTS maplore.progress_answers (
    game_id uuid NOT NULL REFERENCES maplore.progress_games (id) ON DELETE CASCADE,
    seq integer NOT NULL CHECK (seq BETWEEN 1 AND 5000),
    class text NOT NULL,
    login text NOT NULL,
    capitals boolean NOT NULL,
    asked smallint NOT NULL CHECK (asked BETWEEN 0 AND 12),
    answered smallint NOT NULL CHECK (answered BETWEEN -1 AND 12),
    is_right boolean NOT NULL,
    seconds real NOT NULL CHECK (seconds >= 0 AND seconds <= 86400),
    answered_at timestamptz NOT NULL,
    PRIMARY KEY (game_id, seq)
);

-- The class view reads one class's games of a period from the first index and one class's
-- answers of a period in one mode from the second, which holds every column it needs (an
-- index-only scan); a pupil's own rows are found by login, a game's answers by its key.
CREATE INDEX IF NOT EXISTS progress_games_class
    ON maplore.progress_games (class, started_at) INCLUDE (login, capitals);
CREATE INDEX IF NOT EXISTS progress_answers_class
    ON maplore.progress_answers (class, capitals, answered_at)
    INCLUDE (login, asked, answered, is_right, seconds);
CREATE INDEX IF NOT EXISTS progress_games_login ON maplore.progress_games (login);

-- Refusals carry SQLSTATE 42501, as the lists' do.
CREATE OR REPLACE FUNCTION maplore.require_teacher(class text) RETURNS void
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
BEGIN
    IF NOT maplore.teaches(require_teacher.class) THEN
        RAISE EXCEPTION 'only a teacher of class % may read its progress', require_teacher.class
            USING ERRCODE = '42501';
    END IF;
END
$$;

-- A pupil's game with all its answers, in the call's one transaction. answers is a JSON array
-- of [asked, answered, right, seconds, "answered at"]. Returns false when the game was stored
-- already (by an earlier try), true when it is stored now.
CREATE OR REPLACE FUNCTION maplore.progress_add(
    game uuid, class text, game_type integer, capitals boolean, leave_shapes boolean,
    leave_names boolean, started_at timestamptz, ended boolean, finished boolean,
    score integer, answers jsonb) RETURNS boolean
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
DECLARE
    added integer;
BEGIN
    IF NOT maplore.member_of(progress_add.class) THEN
        RAISE EXCEPTION 'not a member of class %', progress_add.class USING ERRCODE = '42501';
    END IF;
    IF jsonb_typeof(answers) IS DISTINCT FROM 'array' OR jsonb_array_length(answers) > 5000 THEN
        RAISE EXCEPTION 'answers must be an array of at most 5000' USING ERRCODE = '22023';
    END IF;
    INSERT INTO maplore.progress_games AS g (id, login, class, game_type, capitals,
                                             leave_shapes, leave_names, started_at, ended,
                                             finished, score)
    VALUES (game, session_user, progress_add.class, progress_add.game_type,
            progress_add.capitals, progress_add.leave_shapes, progress_add.leave_names,
            progress_add.started_at, progress_add.ended, progress_add.finished,
            progress_add.score)
    ON CONFLICT (id) DO NOTHING;
    GET DIAGNOSTICS added = ROW_COUNT;
    IF added = 0 THEN
        RETURN false;
    END IF;
    INSERT INTO maplore.progress_answers (game_id, seq, class, login, capitals, asked,
                                          answered, is_right, seconds, answered_at)
    SELECT game, a.seq, progress_add.class, session_user, progress_add.capitals,
           (a.v ->> 0)::smallint, (a.v ->> 1)::smallint, (a.v ->> 2)::boolean,
           (a.v ->> 3)::real, (a.v ->> 4)::timestamptz
    FROM jsonb_array_elements(answers) WITH ORDINALITY AS a (v, seq);
    RETURN true;
END
$$;

-- The caller's own games and answers, oldest first.
CREATE OR REPLACE FUNCTION maplore.my_games()
    RETURNS TABLE (game uuid, class text, game_type smallint, capitals boolean,
                   started_at timestamptz, ended boolean, finished boolean, score integer)
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
        SELECT g.id, g.class, g.game_type, g.capitals, g.started_at, g.ended, g.finished,
               g.score
        FROM maplore.progress_games g WHERE g.login = session_user
        ORDER BY g.started_at, g.id
    $$;

CREATE OR REPLACE FUNCTION maplore.my_answers()
    RETURNS TABLE (game uuid, game_type smallint, capitals boolean, seq integer,
                   asked smallint, answered smallint, is_right boolean, seconds real,
                   answered_at timestamptz)
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
        SELECT a.game_id, g.game_type, g.capitals, a.seq, a.asked, a.answered, a.is_right,
               a.seconds, a.answered_at
        FROM maplore.progress_games g JOIN maplore.progress_answers a ON a.game_id = g.id
        WHERE g.login = session_user
        ORDER BY g.started_at, g.id, a.seq
    $$;

-- "Forget my progress": the caller's games and answers, every class. Returns the games deleted.
CREATE OR REPLACE FUNCTION maplore.forget_my_progress() RETURNS integer
    LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
        WITH gone AS (DELETE FROM maplore.progress_games g WHERE g.login = session_user
                      RETURNING 1)
        SELECT count(*)::integer FROM gone
    $$;

-- Whether the caller's login is a teacher's, and the classes it teaches (empty for a pupil).
CREATE OR REPLACE FUNCTION maplore.is_teacher() RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$ SELECT pg_has_role(session_user, 'maplore_teacher', 'MEMBER') $$;

CREATE OR REPLACE FUNCTION maplore.taught_classes() RETURNS SETOF text
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
        SELECT m.class FROM maplore.class_members m
        WHERE m.login = session_user AND pg_has_role(session_user, 'maplore_teacher', 'MEMBER')
        ORDER BY m.class
    $$;

-- The class's pupils: its listed logins that are not teachers, and whoever sent games for it.
CREATE OR REPLACE FUNCTION maplore.class_pupils(class text) RETURNS SETOF text
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
BEGIN
    PERFORM maplore.require_teacher(class_pupils.class);
    RETURN QUERY
        SELECT m.login::text FROM maplore.class_members m
        WHERE m.class = class_pupils.class
          AND NOT EXISTS (SELECT FROM pg_roles r JOIN pg_auth_members am ON am.member = r.oid
                          JOIN pg_roles t ON t.oid = am.roleid
                          WHERE r.rolname = m.login AND t.rolname = 'maplore_teacher')
        UNION
        SELECT DISTINCT g.login FROM maplore.progress_games g WHERE g.class = class_pupils.class
        ORDER BY 1;
END
$$;

-- Each pupil's record of each item in one mode, from the answers given since since: answers,
-- right answers, right answers since the last miss, the latest answer's time and the median
-- time of the right answers (the Progress window's own record).
CREATE OR REPLACE FUNCTION maplore.class_grid(class text, capitals boolean, since timestamptz)
    RETURNS TABLE (login text, item smallint, asked integer, right_answers integer,
                   right_in_a_row integer, last_seen timestamptz, typical_seconds double precision)
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
BEGIN
    PERFORM maplore.require_teacher(class_grid.class);
    -- One pass: each answer carries its pupil's and item's latest miss (a window), then the
    -- records are counted per pupil and item.
    RETURN QUERY
        SELECT a.login, a.asked, count(*)::integer,
               (count(*) FILTER (WHERE a.is_right))::integer,
               (count(*) FILTER (WHERE a.is_right AND (a.last_miss IS NULL
                                                       OR a.answered_at > a.last_miss)))::integer,
               max(a.answered_at),
               percentile_cont(0.5) WITHIN GROUP (ORDER BY a.seconds)
                   FILTER (WHERE a.is_right)
        FROM (SELECT x.login, x.asked, x.is_right, x.seconds, x.answered_at,
                     max(x.answered_at) FILTER (WHERE NOT x.is_right)
                         OVER (PARTITION BY x.login, x.asked) AS last_miss
              FROM maplore.progress_answers x
              WHERE x.class = class_grid.class AND x.capitals = class_grid.capitals
                AND x.answered_at >= class_grid.since) a
        GROUP BY a.login, a.asked
        ORDER BY a.login, a.asked;
END
$$;

-- The class's most frequent wrong answers in one mode: asked, clicked, how often, by how many
-- pupils.
CREATE OR REPLACE FUNCTION maplore.class_confusions(class text, capitals boolean,
                                                    since timestamptz, top integer)
    RETURNS TABLE (asked smallint, answered smallint, times integer, pupils integer)
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
BEGIN
    PERFORM maplore.require_teacher(class_confusions.class);
    RETURN QUERY
        SELECT x.asked, x.answered, count(*)::integer, count(DISTINCT x.login)::integer
        FROM maplore.progress_answers x
        WHERE x.class = class_confusions.class AND x.capitals = class_confusions.capitals
          AND x.answered_at >= class_confusions.since AND NOT x.is_right AND x.answered >= 0
        GROUP BY x.asked, x.answered
        ORDER BY 3 DESC, 4 DESC, 1, 2
        LIMIT least(greatest(top, 0), 100);
END
$$;

-- The class's games since since, for the per-pupil lines and charts, oldest first.
CREATE OR REPLACE FUNCTION maplore.class_games(class text, since timestamptz)
    RETURNS TABLE (login text, game_type smallint, capitals boolean, started_at timestamptz,
                   finished boolean, score integer)
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
BEGIN
    PERFORM maplore.require_teacher(class_games.class);
    RETURN QUERY
        SELECT g.login, g.game_type, g.capitals, g.started_at, g.finished, g.score
        FROM maplore.progress_games g
        WHERE g.class = class_games.class AND g.started_at >= class_games.since
        ORDER BY g.started_at, g.id;
END
$$;

-- The administrator's: every game and answer of one login, every class. Returns the games
-- deleted. Granted to nobody; run it as the administrator.
CREATE OR REPLACE FUNCTION maplore.delete_pupil_progress(pupil text) RETURNS integer
    LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    AS $$
        WITH gone AS (DELETE FROM maplore.progress_games g WHERE g.login = pupil RETURNING 1)
        SELECT count(*)::integer FROM gone
    $$;

RESET ROLE;

REVOKE ALL ON FUNCTION maplore.require_teacher(text),
    maplore.progress_add(uuid, text, integer, boolean, boolean, boolean, timestamptz, boolean,
                         boolean, integer, jsonb),
    maplore.my_games(), maplore.my_answers(), maplore.forget_my_progress(),
    maplore.is_teacher(), maplore.taught_classes(), maplore.class_pupils(text),
    maplore.class_grid(text, boolean, timestamptz),
    maplore.class_confusions(text, boolean, timestamptz, integer),
    maplore.class_games(text, timestamptz), maplore.delete_pupil_progress(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION
    maplore.progress_add(uuid, text, integer, boolean, boolean, boolean, timestamptz, boolean,
                         boolean, integer, jsonb),
    maplore.my_games(), maplore.my_answers(), maplore.forget_my_progress(),
    maplore.is_teacher(), maplore.taught_classes(), maplore.class_pupils(text),
    maplore.class_grid(text, boolean, timestamptz),
    maplore.class_confusions(text, boolean, timestamptz, integer),
    maplore.class_games(text, timestamptz)
    TO maplore_player, maplore_teacher;
