#pragma once

#include <QPointer>
#include <QString>

#include <array>
#include <optional>

class QLabel;
class QWidget;

// The portraits of the players the plug-in takes: the table hides its own
// portrait of every player it hands to the plug-in, so the plug-in draws that
// player in the same place, from the client's own portrait pictures, except
// where the table says that a video is shown there. The pictures lie over the
// table and let the mouse through to the table's portraits below them.
class SeatPortraits {
public:
    SeatPortraits() = default;
    SeatPortraits(const SeatPortraits&) = delete;
    SeatPortraits& operator=(const SeatPortraits&) = delete;
    ~SeatPortraits();

    // The table inside the host's main window, at the layout's scale
    // (1 full size); every player is forgotten.
    void attach(QWidget* mainWindow, double scale);
    // Screen position 0 (own) to 3 taken, with the player's portrait code
    // ("m1".."m10", "w1".."w10").
    void take(int position, const QString& face);
    void forget(int position);
    void forgetAll();
    // False while the position shows a video in place of its portrait.
    void setPortraitShown(int position, bool shown);

private:
    void update(int position);

    QPointer<QWidget> m_table;
    double m_scale = 1.0;
    // The portrait code of each position taken.
    std::array<std::optional<QString>, 4> m_faces {};
    std::array<bool, 4> m_portraitShown {true, true, true, true};
    std::array<QPointer<QLabel>, 4> m_views {};
};

// The number of the client's portrait picture (":/art/N.png") for a portrait
// code; a code the table does not know shows the first portrait of its sex,
// as the table does.
int PortraitPicture(const QString& face);
