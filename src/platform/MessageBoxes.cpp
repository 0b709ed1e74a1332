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
    default:
        return BoxAnswer::Ok;
    }
}

BoxAnswer ScriptedMessageBoxes::show(const QString& title, const QString& text, BoxButtons buttons)
{
    m_shown.push_back({title, text, buttons});
    if (!m_answers.empty()) {
        BoxAnswer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    return buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
}
