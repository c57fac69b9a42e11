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

-- Earlier signatures, replaced by the ones with a map below.
DROP FUNCTION IF EXISTS maplore.progress_add(uuid, text, integer, boolean, boolean, boolean,
                                             timestamptz, boolean, boolean, integer, jsonb);
DROP FUNCTION IF EXISTS maplore.class_grid(text, boolean, timestamptz);
DROP FUNCTION IF EXISTS maplore.class_confusions(text, boolean, timestamptz, integer);
DROP FUNCTION IF EXISTS maplore.class_games(text, timestamptz);

-- One row per game. The program makes the id, so a game sent twice (the answer to the first
-- try was lost) is stored once. game_type: 1 Pick Provinces, 2 Find All, 3 Pick Names,
-- 4 Practice; the score limits are the games' own (below).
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
    score integer NOT NULL,
    received_at timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE maplore.progress_games ADD COLUMN IF NOT EXISTS
    map text NOT NULL DEFAULT 'canada-provinces' REFERENCES maplore.maps;
-- A score from 0 to the game's best: on Canada's map 1100, 600 in Find All; on another map the
-- most any map's bonus seconds allow, each map's own best held by progress_add. (Canada's bound
-- alone was the table's check before other maps.)
ALTER TABLE maplore.progress_games DROP CONSTRAINT IF EXISTS progress_games_score_check;
DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_constraint WHERE conname = 'score_of_map'
                   AND conrelid = 'maplore.progress_games'::regclass) THEN
        ALTER TABLE maplore.progress_games ADD CONSTRAINT score_of_map
            CHECK (score >= 0 AND score <= CASE WHEN map = 'canada-provinces'
                                                THEN CASE game_type WHEN 2 THEN 600 ELSE 1100 END
                                                ELSE CASE game_type WHEN 2 THEN 36000 ELSE 36500 END
                                           END);
    END IF;
END
$$;

-- One row per answer, in the order given (seq from 1). asked is the item (a province, 0..12 on
-- Canada's map; in capital mode the capital's province), answered the one clicked, -1 for none;
-- progress_add checks both against the game's map. The game's class, login, mode and map are
-- repeated here so that a class's answers are read from one index (below) without visiting a
-- row per game.
CREATE TABLE IF NOT EXISTS maplore.progress_answers (
    game_id uuid NOT NULL REFERENCES maplore.progress_games (id) ON DELETE CASCADE,
    seq integer NOT NULL CHECK (seq BETWEEN 1 AND 5000),
    class text NOT NULL,
    login text NOT NULL,
    capitals boolean NOT NULL,
    asked smallint NOT NULL CONSTRAINT asked_item CHECK (asked >= 0),
    answered smallint NOT NULL CONSTRAINT answered_item CHECK (answered >= -1),
    is_right boolean NOT NULL,
    seconds real NOT NULL CHECK (seconds >= 0 AND seconds <= 86400),
    answered_at timestamptz NOT NULL,
    PRIMARY KEY (game_id, seq)
);
ALTER TABLE maplore.progress_answers ADD COLUMN IF NOT EXISTS
    map text NOT NULL DEFAULT 'canada-provinces' REFERENCES maplore.maps;
-- Canada's ranges were checks of the table before maps came; the functions check them per map.
ALTER TABLE maplore.progress_answers DROP CONSTRAINT IF EXISTS progress_answers_asked_check;
ALTER TABLE maplore.progress_answers DROP CONSTRAINT IF EXISTS progress_answers_answered_check;
DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_constraint WHERE conname = 'asked_item'
                   AND conrelid = 'maplore.progress_answers'::regclass) THEN
        ALTER TABLE maplore.progress_answers ADD CONSTRAINT asked_item CHECK (asked >= 0),
            ADD CONSTRAINT answered_item CHECK (answered >= -1);
    END IF;
END
$$;

-- The class view reads one class's games of a period from the first index and one class's
-- answers of a period in one mode and map from the second, which holds every column it needs
-- (an index-only scan); a pupil's own rows are found by login, a game's answers by its key.
DROP INDEX IF EXISTS maplore.progress_games_class;
CREATE INDEX IF NOT EXISTS progress_games_class_map
    ON maplore.progress_games (class, map, started_at) INCLUDE (login, capitals);
DROP INDEX IF EXISTS maplore.progress_answers_class;
CREATE INDEX IF NOT EXISTS progress_answers_class_map
    ON maplore.progress_answers (class, map, capitals, answered_at)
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

-- Whether one answer of a game (a JSON array [asked, answered, right, seconds, "answered at"])
-- is one the game can have given: items of its map, a time within the game, from its start to
-- the server's now (plus a few minutes of clock skew). Every value is checked before it is
-- cast, so that no refusal repeats a huge value.
CREATE OR REPLACE FUNCTION maplore.answer_fits(v jsonb, items integer, started timestamptz)
    RETURNS boolean
    LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp
    AS $$
DECLARE
    at timestamptz;
BEGIN
    IF jsonb_typeof(v) IS DISTINCT FROM 'array' OR jsonb_array_length(v) <> 5
       OR jsonb_typeof(v -> 0) <> 'number' OR jsonb_typeof(v -> 1) <> 'number'
       OR jsonb_typeof(v -> 3) <> 'number' OR jsonb_typeof(v -> 4) <> 'string'
       OR char_length(v ->> 4) > 40 THEN
        RETURN false;
    END IF;
    IF (v ->> 0)::numeric NOT BETWEEN 0 AND items - 1 OR (v ->> 0)::numeric % 1 <> 0
       OR (v ->> 1)::numeric NOT BETWEEN -1 AND items - 1 OR (v ->> 1)::numeric % 1 <> 0
       OR (v ->> 3)::numeric NOT BETWEEN 0 AND 86400 THEN
        RETURN false;
    END IF;
    at := (v ->> 4)::timestamptz;
    -- A minute's leeway before the start: a clock set back during a game.
    RETURN at BETWEEN started - interval '1 minute' AND now() + interval '5 minutes';
END
$$;

-- A pupil's game with all its answers, in the call's one transaction. answers is a JSON array
-- of [asked, answered, right, seconds, "answered at"]; the server judges right itself (the
-- item clicked is the item asked). Returns false when the game was stored already (by an
-- earlier try), true when it is stored now. Refused: a start before 2024 (before any of these
-- programs) or after the server's now plus five minutes, an answer outside its game or its
-- map, more answers than a game of the map can ask (its items in Pick Provinces and Pick
-- Names; 40 times that in Find All and Practice, where misses come back), a score above the
-- map's best (its whole time bonus, and the mega bonus but in Find All; 23514, as the table's
-- check), and a login adding faster than a player can play (maplore.spend).
CREATE OR REPLACE FUNCTION maplore.progress_add(
    game uuid, class text, game_type integer, capitals boolean, leave_shapes boolean,
    leave_names boolean, started_at timestamptz, ended boolean, finished boolean,
    score integer, answers jsonb, map text DEFAULT 'canada-provinces') RETURNS boolean
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    SET lock_timeout = '2s'
    AS $$
DECLARE
    added integer;
    items integer;
    most integer;
BEGIN
    IF NOT maplore.member_of(progress_add.class) THEN
        RAISE EXCEPTION 'not a member of class %', maplore.shown(progress_add.class)
            USING ERRCODE = '42501';
    END IF;
    items := maplore.map_items(progress_add.map);
    IF progress_add.game_type IS NULL OR progress_add.game_type NOT BETWEEN 1 AND 4 THEN
        RAISE EXCEPTION 'there is no game type %', progress_add.game_type USING ERRCODE = '22023';
    END IF;
    IF progress_add.score > 10 * maplore.map_bonus_seconds(progress_add.map)
                            + (CASE progress_add.game_type WHEN 2 THEN 0 ELSE 500 END) THEN
        RAISE EXCEPTION 'no game of the map % scores %', progress_add.map, progress_add.score
            USING ERRCODE = '23514';
    END IF;
    IF progress_add.started_at IS NULL
       OR progress_add.started_at NOT BETWEEN timestamptz '2024-01-01 00:00+00'
                                          AND now() + interval '5 minutes' THEN
        RAISE EXCEPTION 'a game cannot start at %', progress_add.started_at
            USING ERRCODE = '22023';
    END IF;
    most := CASE WHEN progress_add.game_type IN (1, 3) THEN items ELSE 40 * items END;
    IF jsonb_typeof(answers) IS DISTINCT FROM 'array' OR jsonb_array_length(answers) > most THEN
        RAISE EXCEPTION 'answers must be an array of at most % for this game', most
            USING ERRCODE = '22023';
    END IF;
    IF EXISTS (SELECT FROM jsonb_array_elements(answers) AS a (v)
               WHERE NOT maplore.answer_fits(a.v, items, progress_add.started_at)) THEN
        RAISE EXCEPTION 'an answer is not one this game can have given (its items 0 to %, '
                        'its time from the game''s start to now)', items - 1
            USING ERRCODE = '22023';
    END IF;
    INSERT INTO maplore.progress_games AS g (id, login, class, game_type, capitals,
                                             leave_shapes, leave_names, started_at, ended,
                                             finished, score, map)
    VALUES (game, session_user, progress_add.class, progress_add.game_type,
            progress_add.capitals, progress_add.leave_shapes, progress_add.leave_names,
            progress_add.started_at, progress_add.ended, progress_add.finished,
            progress_add.score, progress_add.map)
    ON CONFLICT (id) DO NOTHING;
    GET DIAGNOSTICS added = ROW_COUNT;
    IF added = 0 THEN
        RETURN false;
    END IF;
    PERFORM maplore.spend('game', 1);
    PERFORM maplore.spend('answer', jsonb_array_length(answers));
    INSERT INTO maplore.progress_answers (game_id, seq, class, login, capitals, map, asked,
                                          answered, is_right, seconds, answered_at)
    SELECT game, a.seq, progress_add.class, session_user, progress_add.capitals,
           progress_add.map, (a.v ->> 0)::smallint, (a.v ->> 1)::smallint,
           (a.v ->> 0)::smallint = (a.v ->> 1)::smallint, (a.v ->> 3)::real,
           (a.v ->> 4)::timestamptz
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
    SET lock_timeout = '2s'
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
CREATE OR REPLACE FUNCTION maplore.class_grid(class text, capitals boolean, since timestamptz,
                                              map text DEFAULT 'canada-provinces')
    RETURNS TABLE (login text, item smallint, asked integer, right_answers integer,
                   right_in_a_row integer, last_seen timestamptz, typical_seconds double precision)
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    SET lock_timeout = '2s'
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
              WHERE x.class = class_grid.class AND x.map = class_grid.map
                AND x.capitals = class_grid.capitals
                AND x.answered_at >= class_grid.since) a
        GROUP BY a.login, a.asked
        ORDER BY a.login, a.asked;
END
$$;

-- The class's most frequent wrong answers in one mode: asked, clicked, how often, by how many
-- pupils.
CREATE OR REPLACE FUNCTION maplore.class_confusions(class text, capitals boolean,
                                                    since timestamptz, top integer,
                                                    map text DEFAULT 'canada-provinces')
    RETURNS TABLE (asked smallint, answered smallint, times integer, pupils integer)
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    SET lock_timeout = '2s'
    AS $$
BEGIN
    PERFORM maplore.require_teacher(class_confusions.class);
    RETURN QUERY
        SELECT x.asked, x.answered, count(*)::integer, count(DISTINCT x.login)::integer
        FROM maplore.progress_answers x
        WHERE x.class = class_confusions.class AND x.map = class_confusions.map
          AND x.capitals = class_confusions.capitals
          AND x.answered_at >= class_confusions.since AND NOT x.is_right AND x.answered >= 0
        GROUP BY x.asked, x.answered
        ORDER BY 3 DESC, 4 DESC, 1, 2
        LIMIT least(greatest(top, 0), 100);
END
$$;

-- The class's games since since, for the per-pupil lines and charts, oldest first.
CREATE OR REPLACE FUNCTION maplore.class_games(class text, since timestamptz,
                                               map text DEFAULT 'canada-provinces')
    RETURNS TABLE (login text, game_type smallint, capitals boolean, started_at timestamptz,
                   finished boolean, score integer)
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
    SET lock_timeout = '2s'
    AS $$
BEGIN
    PERFORM maplore.require_teacher(class_games.class);
    RETURN QUERY
        SELECT g.login, g.game_type, g.capitals, g.started_at, g.finished, g.score
        FROM maplore.progress_games g
        WHERE g.class = class_games.class AND g.map = class_games.map
          AND g.started_at >= class_games.since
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
    maplore.answer_fits(jsonb, integer, timestamptz),
    maplore.progress_add(uuid, text, integer, boolean, boolean, boolean, timestamptz, boolean,
                         boolean, integer, jsonb, text),
    maplore.my_games(), maplore.my_answers(), maplore.forget_my_progress(),
    maplore.is_teacher(), maplore.taught_classes(), maplore.class_pupils(text),
    maplore.class_grid(text, boolean, timestamptz, text),
    maplore.class_confusions(text, boolean, timestamptz, integer, text),
    maplore.class_games(text, timestamptz, text), maplore.delete_pupil_progress(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION
    maplore.progress_add(uuid, text, integer, boolean, boolean, boolean, timestamptz, boolean,
                         boolean, integer, jsonb, text),
    maplore.my_games(), maplore.my_answers(), maplore.forget_my_progress(),
    maplore.is_teacher(), maplore.taught_classes(), maplore.class_pupils(text),
    maplore.class_grid(text, boolean, timestamptz, text),
    maplore.class_confusions(text, boolean, timestamptz, integer, text),
    maplore.class_games(text, timestamptz, text)
    TO maplore_player, maplore_teacher;
