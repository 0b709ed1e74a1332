/*
 * Shows a modal box with the text as plain text, so markup in it shows literally, and maps the
 * pressed standard button back to a BoxAnswer.
 */
#include "platform/MessageBoxes.h"

#include <QMessageBox>

BoxAnswer QtMessageBoxes::show(const QString& title, const QString& text, BoxButtons buttons)
{
    QMessageBox box;
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (buttons) {
    case BoxButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case BoxButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case BoxButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return BoxAnswer::Cancel;
    case QMessageBox::Yes:
        return BoxAnswer::Yes;
    case QMessageBox::No:
        return BoxAnswer::No;
    // Ok, and any result not listed above, come back as Ok.
    default:
        return BoxAnswer::Ok;
    }
}
