#pragma once

#include "platform/MessageBoxes.h"

#include <QString>

#include <deque>
#include <vector>

// Records every box and answers from a queue; an empty queue answers Ok or Yes.
// Header only: the fuzz target and the benchmarks take it without the test main.
class ScriptedMessageBoxes final : public MessageBoxes {
public:
    struct Shown {
        QString title;
        QString text;
        BoxButtons buttons;
    };

    BoxAnswer show(const QString& title, const QString& text, BoxButtons buttons) override
    {
        m_shown.push_back({title, text, buttons});
        if (!m_answers.empty()) {
            BoxAnswer a = m_answers.front();
            m_answers.pop_front();
            return a;
        }
        return buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
    }
    void answerNext(BoxAnswer answer) { m_answers.push_back(answer); }
    const std::vector<Shown>& shown() const { return m_shown; }

private:
    std::deque<BoxAnswer> m_answers;
    std::vector<Shown> m_shown;
};
