/*
 * Asks a yes-or-no question in a modal box titled with the program's name; only the Yes button
 * answers true.
 */
#include "scores/yes_no_question.h"

#include <QMessageBox>

bool askYesNo(QWidget *owner, const QString &question)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kProgramTitle), question,
                    QMessageBox::Yes | QMessageBox::No, owner);
    box.setObjectName(QStringLiteral("YesNoQuestion"));
    return box.exec() == QMessageBox::Yes;
}
