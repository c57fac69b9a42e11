#include "game/form1.h"

#include "game/board_files.h"
#include "game/brightness_setting.h"
#include "game/game_clock.h"
#include "game/game_modes.h"
#include "game/province_map.h"
#include "game/shape_layer.h"
#include "platform/error.h"
#include "platform/keyboard_play.h"
#include "platform/picture_box.h"
#include "platform/picture_file.h"
#include "platform/services.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace
{
constexpr QPoint kNamesMapPlace(3, 2);
// The middle of a capital's star, from its top-left corner (the label point).
constexpr QPoint kStarMiddle(5, 4);

// Reads an outline file for the board. A file whose data forms no region would leave its shape
// or star as the whole box, covering sea and other provinces and taking their clicks: it is a
// damaged asset, reported with its name.
void loadOutline(cDIBSectionRegion &region, const QString &path)
{
    if (!region.LoadFromFile(path))
        raiseError(kErrBadFileFormat, programName() + QStringLiteral(".Form1"),
                   QCoreApplication::translate(
                       "Errors", "Invalid file format: the outline file %1 forms no region")
                       .arg(path));
}
} // namespace

Form1::Form1(GameState &state, Services &services, QWidget *owner)
    : QDialog(owner), m_state(state), m_services(services)
{
    const auto count = static_cast<std::size_t>(itemCount(m_state));
    Picture2.assign(count, nullptr);
    Picture3.assign(count, nullptr);
    Picture6.assign(count, nullptr);
    shapeRegions = makeRegionList(itemCount(m_state));
    starRegions = makeRegionList(itemCount(m_state));
    buildDesign();
    Form_Load();
}

Form1::~Form1() = default;

void Form1::Form_Load()
{
    m_state.brightness = readBrightness(m_services.settings);
    m_state.finalScore = 0;
    m_state.namesMapShown = false;
    m_services.random->reseed();
    m_state.rightCount = 0;
    drawProvinceColors(m_state, *m_services.random);
    for (int i = 0; i < itemCount(m_state); ++i)
        m_state.provinceState[i] = false;
    Picture4->move(kNamesMapPlace);
    fillCatalogue(m_state);
    for (int i = 0; i < itemCount(m_state); ++i)
        m_state.turnOrder[i] = static_cast<int16_t>(i);
    m_state.hoverIndex = kNoHover;
    Picture3[0]->loadPictureFile(
        nameButtonPath(gameMap(), ButtonMark::None, 0, m_state.optPlayCapitals));

    for (int i = 0; i < itemCount(m_state); ++i) {
        if (i > 0)
            Picture6[i] = copyOfElement(Picture6[0], Picture1, elementName("Picture6", i));
        loadOutline(starRegions[i], starOutlinePath(gameMap()));
        starRegions[i].setApplied(Picture6[i], true);
        Picture6[i]->move(m_state.labelPoints[i]);
        Picture6[i]->show();
    }

    loadOutline(shapeRegions[0], shapeOutlinePath(gameMap(), 0));
    shapeRegions[0].setApplied(Picture2[0], true);
    for (int i = 1; i < itemCount(m_state); ++i) {
        Picture3[i] = copyOfElement(Picture3[0], this, elementName("Picture3", i));
        Picture2[i] = copyOfElement(Picture2[0], Picture1, elementName("Picture2", i));
        Picture2[i]->show();
        loadOutline(shapeRegions[i], shapeOutlinePath(gameMap(), i));
        shapeRegions[i].setApplied(Picture2[i], true);
    }
    // A shape takes clicks in its outline and paints only its look, where the map gives one.
    for (int i = 0; i < itemCount(m_state); ++i)
        giveShapeLook(Picture2[i], gameMap(), i);
    stackLinesAbove(gameMap(), Picture2);
    // The created elements came last; put the stars back above the shapes, and the names map
    // and the strip back above the buttons.
    for (PictureBox *star : Picture6)
        star->raise();
    Picture4->raise();
    Picture5->raise();

    const std::vector<QPoint> focusPoints = provinceFocusPoints(gameMap());
    for (int i = 0; i < itemCount(m_state); ++i) {
        Picture2[i]->move(shapeBoxOffset(gameMap(), i));
        setShapeColor(i, m_state.shadeColors[i]);
        connectElement(i);
        // The arrow keys see a province and its capital at its label point.
        setFocusPoint(Picture2[i], focusPoints[i] + kStarMiddle - shapeBoxOffset(gameMap(), i));
        setFocusPoint(Picture6[i], kStarMiddle);
        // Where items differ in kind (a lake, a river), a shape says its kind, never its name.
        if (const std::optional<MapText> &noun = gameMap().items[size_t(i)].noun)
            Picture2[i]->setAccessibleName(
                tr("%1 on the map", "a shape's name for screen readers: what the item is, "
                                    "\"river\"")
                    .arg(noun->shown()));
    }
    // A high-density screen shows the shapes with smooth edges, painted on the map beneath them
    // through their 2x coverage pictures; without those the shapes paint themselves as at 1x.
    if (devicePixelRatioF() > 1.0 && ShapeLayer::coverageInstalled(gameMap()))
        new ShapeLayer(Picture1, gameMap(), Picture2);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &Form1::Timer2_Timer);
    connect(revealTimer, &QTimer::timeout, this, &Form1::endReveal);

    resetGame();
}

void Form1::connectElement(int i)
{
    connect(Picture2[i], &PictureBox::clicked, this, [this, i] { Picture2_Click(i); });
    connect(Picture2[i], &PictureBox::mouseMoved, this, [this, i] { Picture2_MouseMove(i); });
    connect(Picture6[i], &PictureBox::clicked, this, [this, i] { Picture6_Click(i); });
    connect(Picture3[i], &PictureBox::clicked, this, [this, i] { Picture3_Click(i); });
}

void Form1::resetGame()
{
    endReveal();
    resetGameState(m_state, *m_services.random);
    const GameMode *mode = gameMode(m_state.gameType);
    const bool practice = mode != nullptr && mode->practice;
    if (practice)
        beginPracticeSession();
    Picture13->setVisible(!practice); // Practice has no clock
    for (PictureBox *star : Picture6)
        star->setVisible(m_state.optPlayCapitals);
    for (int i = 0; i < itemCount(m_state); ++i) {
        setShapeColor(i, m_state.shadeColors[i]);
        Picture2[i]->clearPicture();
    }
    for (int i = 0; i < itemCount(m_state); ++i) {
        Picture3[i]->loadPictureFile(
            nameButtonPath(gameMap(), ButtonMark::None, i, m_state.optPlayCapitals));
        Picture3[i]->setAccessibleName(itemName(gameMap(), i, m_state.optPlayCapitals));
        Picture3[i]->setAccessibleDescription(QString());
    }
    if (answeredOnMap(m_state.gameType))
        showAskedName();
    if (answeredByName(m_state.gameType)) {
        setShapeColor(m_state.targetIndex, kWhite);
        flashPhase = 1;
    }
    lastAnswer->hide();
    if (choosingNames()) {
        for (PictureBox *button : Picture3)
            button->hide();
        nameChoiceShown.clear();
    } else {
        for (int slot = 0; slot < itemCount(m_state); ++slot) {
            PictureBox *button = Picture3[buttonForSlot(m_state, slot)];
            button->move(buttonSlotPosition(slot, itemCount(m_state)));
            button->show();
        }
    }
    placeKeyboardFocus();
    if (choosingNames() && answeredByName(m_state.gameType))
        showNameChoice();
    if (!practice)
        Timer1->start();
    if (answeredByName(m_state.gameType))
        Timer2->start();
    gameStartTime = m_services.time->seconds();
    m_questionTime = gameStartTime;
}

void Form1::placeKeyboardFocus()
{
    // The keys answer on the controls a click would: the shapes, or the stars when capitals are
    // played, in the map games; the name buttons in Pick Names.
    const bool names = answeredByName(m_state.gameType);
    const bool stars = !names && m_state.optPlayCapitals;
    const bool shapes = !names && !stars;
    for (int i = 0; i < itemCount(m_state); ++i) {
        const std::pair<PictureBox *, bool> controls[] = {
            {Picture2[i], shapes}, {Picture6[i], stars}, {Picture3[i], names}};
        for (const auto &[control, answers] : controls) {
            if (answers)
                makeKeyboardControl(control);
            else
                removeKeyboardControl(control);
        }
    }
    if (names && choosingNames())
        return; // the choice of each question takes the focus (showNameChoice)
    const auto &answering = names ? Picture3 : stars ? Picture6 : Picture2;
    // Tab follows the name buttons' order; the focus starts on the first, which gives nothing
    // away, and stays where the player leaves it from one question to the next.
    for (int slot = 1; slot < itemCount(m_state); ++slot)
        setTabOrder(answering[buttonForSlot(m_state, slot - 1)],
                    answering[buttonForSlot(m_state, slot)]);
    answering[buttonForSlot(m_state, 0)]->setFocus(Qt::OtherFocusReason);
}

void Form1::showNameChoice()
{
    for (int shown : nameChoiceShown)
        Picture3[static_cast<std::size_t>(shown)]->hide();
    nameChoiceShown = nameChoice(gameMap(), m_state.targetIndex, *m_services.random);
    for (std::size_t slot = 0; slot < nameChoiceShown.size(); ++slot) {
        const int item = nameChoiceShown[slot];
        PictureBox *button = Picture3[static_cast<std::size_t>(item)];
        // Plain, whatever an earlier answer marked it: a choice gives nothing away.
        button->loadPictureFile(
            nameButtonPath(gameMap(), ButtonMark::None, item, m_state.optPlayCapitals));
        button->setAccessibleDescription(QString());
        button->move(choiceSlotPosition(static_cast<int>(slot)));
        button->show();
        if (slot > 0)
            setTabOrder(Picture3[static_cast<std::size_t>(nameChoiceShown[slot - 1])], button);
    }
    // The buttons change with every question, so the focus starts again on the first.
    Picture3[static_cast<std::size_t>(nameChoiceShown.front())]->setFocus(Qt::OtherFocusReason);
}

void Form1::judged(const AnswerOutcome &outcome, int answered)
{
    const double now = m_services.time->seconds();
    Q_EMIT answerJudged(outcome.asked, answered, outcome.right, now - m_questionTime);
    m_questionTime = now;
}

void Form1::Picture2_Click(int index)
{
    if (const GameMode *mode = gameMode(m_state.gameType); mode != nullptr && mode->practice) {
        Practice_Click(index);
        return;
    }
    const AnswerOutcome outcome = answerOnMap(m_state, index);
    if (!outcome.counted)
        return;
    showAnswer(outcome);
    judged(outcome, index);
    if (outcome.gameOver) {
        showDone();
        Timer1->stop();
        m_services.pause(kEndOfGamePause);
        hide();
    }
    showAskedName();
}

void Form1::Picture6_Click(int index)
{
    Picture2_Click(index);
}

void Form1::Picture2_MouseMove(int index)
{
    if (isRevealing())
        return;
    const HoverOutcome hover = hoverOver(m_state, index);
    if (hover.restored >= 0) {
        if (hover.clearRestoredPicture)
            Picture2[hover.restored]->clearPicture();
        setShapeColor(hover.restored, m_state.shadeColors[hover.restored]);
    }
    if (hover.highlighted >= 0)
        setShapeColor(hover.highlighted, kWhite);
}

void Form1::Picture3_Click(int index)
{
    if (!answeredByName(m_state.gameType))
        return;
    if (choosingNames() &&
        std::find(nameChoiceShown.begin(), nameChoiceShown.end(), index) == nameChoiceShown.end())
        return; // a button of an earlier choice, no longer offered
    Timer2->stop();
    const AnswerOutcome outcome = answerByName(m_state, index);
    showAnswer(outcome);
    judged(outcome, index);
    if (outcome.gameOver) {
        showDone();
        Timer1->stop();
        Timer2->stop();
        m_services.pause(kEndOfGamePause);
        hide();
    }
    // A fresh interval: the next province shows white for a full 300 ms.
    Timer2->start();
    if (m_state.targetIndex < pastLastTurn(m_state)) {
        setShapeColor(m_state.targetIndex, kWhite);
        if (choosingNames())
            showNameChoice();
    }
    flashPhase = 1;
}

void Form1::Timer1_Timer()
{
    m_state.elapsedSeconds = elapsedSince(gameStartTime, m_services.time->seconds());
    m_state.timeText = clockText(m_state.elapsedSeconds);
    drawClockDigits();
}

void Form1::Timer2_Timer()
{
    const FlashStep step = flashTick(flashPhase, m_state.targetIndex, itemCount(m_state));
    if (step.shape >= 0)
        setShapeColor(step.shape, step.white ? kWhite : m_state.shadeColors[step.shape]);
}

void Form1::showAnswer(const AnswerOutcome &outcome)
{
    if (outcome.raisedShape >= 0)
        Picture2[outcome.raisedShape]->loadPictureFile(
            raisedShapePath(gameMap(), outcome.raisedShape));
    if (outcome.shadedShape >= 0)
        setShapeColor(outcome.shadedShape, m_state.shadeColors[outcome.shadedShape]);
    if (outcome.markedButton >= 0) {
        Picture3[outcome.markedButton]->loadPictureFile(
            nameButtonPath(gameMap(), outcome.mark, outcome.markedButton, m_state.optPlayCapitals));
        // The button's colour, for those who cannot see it.
        Picture3[outcome.markedButton]->setAccessibleDescription(
            outcome.mark == ButtonMark::Right ? tr("right") : tr("wrong"));
    }
    if (choosingNames()) {
        // The marked button itself is not shown: its mark shows as the last answer. An answer
        // that marks nothing (a right one, names not left coloured) clears it.
        lastAnswer->setVisible(outcome.markedButton >= 0);
        if (outcome.markedButton >= 0) {
            const PictureBox *marked = Picture3[outcome.markedButton];
            lastAnswer->setPicture(marked->picture());
            lastAnswer->setAccessibleName(marked->accessibleName());
            lastAnswer->setAccessibleDescription(marked->accessibleDescription());
        }
    }
}

void Form1::showAskedName()
{
    Label3->setText(itemName(gameMap(), m_state.targetIndex, m_state.optPlayCapitals));
    Label3->repaint();
}

void Form1::showDone()
{
    // Repainted at once: the pause that follows blocks the event loop.
    Label3->setText(tr("Done!!"));
    Label3->repaint();
}

void Form1::setShapeColor(int index, ColorRef color)
{
    Picture2[index]->setBackColor(toQColor(color));
}

void Form1::recolourShapes()
{
    for (int i = 0; i < itemCount(m_state); ++i)
        setShapeColor(i, m_state.shadeColors[i]);
}

void Form1::drawClockDigits()
{
    // The digits go into the face's own picture, so a repaint of the face keeps them.
    QImage face = Picture13->picture();
    QPainter painter(&face);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const DigitPlace &place : clockDigitPlaces(m_state.timeText)) {
        if (place.digit >= 0)
            painter.drawImage(QPoint(place.x, kDigitTop), Picture12[place.digit]->picture());
    }
    painter.end();
    Picture13->setPicture(face);
}

void Form1::keyPressEvent(QKeyEvent *event)
{
    Form_KeyDown(event->key(), event->modifiers());
    if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}

void Form1::Form_KeyDown(int key, Qt::KeyboardModifiers shift)
{
    const bool keypad = shift.testFlag(Qt::KeypadModifier);
    if (keypad && (key == Qt::Key_Minus || key == Qt::Key_Plus)) {
        changeBrightness(m_state, key == Qt::Key_Minus ? kDarkerStep : kLighterStep);
        recolourShapes();
        saveBrightness(m_services.settings, m_state.brightness);
    } else if (key == Qt::Key_Escape) {
        m_state.gameAborted = true;
        Timer1->stop();
        endReveal();
        hide();
    } else if (key == Qt::Key_F1) {
        m_state.namesMapShown = !m_state.namesMapShown;
        showNamesMap(m_state.namesMapShown);
    }
}

void Form1::closeEvent(QCloseEvent *event)
{
    Form_QueryUnload();
    Form_Unload();
    event->accept();
}

void Form1::Form_QueryUnload()
{
    m_state.gameAborted = true;
    Timer1->stop();
    endReveal();
    hide();
}

void Form1::Form_Unload()
{
    m_state.gameAborted = true;
    // The window is gone: neither timer ticks on its controls any more.
    Timer1->stop();
    Timer2->stop();
    for (int i = 0; i < itemCount(m_state); ++i) {
        Picture2[i]->clearPicture();
        Picture6[i]->clearPicture();
        Picture3[i]->clearPicture();
    }
    for (int i = 1; i < itemCount(m_state); ++i) {
        delete Picture2[i];
        delete Picture3[i];
        delete Picture6[i];
        Picture2[i] = Picture3[i] = Picture6[i] = nullptr;
    }
    m_unloaded = true;
}
