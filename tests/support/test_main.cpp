// The main of every test program: a QApplication on Qt's offscreen platform, the project's font
// substitutions, the English texts with their plural forms, and settings and data folders of its
// own so no test touches the user's files.
#include "platform/fonts.h"
#include "platform/language.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    // Nor the user's own data (the per-user high-score file, the progress file).
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    QApplication app(argc, argv);
    installFontSubstitutions();
    // English as the program starts it: with its plural forms.
    setProgramLanguage(Language::English);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
