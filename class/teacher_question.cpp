#include "class/teacher_question.h"

#include "platform/error.h"
#include "server/class_connection.h"
#include "server/connect_options.h"

#include <QDeadlineTimer>
#include <QThread>

TeacherQuestion::TeacherQuestion(QObject *parent) : QObject(parent) {}

TeacherQuestion::~TeacherQuestion()
{
    if (m_thread != nullptr) {
        m_thread->wait();
        delete m_thread;
    }
}

void TeacherQuestion::ask(const LeaderboardConfig &config, QObject *context,
                          std::function<void(bool teaches)> whenAnswered)
{
    if (m_answer) {
        whenAnswered(*m_answer);
        return;
    }
    connect(this, &TeacherQuestion::answered, context, std::move(whenAnswered),
            Qt::SingleShotConnection);
    if (m_thread != nullptr)
        return; // asked already; the answer is on its way
    if (!config.isShared()) {
        settle(false);
        return;
    }
    m_thread = QThread::create([this, config] {
        bool teaches = false;
        try {
            // The opening and the question together have the usual deadline.
            teaches = ClassConnection(config, QDeadlineTimer(kServerDeadlineMs)).isTeacher();
        } catch (const MapError &) {
            // A server that cannot say makes no teacher; the class view tells why when opened.
        }
        QMetaObject::invokeMethod(
            this, [this, teaches] { settle(teaches); }, Qt::QueuedConnection);
    });
    m_thread->start();
}

void TeacherQuestion::settle(bool teaches)
{
    m_answer = teaches;
    Q_EMIT answered(teaches);
}
