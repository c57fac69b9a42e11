/*
 * Shows the progress store's pending message, if any, as a plain-text warning box with only Ok,
 * blocking until it is closed; takeMessage clears it, so it shows once.
 */
#include "progress/progress_message.h"

#include "platform/yes_no_question.h"
#include "progress/progress_store.h"

#include <QMessageBox>

void showProgressMessage(QWidget *owner, ProgressStore *store)
{
    if (store == nullptr)
        return;
    const QString message = store->takeMessage();
    if (message.isEmpty())
        return;
    QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kProgramTitle), message,
                    QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("ProgressMessage"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
