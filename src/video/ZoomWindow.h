#pragma once

#include "common/PictureResources.h"
#include "common/PictureTarget.h"

#include <QRectF>
#include <QWidget>

#include <array>
#include <functional>

class VideoView;

// A zoom window: one player's video in a small borderless window above the
// table, dragged by its art, closed or switched among three sizes by its
// three buttons. Geometry is kept in twips (15 to a pixel) as design values
// times the layout scale. The size step is the window's own state, so the
// buttons work at either scale whatever width the platform reports.
class ZoomWindow final : public QWidget, public PictureTarget {
public:
    enum class Step { Small, Normal, Large };
    static constexpr double kTwipsPerPixel = 15.0;

    struct Env {
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        PictureSource* pictures = nullptr;
        // The main window's left, top, width and height in twips.
        std::function<QRectF()> mainWindow;
        // After a change of size: the window number, for the delayed redraw.
        std::function<void(int number)> resized;
    };

    // `number` 0 is the own window, 1..3 the positions. Runs the load.
    ZoomWindow(int number, Env env);

    int number() const { return m_number; }
    Step step() const { return m_step; }
    int artNumber() const { return m_art; }
    VideoView* vshow() const { return m_view; }
    QRectF twips() const { return m_rect; }
    QRectF viewTwips() const { return m_viewRect; }
    QRectF buttonTwips(int i) const { return m_buttons.at(static_cast<size_t>(i)); }
    void setTwips(const QRectF& r);
    void moveTwips(double left, double top);

    // 0 close, 1 enlarge, 2 shrink.
    void ImgCmd_Click(int Index);

    void setPicture(const QPixmap& picture, int resourceNumber) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    double sx(double v) const;
    double sy(double v) const;
    void loadArt(int index);
    void goTo(Step to);
    void placeChildren();

    int m_number;
    Env m_env;
    Step m_step = Step::Normal;
    int m_artOffset = 0;
    int m_art = 0;
    QPixmap m_artPicture;
    QRectF m_rect;
    QRectF m_viewRect;
    std::array<QRectF, 3> m_buttons {};
    std::array<QWidget*, 3> m_buttonWidgets {};
    VideoView* m_view = nullptr;
};
