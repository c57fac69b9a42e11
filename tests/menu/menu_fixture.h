#pragma once

#include "game/game_state.h"
#include "platform/program_folder.h"
#include "platform/random_source.h"
#include "platform/services.h"
#include "platform/time_source.h"
#include "scores/file_score_store.h"
#include "support/temp_folder.h"
#include "support/test_maps.h"

#include <gtest/gtest.h>

// A program folder with an empty high-score file, a settings store of its own, and the
// services a menu hands to its windows: the system's chance, a clock the test sets, no pause.
class MenuFixture : public ::testing::Test
{
protected:
    MenuFixture()
        : scoresPath(programDir.file(QString::fromLatin1(kScoreFileName))),
          services{SettingsStore(settingsDir.path()), &random, &time, [](int) {
                   }}
    {
        setProgramFolder(programDir.path());
        createScoreDatabase(scoresPath);
    }
    ~MenuFixture() override { setProgramFolder(QString()); }

    QObject watches; // ends the watches for modal windows with the test
    TempFolder programDir;
    TempFolder settingsDir;
    QString scoresPath;
    SystemRandom random;
    ManualTime time;
    Services services;
    GameState state = canadaState();
};
