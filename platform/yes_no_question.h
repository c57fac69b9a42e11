#pragma once

#include <QString>
#include <functional>

class QWidget;

// The program's title, the caption of its questions.
inline const char kProgramTitle[] = "Maplore";

// Asks a question that only Yes or No answers; true for Yes. The windows take one of these so
// that tests can answer in place of the player.
using YesNoAsker = std::function<bool(QWidget *owner, const QString &question)>;

// The standard message box: the question, buttons Yes and No, no icon, the program's title.
bool askYesNo(QWidget *owner, const QString &question);

// A message the player acknowledges with Ok: the program's title, an information icon.
void tellPlayer(QWidget *owner, const QString &message);
