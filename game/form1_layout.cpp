// The board's design: the window, its element-0 controls, their places, looks and stacking.
#include "game/board_files.h"
#include "game/form1.h"
#include "game/map_colors.h"

#include "platform/accessible_control.h"
#include "platform/picture_box.h"
#include "platform/picture_file.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace
{
constexpr QSize kClientSize(625, 549);
constexpr QRect kMapRect(2, 1, 623, 472);
constexpr QRect kStripRect(2, 445, 253, 28);
constexpr QRect kLabelRect(2, 5, 243, 21);
constexpr QRect kNamesMapRect(3, 2, 622, 477);
constexpr QRect kClockFaceRect(448, 1, 169, 46);
constexpr QSize kShapeSize(430, 330);
constexpr QSize kStarSize(10, 9);
constexpr QSize kDigitSize(24, 35);
constexpr int kClockInterval = 250;
constexpr int kFlashInterval = 300;

// A built-in picture at the pixel ratio of the window the box will show in.
QImage designPicture(const QWidget *window, const QString &name)
{
    return loadBuiltInPicture(name, window->devicePixelRatioF());
}

PictureBox *pictureBox(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *box = new PictureBox(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    return box;
}
} // namespace

QString elementName(const char *array, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(index);
}

void Form1::buildDesign()
{
    setObjectName(QStringLiteral("Form1"));
    // Another map's board names it; the game's own map keeps its caption.
    setWindowTitle(gameMap().texts
                       ? tr("Maplore: %1    Press F1 for help").arg(gameMap().title.shown())
                       : tr("Maplore:    Press F1 for help"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowIcon(builtInIcon(QStringLiteral("icon.png")));
    resize(kClientSize);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(back);
    setAutoFillBackground(true);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Created bottom first, so each later sibling lies above: map, buttons, names map, strip.
    Picture1 = pictureBox(this, QStringLiteral("Picture1"), kMapRect);
    Picture1->setPicture(loadPicture(mapPicturePath(gameMap()), devicePixelRatioF()));
    Picture1->setBackColor(toQColor(kMapWater));
    describeControl(Picture1, QAccessible::Graphic, tr("map"));

    Picture3[0] = pictureBox(
        this, elementName("Picture3", 0),
        QRect(buttonSlotPosition(0, itemCount(m_state)), QSize(kButtonWidth, kButtonHeight)));
    // Named by the game as it loads their pictures: each shows its province's or capital's name.
    describeControl(Picture3[0], QAccessible::Button, QString());

    // The last answer's mark on a map with a choice of names: a picture, not a button.
    lastAnswer = pictureBox(this, QStringLiteral("lastAnswer"),
                            QRect(lastAnswerPosition(), QSize(kButtonWidth, kButtonHeight)));
    describeControl(lastAnswer, QAccessible::StaticText, QString());
    lastAnswer->hide();

    // Its design place lies off the map; the set-up moves it over the map. Its picture is read
    // when F1 first shows it: most games never show it, and decoding it was a third of set-up.
    Picture4 = pictureBox(this, QStringLiteral("Picture4"), kNamesMapRect.translated(0, 600));
    describeControl(Picture4, QAccessible::Graphic,
                    wordOr(&gameMap(), MapWord::MapWithNames, tr("map with province names")));
    Picture4->hide();

    Picture5 = pictureBox(this, QStringLiteral("Picture5"), kStripRect);
    Picture5->setBackColor(QColor(80, 60, 80));
    Picture5->setPicture(designPicture(this, QStringLiteral("strip.gif")));
    describeControl(Picture5, QAccessible::Grouping, tr("name to find"));

    Label3 = new QLabel(gameMap().items.front().name.shown(), Picture5);
    Label3->setTextFormat(Qt::PlainText);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(kLabelRect);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
    QPalette white = Label3->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Label3->setPalette(white);
    Label3->setAutoFillBackground(false);

    // The map's children, bottom first: digits, clock face, shapes, stars.
    for (int d = 0; d < 10; ++d) {
        Picture12[d] = pictureBox(Picture1, elementName("Picture12", d), QRect({0, 0}, kDigitSize));
        Picture12[d]->setPicture(designPicture(this, QStringLiteral("digit%1.gif").arg(d)));
        Picture12[d]->hide();
    }
    Picture13 = pictureBox(Picture1, QStringLiteral("Picture13"), kClockFaceRect);
    Picture13->setBackColor(Qt::black);
    describeControl(Picture13, QAccessible::Graphic, tr("clock"));
    // The digits are drawn into the face's own picture, so it must be one a painter can draw on.
    const QImage face = designPicture(this, QStringLiteral("clockface.gif"));
    Picture13->setPicture(face.convertToFormat(QImage::Format_RGB32));

    Picture2[0] = pictureBox(Picture1, elementName("Picture2", 0), QRect({0, 0}, kShapeSize));
    Picture6[0] = pictureBox(Picture1, elementName("Picture6", 0), QRect({0, 0}, kStarSize));
    // Neutral names: a screen reader must not say which province or capital is which.
    describeControl(Picture2[0], QAccessible::Button,
                    wordOr(&gameMap(), MapWord::ItemOnMap, tr("province on the map")));
    describeControl(Picture6[0], QAccessible::Button, tr("capital city"));
    Picture6[0]->setBackColor(Qt::black);
    Picture6[0]->setPicture(designPicture(this, QStringLiteral("star.gif")));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kClockInterval);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(kFlashInterval);
    Timer2->start();

    buildRevealDesign();
}

void Form1::showNamesMap(bool shown)
{
    if (shown && Picture4->picture().isNull())
        Picture4->setPicture(loadPicture(namesMapPath(gameMap()), devicePixelRatioF()));
    Picture4->setVisible(shown);
}

PictureBox *Form1::copyOfElement(const PictureBox *element, QWidget *parent, const QString &name)
{
    auto *copy = new PictureBox(parent);
    copy->setObjectName(name);
    copy->setGeometry(element->geometry());
    copy->setBackColor(element->backColor());
    copy->setPicture(element->picture());
    copy->setBorder(element->border());
    describeAsOriginal(copy, element);
    copy->hide();
    return copy;
}
