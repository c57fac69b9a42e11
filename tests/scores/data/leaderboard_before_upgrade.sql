-- The leaderboard's set-up as the first release shipped it, for the upgrade test: tables the
-- players could read and write directly. Kept as it was; never run on a real server.

-- The shared classroom leaderboard: run once by the server's administrator, as a role that may
-- create schemas, in the database the classes use:
--     psql -d DATABASE -v ON_ERROR_STOP=1 -f leaderboard.sql
-- It makes the schema maplore with one table per game, the same names as the program's local
-- file, and the NOLOGIN role maplore_player that the game's login roles are granted. The
-- program itself never creates or alters anything.

CREATE SCHEMA maplore;

-- One row per stored result. class names the classroom ("7B"); id grows with every entry and
-- orders equal scores (the earlier entry first). newmark holds the random id of the client
-- that added the row until that client clears its marks before its next game.
CREATE TABLE maplore.pickstates (
    id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    class text NOT NULL,
    name text NOT NULL,
    time text NOT NULL,
    score integer NOT NULL,
    newmark text
);
CREATE TABLE maplore.pickall (LIKE maplore.pickstates INCLUDING ALL);
CREATE TABLE maplore.picknames (LIKE maplore.pickstates INCLUDING ALL);

CREATE INDEX pickstates_rank ON maplore.pickstates (class, score DESC, id);
CREATE INDEX pickall_rank ON maplore.pickall (class, score DESC, id);
CREATE INDEX picknames_rank ON maplore.picknames (class, score DESC, id);

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'maplore_player') THEN
        CREATE ROLE maplore_player NOLOGIN;
    END IF;
END
$$;

-- Read, add, delete rows and change only the new marks; nothing may be created or altered.
REVOKE ALL ON SCHEMA maplore FROM PUBLIC;
GRANT USAGE ON SCHEMA maplore TO maplore_player;
GRANT SELECT, INSERT, DELETE ON maplore.pickstates, maplore.pickall, maplore.picknames
    TO maplore_player;
GRANT UPDATE (newmark) ON maplore.pickstates, maplore.pickall, maplore.picknames
    TO maplore_player;
GRANT USAGE ON ALL SEQUENCES IN SCHEMA maplore TO maplore_player;
