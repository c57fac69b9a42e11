// The board's Practice game: a session asked by the scheduling rule, and after a miss the asked
// province raised with its name on it for a while, during which the map takes no answers.
#include "game/board_files.h"
#include "game/form1.h"
#include "game/window_look.h"

#include "platform/picture_box.h"
#include "platform/services.h"
#include "platform/window_font.h"

#include <QLabel>
#include <QTimer>
#include <algorithm>

namespace
{
constexpr int kRevealInterval = 1500;
constexpr int kRevealMargin = 6;
} // namespace

void Form1::buildRevealDesign()
{
    revealTimer = new QTimer(this);
    revealTimer->setObjectName(QStringLiteral("revealTimer"));
    revealTimer->setSingleShot(true);
    revealTimer->setInterval(kRevealInterval);

    revealName = new QLabel(Picture1);
    revealName->setTextFormat(Qt::PlainText);
    revealName->setObjectName(QStringLiteral("revealName"));
    revealName->setAccessibleName(tr("Right answer"));
    revealName->setFont(designFont(QStringLiteral("MS Sans Serif"), 12, true));
    revealName->setAlignment(Qt::AlignCenter);
    giveBlueLook(revealName);
    makeTextWhite(revealName);
    revealName->hide();
}

bool Form1::isRevealing() const
{
    return m_revealed >= 0;
}

void Form1::beginPracticeSession()
{
    if (m_practicePlan.items.empty()) { // none set: every item, as for a new player
        MemoryModel fresh;
        fresh.items.resize(static_cast<std::size_t>(itemCount(m_state)));
        m_practicePlan = ::startPracticeSession(fresh, sessionItems(fresh, 0), 0);
    }
    m_practice = m_practicePlan;
    m_practiceClockStart = m_services.time->seconds();
    const int first = askedItem(m_practice);
    m_state.targetIndex = static_cast<int16_t>(first < 0 ? pastLastTurn(m_state) : first);
}

void Form1::Practice_Click(int index)
{
    if (isRevealing())
        return;
    const double elapsed = m_services.time->seconds() - m_practiceClockStart;
    const AnswerOutcome outcome = answerInPractice(
        m_state, m_practice, index, m_practice.startedAt + static_cast<int64_t>(elapsed * 1000.0));
    if (!outcome.counted)
        return;
    showAnswer(outcome);
    judged(outcome, index);
    if (outcome.revealed >= 0) {
        showReveal(outcome.revealed);
        return; // the next name is asked when the reveal ends
    }
    if (outcome.gameOver) {
        showDone();
        m_services.pause(kEndOfGamePause);
        hide();
        return;
    }
    showAskedName();
}

void Form1::showReveal(int province)
{
    m_revealed = province;
    PictureBox *shape = Picture2[province];
    shape->loadPictureFile(raisedShapePath(gameMap(), province));

    // The name goes on the middle of the province as drawn, kept inside the map.
    QRect outline = shape->rect();
    if (!shape->lookRegion().isEmpty())
        outline = shape->lookRegion().boundingRect();
    else if (const auto &region = shapeRegions[province].region(); region && !region->isEmpty())
        outline = region->boundingRect();
    revealName->setText(itemName(gameMap(), province, m_state.optPlayCapitals));
    revealName->adjustSize();
    revealName->resize(revealName->width() + 2 * kRevealMargin, revealName->height() + 4);
    QRect place(QPoint(0, 0), revealName->size());
    place.moveCenter(shape->mapTo(Picture1, outline.center()));
    place.moveLeft(std::clamp(place.left(), 0, Picture1->width() - place.width()));
    place.moveTop(std::clamp(place.top(), 0, Picture1->height() - place.height()));
    revealName->setGeometry(place);
    revealName->show();
    revealName->raise();
    revealTimer->start();
}

void Form1::endReveal()
{
    revealTimer->stop();
    if (m_revealed < 0)
        return;
    const int province = m_revealed;
    m_revealed = -1;
    revealName->hide();
    if (PictureBox *shape = Picture2[province]) {
        shape->clearPicture();
        setShapeColor(province, m_state.shadeColors[province]);
    }
    if (m_state.hoverIndex == province)
        m_state.hoverIndex = kNoHover; // shaded again, so the pointer may highlight it anew
    showAskedName();
    m_questionTime = m_services.time->seconds(); // the next question comes now
}
