#pragma once

#include "server/leaderboard_config.h"

#include <QObject>
#include <functional>
#include <optional>

class QThread;

// Whether the configured login teaches a class, asked of the class's server once per run and on
// a thread of its own, so that a server that does not answer holds no window. The answer stays
// for the run; no server, or one that cannot say, counts as no.
class TeacherQuestion : public QObject
{
    Q_OBJECT
public:
    explicit TeacherQuestion(QObject *parent = nullptr);
    // Waits for a question still out: at most the server's deadline.
    ~TeacherQuestion() override;
    TeacherQuestion(const TeacherQuestion &) = delete;
    TeacherQuestion &operator=(const TeacherQuestion &) = delete;

    // Asks the server unless it was asked already, and hands the answer to whenAnswered on this
    // object's thread while context lives: at once when it is known, else when it comes.
    void ask(const LeaderboardConfig &config, QObject *context,
             std::function<void(bool teaches)> whenAnswered);
    // The answer, once it has come.
    std::optional<bool> answer() const { return m_answer; }

Q_SIGNALS:
    void answered(bool teaches);

private:
    void settle(bool teaches);

    std::optional<bool> m_answer;
    QThread *m_thread = nullptr;
};
