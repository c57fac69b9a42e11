-- Brings a leaderboard server made with an earlier leaderboard.sql up to date, keeping its rows:
-- run once by the administrator, from the folder that holds leaderboard.sql too, in the database
-- the classes use:
--     psql -d DATABASE -v ON_ERROR_STOP=1 -f leaderboard_upgrade.sql
-- All of it is one transaction: on any error nothing changes. Running it again changes nothing.
--
-- Rows the game could never have made are deleted first, since the lists' new checks refuse
-- them: a score below 0 or above the game's best (on Canada's map 1100, or 600 in Find All; on
-- another map the most any map's time bonus allows), a time that is not
-- the game's "00:07:25", a class name over 40 characters. A name over 40 characters (an honest
-- player could type one before) is cut to its first 40 instead, a new mark over 64
-- characters is cleared, and the entries past the 17th of their class, which no reading shows,
-- are deleted. Afterwards no login can read the tables any more: list every login in
-- maplore.class_members (see the README) before the classes play again.

BEGIN;

DO $$
DECLARE
    list text;
    best integer;
    has_map boolean;
BEGIN
    FOREACH list IN ARRAY ARRAY['pickstates', 'pickall', 'picknames'] LOOP
        CONTINUE WHEN to_regclass(format('maplore.%I', list)) IS NULL;
        best := CASE list WHEN 'pickall' THEN 600 ELSE 1100 END;
        has_map := EXISTS (SELECT FROM pg_attribute
                           WHERE attrelid = format('maplore.%I', list)::regclass
                             AND attname = 'map' AND NOT attisdropped);
        EXECUTE format('DELETE FROM maplore.%I WHERE score NOT BETWEEN 0 AND %s '
                       'OR time !~ ''^[0-9]{2,6}:[0-5][0-9]:[0-9]{2}$'' '
                       'OR char_length(class) > 40', list,
                       CASE WHEN has_map
                            THEN format('CASE map WHEN %L THEN %s ELSE %s END',
                                        'canada-provinces', best, best - 600 + 36000)
                            ELSE best::text END);
        EXECUTE format('UPDATE maplore.%I SET name = left(name, 40) '
                       'WHERE char_length(name) > 40', list);
        EXECUTE format('UPDATE maplore.%I SET newmark = NULL '
                       'WHERE char_length(newmark) > 64', list);
        -- Past the 17th of its class an entry is never shown: a flooded list goes at once.
        EXECUTE format('DELETE FROM maplore.%1$I WHERE id IN (SELECT id FROM (SELECT id, '
                       'row_number() OVER (PARTITION BY class%2$s ORDER BY score DESC, id) '
                       'AS r FROM maplore.%1$I) ranked WHERE r > 17)', list,
                       CASE WHEN has_map THEN ', map' ELSE '' END);
    END LOOP;
END
$$;

\ir leaderboard.sql

COMMIT;
