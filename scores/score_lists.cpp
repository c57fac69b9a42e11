#include "scores/score_lists.h"

#include "platform/error.h"
#include "scores/file_score_store.h"
#include "scores/server_score_store.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QSet>

namespace
{
// Warnings about the configuration are told once per run of the program.
QSet<QString> &toldWarnings()
{
    static QSet<QString> told;
    return told;
}
} // namespace

std::unique_ptr<ScoreStore> openChosenScoreStore(const LeaderboardConfig &config,
                                                 const QString &localPath)
{
    if (!config.isShared())
        return std::make_unique<FileScoreStore>(localPath);
    return std::make_unique<ServerScoreStore>(config);
}

ScoreListSet scoreListsOf(const GameMap &map)
{
    if (map.plainScoreTables)
        return {};
    // A table name of letters, digits and underscores, whatever the folder is called.
    QString suffix = QStringLiteral("_");
    for (const QChar c : map.id)
        suffix += (c.isLetterOrNumber() && c.unicode() < 128) ? c.toLower() : QChar(u'_');
    return {map.id, suffix};
}

ScoreLists::ScoreLists(LeaderboardConfig config, QString localPath, Use use, Teller tell,
                       Opener open, ScoreListSet lists)
    : m_config(std::move(config)), m_localPath(std::move(localPath)), m_lists(std::move(lists)),
      m_use(use), m_tell(std::move(tell)),
      m_open(open ? std::move(open) : Opener(openChosenScoreStore))
{
}

ScoreLists::~ScoreLists() = default;

void ScoreLists::tell(const QString &message) const
{
    if (m_tell)
        m_tell(message);
}

ScoreStore &ScoreLists::local()
{
    if (!m_local) {
        m_local = m_open(LeaderboardConfig{}, m_localPath);
        m_local->useLists(m_lists);
    }
    return *m_local;
}

void ScoreLists::fallBack(const QString &cause)
{
    m_server.reset();
    m_fellBack = true;
    const QString what =
        m_use == Use::Game
            ? QCoreApplication::translate("Leaderboard",
                                          "This game's score stays on this computer; it "
                                          "is not sent to the server later.")
            : QCoreApplication::translate("Leaderboard",
                                          "The lists of this computer are shown instead.");
    tell(cause + QStringLiteral("\n\n") + what);
}

template <class Operation> auto ScoreLists::use(Operation operation)
{
    // While an operation waits for the server, the window's timers still run; one of them
    // asking again gets nothing rather than a second operation on the same connection.
    using Result = decltype(operation(local()));
    if (m_busy)
        return Result();
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    if (isShared()) {
        try {
            if (m_server && m_server->connectionLost())
                m_server.reset();
            if (!m_server) {
                for (const QString &warning : std::as_const(m_config.warnings))
                    if (!toldWarnings().contains(warning)) {
                        toldWarnings().insert(warning);
                        tell(warning);
                    }
                m_server = m_open(m_config, m_localPath);
                m_server->useLists(m_lists);
            }
            return operation(*m_server);
        } catch (const MapError &error) {
            fallBack(error.description);
        }
    }
    return operation(local());
}

int ScoreLists::countAtLeast(int gameType, std::int32_t score)
{
    return use([&](ScoreStore &store) { return store.countAtLeast(gameType, score); });
}

void ScoreLists::add(int gameType, const QString &name, const QString &time, std::int32_t score)
{
    use([&](ScoreStore &store) {
        store.add(gameType, name, time, score);
        if (m_fellBack)
            m_keptLocally = ScoreEntry{name, time, QString::number(score), true};
    });
}

QList<ScoreEntry> ScoreLists::readTop(int gameType)
{
    // A window that only shows the lists reads them; a game's chain reads after its add.
    QList<ScoreEntry> entries = use([&](ScoreStore &store) {
        return m_use == Use::Viewing ? store.viewTop(gameType) : store.readTop(gameType);
    });
    // Whatever a file or a server holds, a list shows texts of bounded size.
    for (ScoreEntry &e : entries) {
        e.name = cutScoreText(e.name);
        e.time = cutScoreText(e.time);
        e.score = cutScoreText(e.score);
    }
    if (m_fellBack) {
        // The local marks of earlier games are left alone; only the score kept here is new.
        // Among equal entries the later one is this score.
        bool marked = false;
        for (qsizetype i = entries.size() - 1; i >= 0; --i) {
            ScoreEntry &e = entries[i];
            const bool kept = !marked && m_keptLocally && e.name == m_keptLocally->name &&
                              e.time == m_keptLocally->time && e.score == m_keptLocally->score;
            e.isNew = kept;
            marked = marked || kept;
        }
    }
    return entries;
}

void ScoreLists::clearMarks(int gameType)
{
    use([&](ScoreStore &store) {
        if (!m_fellBack)
            store.clearMarks(gameType);
    });
}

void ScoreLists::clearList(int gameType)
{
    use([&](ScoreStore &store) { store.clearList(gameType); });
}

QString ScoreLists::place() const
{
    if (isShared() && m_server)
        return m_server->place();
    if (m_local)
        return m_local->place();
    return isShared() ? m_config.serverName() : m_localPath;
}

bool ScoreLists::mayErase()
{
    return use([](ScoreStore &store) { return store.mayErase(); });
}

void ScoreLists::release()
{
    m_local.reset();
}
