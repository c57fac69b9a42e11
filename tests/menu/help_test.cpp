/*
 * Checks the English help window as the menu's Form4 builds it. The first test reads its title,
 * size, label texts, frame captions and fonts by object name. The second test sets the scoring
 * label to several pixel sizes and asks it where its lines start. The three scoring sentences are
 * defined once at the top, so both tests can find them inside the label's text.
 */
#include "menu/blank_run_label.h"
#include "menu/caption_frame.h"
#include "menu/form4.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
const QString kTimeBonus = QStringLiteral(
    "TIME-BONUS - You get 10 points for every second you finish the game in under 60 seconds.");
const QString kDemerit =
    QStringLiteral("DEMERIT-POINTS - You lose 100 points for every Province you get wrong.");
const QString kMegaBonus =
    QStringLiteral("MEGA-BONUS - You get 500 points if you get all the Provinces right.");

QLabel *label(const Form4 &help, int index)
{
    return help.findChild<QLabel *>(QStringLiteral("Label1_%1").arg(index));
}
} // namespace

TEST(Help, TextsCaptionsAndFontsAsDesigned)
{
    Form4 help;
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Maplore Help"));
    EXPECT_EQ(help.size(), QSize(593, 570));
    // The help has no Label1_1; the texts are numbered 0 and 2 to 7.
    EXPECT_EQ(label(help, 1), nullptr);

    EXPECT_EQ(label(help, 0)->text(), QStringLiteral("Maplore is a fun way to memorize the "
                                                     "locations of all the Provinces of Canada."));
    EXPECT_TRUE(label(help, 2)->text().startsWith(QStringLiteral("PICK PROVINCES: The game "
                                                                 "displays a name of a Province")));
    EXPECT_TRUE(label(help, 3)->text().endsWith(QStringLiteral("If you get it wrong, it turns "
                                                               "red.")));
    EXPECT_TRUE(label(help, 4)->text().endsWith(
        QStringLiteral("There is no MEGA-BONUS in this game...just points for best times.")));
    // The label joins the three sentences with runs of 108 and 15 spaces; the line breaks come
    // from the label's own wrapping, not from newlines.
    EXPECT_EQ(label(help, 5)->text(),
              kTimeBonus + QString(108, u' ') + kDemerit + QString(15, u' ') + kMegaBonus);
    EXPECT_EQ(label(help, 6)->text(), QStringLiteral("Press F1 to display the names of the "
                                                     "Provinces. Press F1 again to return to the "
                                                     "game. "));
    EXPECT_TRUE(label(help, 7)->text().endsWith(QStringLiteral(
        "Press '-' or '+' to decrease or increase color brightness of the Provinces.")));

    const QStringList captions{"GAMES:", "SCORING POINTS:", "HELP:", "OPTIONS:"};
    for (int f = 0; f < 4; ++f) {
        auto *frame = help.findChild<CaptionFrame *>(QStringLiteral("Frame%1").arg(f + 1));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->caption(), captions[f]);
    }
    // The texts sit in their frames.
    EXPECT_EQ(label(help, 5)->parentWidget()->objectName(), QStringLiteral("Frame2"));
    EXPECT_EQ(label(help, 7)->parentWidget()->objectName(), QStringLiteral("Frame4"));

    // The same index list, without 1, as the labels that exist.
    for (int i : {0, 2, 3, 4, 5, 6, 7})
        EXPECT_EQ(QFontInfo(label(help, i)->font()).family(), QStringLiteral("Liberation Sans"))
            << i;
}

// Each scoring sentence starts a line of its own, in the window's font and in fonts that make
// the second sentence and its short blank run narrow enough to share a line with the third.
TEST(Help, EachScoringSentenceStartsALine)
{
    Form4 help;
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    auto *scoring = help.findChild<BlankRunLabel *>(QStringLiteral("Label1_5"));
    ASSERT_NE(scoring, nullptr);
    const QString text = scoring->text();
    // Offsets of the second and third sentences, which must each start a line at every size.
    const int demeritStart = text.indexOf(kDemerit);
    const int megaStart = text.indexOf(kMegaBonus);

    // The smallest sizes are where the second sentence and its short blank run could fit on the
    // same line as the third.
    for (int pixels : {13, 9, 7, 16}) {
        SCOPED_TRACE(pixels);
        QFont font = scoring->font();
        font.setPixelSize(pixels);
        scoring->setFont(font);
        const QList<int> starts = scoring->lineStarts();
        EXPECT_EQ(starts.front(), 0);
        EXPECT_TRUE(starts.contains(demeritStart));
        EXPECT_TRUE(starts.contains(megaStart));
        EXPECT_LE(scoring->widestLine(), scoring->width());
        // No line starts inside a blank run.
        for (int start : starts)
            EXPECT_NE(text[start], u' ') << start;
    }
}
