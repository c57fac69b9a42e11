#include "platform/yes_no_question.h"

#include <QMessageBox>

bool askYesNo(QWidget *owner, const QString &question)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kProgramTitle), question,
                    QMessageBox::Yes | QMessageBox::No, owner);
    box.setObjectName(QStringLiteral("YesNoQuestion"));
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

void tellPlayer(QWidget *owner, const QString &message)
{
    QMessageBox box(QMessageBox::Information, QString::fromLatin1(kProgramTitle), message,
                    QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("PlayerNotice"));
    // A server's fault text is the server's word: shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
