#pragma once

#include <QString>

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
