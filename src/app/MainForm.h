#pragma once

#include "app/FrameSkin.h"
#include "ui/WebPanel.h"
#include "app/WindowGeometry.h"
#include "ui/PictureBox.h"
#include "ui/TableControls.h"

#include <memory>

// The one borderless main window: its own surface carries the frame (painted
// into the margin around the table) and the frame controls; the table Pic1 is
// a child over it. The window holds layout and painting; start-up, shut-down
// and the handlers live with their owners.
class MainForm final : public PictureBox {
    Q_OBJECT
public:
    // The title by which the system knows the window; it is not drawn.
    static constexpr const char* kCaption = "qoravu";

    // The web panels start without a view, so the window can exist before
    // start-up decides whether this process runs at all.
    explicit MainForm(const DesignArtSource& art);
    ~MainForm() override;

    TableControls c;
    FrameControls frame;
    PictureBox& Pic1() { return *m_pic1; }

    // The advert and shuffle panels WebBrowser1 and WebBrowser2 over views
    // from `webViews` (none without it).
    void createWebPanels(const WebViewFactory& webViews);

    // Window and table placed as the screen fit says.
    void applyGeometry(const WindowGeometry& g);
    // The table picture, decoded at the window's first paint.
    void setTablePicture(LazyPicture::Source picture, QSizeF area);
    bool frameShown() const { return m_frameShown; }
    void showFrameControls(bool shown);

signals:
    void Form_Resize();
    void Form_Unload();
    // Every key of the window arrives here, and only here.
    void Form_KeyDown(int keyCode, Qt::KeyboardModifiers shift);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    PictureBox* m_pic1;
    std::unique_ptr<WebPanel> m_web1;
    std::unique_ptr<WebPanel> m_web2;
    bool m_frameShown = false;
};
