#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

// The secondary windows by name (the card, the settings dialog, the boards);
// a name nobody holds is ignored.
class NamedWindows {
public:
    virtual ~NamedWindows() = default;
    virtual void Unload(const QString& name) = 0;
    virtual void Hide(const QString& name) = 0;
    virtual bool IsVisible(const QString& name) const = 0;
    // The window's size in pixels.
    virtual QSize SizeOf(const QString& name) const = 0;
    // Shown and made topmost with its top-left corner at a screen point.
    virtual void ShowTopmostAt(const QString& name, QPoint topLeft) = 0;
};
