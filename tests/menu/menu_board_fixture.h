#pragma once

#include "game/board_fixture.h"
#include "menu/form3.h"
#include "platform/picture_box.h"
#include "progress/progress_store.h"
#include "scores/file_score_store.h"

#include <QTest>
#include <memory>

// The menu on the board's stand-in assets, with a progress file and an empty high-score file in
// the program folder: for playing whole chains through the real windows.
class MenuOnBoard : public BoardTest
{
protected:
    MenuOnBoard()
        : progressPath(m_programFolder.file(QStringLiteral("data/progress.sqlite"))),
          store(progressPath)
    {
        createScoreDatabase(m_programFolder.file(QString::fromLatin1(kScoreFileName)));
    }
    ~MenuOnBoard() override { menu.reset(); }

    void openMenu()
    {
        menu = std::make_unique<Form3>(state, services, &store);
        menu->setProgramEnd([] { ADD_FAILURE() << "the program ended"; });
        menu->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
    }

    static void clickBox(PictureBox *box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
    }

    QObject watches; // ends the watches for modal windows with the test
    QString progressPath;
    ProgressStore store;
    std::unique_ptr<Form3> menu;
};
