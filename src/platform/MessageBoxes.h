#pragma once

#include <QString>

#include <deque>
#include <vector>

enum class BoxButtons { Ok, OkCancel, YesNo };
enum class BoxAnswer { Ok, Cancel, Yes, No };

// Every message box of the client goes through this seam, so tests can answer
// them without a modal loop.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual BoxAnswer show(const QString& title, const QString& text, BoxButtons buttons = BoxButtons::Ok) = 0;
};

// Modal QMessageBox, text shown as plain text.
class QtMessageBoxes final : public MessageBoxes {
public:
    BoxAnswer show(const QString& title, const QString& text, BoxButtons buttons) override;
};

// Records every box and answers from a queue; an empty queue answers Ok or Yes.
class ScriptedMessageBoxes final : public MessageBoxes {
public:
    struct Shown {
        QString title;
        QString text;
        BoxButtons buttons;
    };

    BoxAnswer show(const QString& title, const QString& text, BoxButtons buttons) override;
    void answerNext(BoxAnswer answer) { m_answers.push_back(answer); }
    const std::vector<Shown>& shown() const { return m_shown; }

private:
    std::deque<BoxAnswer> m_answers;
    std::vector<Shown> m_shown;
};
