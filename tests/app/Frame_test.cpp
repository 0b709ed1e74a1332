/*
 * Checks the client's window frame and its advert web panels. The first tests cover where the
 * close button, the minimise button and the drag bar sit on a 1280 x 1024 screen, and how the skin
 * sheet is laid around the window's edges. Picture swaps on hover, press and release are driven
 * straight through FrameButtons. OwnClient's real window then routes synthetic mouse events by
 * position to the exit dialog, the named windows and minimising. The WebPanel tests use a
 * recording FakeWebView: they check which addresses get through, and that AdvertPanels places the
 * advert over Bird until a navigation error.
 */
#include "ClientFixture.h"

#include "app/AdvertPanels.h"
#include "app/FrameEvents.h"
#include "app/TableAssembly.h"
#include "ui/WebPanel.h"
#include "ui/DesignArtNames.h"
#include "ui/TableDialogs.h"
#include "support/TableAssemblyProbe.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Builds one synthetic mouse event at a point local to w and delivers it with sendEvent, so w's
// handler has already run when this returns. A move carries no button at all, as a real move does
// with nothing held.
void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at)
{
    // Only a press reports the button as held; after a release it is no longer down.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : button,
        held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A press and then a release at the same local point, with no move in between.
void click(QWidget* w, Qt::MouseButton button, QPoint at)
{
    mouse(w, QEvent::MouseButtonPress, button, at);
    mouse(w, QEvent::MouseButtonRelease, button, at);
}

// Converts at 15 twips per pixel. So the close button's 15290 twips in the checks below is a left
// edge of about 1019.33 pixels.
double twips(double pixels)
{
    return pixels * 15;
}

// Two items show the same picture when their cache keys match. This lets the tests tell which
// numbered state picture is current without comparing pixels.
qint64 pictureOf(const TableItem* item)
{
    return item->picture().cacheKey();
}

TEST(Frame, ButtonsAndDragBarOnALargeScreen)
{
    ClientFixture f({1280, 1024});
    ASSERT_TRUE(f.start());
    const FrameControls& fr = f.form().frame;
    // The minimise button sits 270 twips left of the close button. The drag bar runs from 290
    // twips to exactly the minimise button's left edge, so the two never overlap.
    EXPECT_NEAR(twips(fr.ImgClose[0]->Left()), 15290, 1e-6);
    EXPECT_NEAR(twips(fr.ImgMin[0]->Left()), 15020, 1e-6);
    EXPECT_NEAR(twips(fr.ImgClose[0]->Top()), 25, 1e-6);
    EXPECT_NEAR(twips(fr.ImgMin[0]->Top()), 25, 1e-6);
    EXPECT_NEAR(twips(fr.LbMove->Left()), 290, 1e-6);
    EXPECT_NEAR(twips(fr.LbMove->Left() + fr.LbMove->Width()), 15020, 1e-6);
    EXPECT_NEAR(twips(fr.LbMove->Height()), 290, 1e-6);
    EXPECT_EQ(fr.lcaption->caption(), QString::fromUtf8("墨禾麻将"));
    EXPECT_EQ(fr.lcaption->foreColor(), QColor(Qt::white));
    // At rest the shown picture (index 0) is the one kept at index 1; the hover test below shows
    // this is the normal state.
    EXPECT_EQ(pictureOf(fr.ImgClose[0]), pictureOf(fr.ImgClose[1]));

    // The sheet's pieces run along the four edges of the 1040 x 796 window:
    // the corners as they are, the edges stretched.
    const QImage shown = f.form().grab().toImage();
    // The sheet's corner pixels are at columns 0 and 45 and rows 0 and 219, so the corners below
    // are checked one to one.
    const QImage sheet = f.client.pictures.design(QLatin1String(designart::kFrameSkin.name)).toImage();
    ASSERT_EQ(shown.size(), QSize(1040, 796));
    ASSERT_FALSE(sheet.isNull());
    EXPECT_EQ(shown.pixel(0, 0), sheet.pixel(0, 0));
    EXPECT_EQ(shown.pixel(1039, 0), sheet.pixel(45, 0));
    EXPECT_EQ(shown.pixel(0, 795), sheet.pixel(0, 219));
    EXPECT_EQ(shown.pixel(1039, 795), sheet.pixel(45, 219));
    // Stretching an edge may take any sheet column near the corner. The helper therefore accepts a
    // shown pixel that matches any of the eight columns from x0 in the given sheet row.
    const auto fromColumns = [&sheet](QRgb pixel, int x0, int y) {
        for (int x = x0; x < x0 + 8; ++x)
            if (sheet.pixel(x, y) == pixel)
                return true;
        return false;
    };
    EXPECT_TRUE(fromColumns(shown.pixel(520, 10), 8, 10));
    // Row 791 is four rows above the window's bottom row, 795, so it is matched against sheet row
    // 215, four above the sheet's last row, 219.
    EXPECT_TRUE(fromColumns(shown.pixel(520, 791), 8, 215));
}

TEST(Frame, HoverPressAndReleasePictures)
{
    ClientFixture f;
    ASSERT_TRUE(f.start());
    FrameControls& fr = f.form().frame;
    FrameButtons& b = f.client.frameEvents()->buttons();
    AppState& app = f.client.app;

    b.buttonMouseMove(*fr.ImgClose[0]);
    // Hover puts the close button's index 2 picture in place and clears the frame's all-normal
    // flag.
    EXPECT_EQ(pictureOf(fr.ImgClose[0]), pictureOf(fr.ImgClose[2]));
    EXPECT_FALSE(app.g_bFrameButtonsNormal);

    // Straight onto the other button without touching the frame.
    b.buttonMouseMove(*fr.ImgMin[0]);
    // Moving from one button to the other resets neither: close keeps its hover picture while
    // minimise still shows normal. Only a move over the frame surface, further down, resets both.
    EXPECT_EQ(pictureOf(fr.ImgClose[0]), pictureOf(fr.ImgClose[2]));
    EXPECT_EQ(pictureOf(fr.ImgMin[0]), pictureOf(fr.ImgMin[1]));

    b.buttonMouseDown(*fr.ImgMin[0]);
    EXPECT_EQ(pictureOf(fr.ImgMin[0]), pictureOf(fr.ImgMin[3]));
    // Release returns the button to its hover picture, index 2, not to normal, since the pointer
    // is still over it.
    b.buttonMouseUp(*fr.ImgMin[0]);
    EXPECT_EQ(pictureOf(fr.ImgMin[0]), pictureOf(fr.ImgMin[2]));

    b.surfaceMouseMove();
    EXPECT_EQ(pictureOf(fr.ImgClose[0]), pictureOf(fr.ImgClose[1]));
    EXPECT_EQ(pictureOf(fr.ImgMin[0]), pictureOf(fr.ImgMin[1]));
    EXPECT_TRUE(app.g_bFrameButtonsNormal);
}

// The frame as the program wires it: the close button is the bar's exit
// command, the minimise button its boss key.
TEST(Frame, MouseOnTheRealWindow)
{
    OwnClient o;
    ASSERT_TRUE(o.started);
    MainForm& form = *o.client.mainForm();
    const FrameControls& fr = form.frame;
    const TableDialogs& dialogs = TableAssemblyProbe(*o.client.assembly()).dialogs();

    // The button's centre in form coordinates. Events go to the form itself, whose hit test
    // decides which control was hit.
    const QPoint close = fr.ImgClose[0]->rect().center().toPoint();
    mouse(&form, QEvent::MouseMove, Qt::NoButton, close);
    EXPECT_FALSE(o.client.app.g_bFrameButtonsNormal);
    mouse(&form.Pic1(), QEvent::MouseMove, Qt::NoButton, QPoint(500, 300));
    EXPECT_TRUE(o.client.app.g_bFrameButtonsNormal);

    // The first click on close opens the exit dialog and a second click closes it again, without
    // ending the program.
    click(&form, Qt::LeftButton, close);
    EXPECT_TRUE(dialogs.exitDialogVisible());
    click(&form, Qt::LeftButton, close);
    EXPECT_FALSE(dialogs.exitDialogVisible());

    // Dragging the window hides the chat's history and phrase windows and
    // the settings dialog; the right button does not drag.
    NamedWindows& windows = o.client.windows();
    const QStringList hidden {"Talk", "huifu", "VosSet"};
    for (const QString& name : hidden) {
        windows.ShowTopmostAt(name, QPoint(10, 10));
        ASSERT_TRUE(windows.IsVisible(name)) << name.toStdString();
    }
    const QPoint dragBar = fr.LbMove->rect().center().toPoint();
    // A right-button click on the drag bar must leave all three windows showing.
    click(&form, Qt::RightButton, dragBar);
    for (const QString& name : hidden)
        EXPECT_TRUE(windows.IsVisible(name)) << name.toStdString();
    click(&form, Qt::LeftButton, dragBar);
    for (const QString& name : hidden)
        EXPECT_FALSE(windows.IsVisible(name)) << name.toStdString();

    EXPECT_FALSE(o.hallMinimised());
    // Minimising is checked on both sides: the form itself and the hall's view of it.
    click(&form, Qt::LeftButton, fr.ImgMin[0]->rect().center().toPoint());
    EXPECT_TRUE(form.isMinimized());
    EXPECT_TRUE(o.hallMinimised());
    EXPECT_FALSE(o.t.exit.ended);
}

// A web view that records navigations; the test raises its events.
class FakeWebView final : public WebView {
public:
    // The child widget is owned by its Qt parent, which deletes it. The fake keeps only a plain
    // pointer to it.
    explicit FakeWebView(QWidget* parent) : m_widget(new QWidget(parent)) {}
    QWidget* widget() override { return m_widget; }
    void navigate(const QUrl& url) override { navigated << url.toString(); }
    QStringList navigated;

private:
    QWidget* m_widget;
};

TEST(WebPanels, OffWithoutAnEngine)
{
    ClientFixture f;
    ASSERT_TRUE(f.start());
    WebPanel& panel = *f.c().WebBrowser1;
    // Without a webViews factory the panel has no view. It refuses every address, and a
    // completed-page event leaves it hidden.
    EXPECT_FALSE(panel.available());
    EXPECT_FALSE(panel.Navigate("http://example.test/ad"));
    f.client.advertPanels()->WebBrowser1_DocumentComplete();
    EXPECT_FALSE(panel.isVisible());
}

TEST(WebPanels, OnlyWebAddressesAreNavigated)
{
    // parent is declared first so it is destroyed last, after the panel and the view whose widget
    // it owns.
    QWidget parent;
    auto view = std::make_unique<FakeWebView>(&parent);
    // The raw pointer is taken before the view moves into the panel, so the test can still read
    // what it recorded.
    FakeWebView* fake = view.get();
    WebPanel panel(std::move(view));
    // Only http and https addresses pass, and the scheme is matched without regard to case. The
    // file, javascript, ftp and empty addresses never reach navigate, so the fake records exactly
    // two.
    EXPECT_TRUE(panel.Navigate("http://ads.example.test/a"));
    EXPECT_TRUE(panel.Navigate("HTTPS://ads.example.test/b.gamead"));
    EXPECT_FALSE(panel.Navigate("file:///etc/passwd"));
    EXPECT_FALSE(panel.Navigate("javascript:alert(1)"));
    EXPECT_FALSE(panel.Navigate("ftp://ads.example.test/"));
    EXPECT_FALSE(panel.Navigate(""));
    EXPECT_EQ(fake->navigated.size(), 2);
}

TEST(WebPanels, CompletedPagesShowTheAdvertUntilTheFirstError)
{
    ClientFixture f({800, 600});
    // Form_Load is called directly, instead of start(), so the inputs can carry the fake view
    // factory.
    StartupInputs in;
    in.commandLine = f.line();
    in.screen = {800, 600};
    in.lockFolder = f.lockDir.path();
    in.webViews = [](QWidget* parent) { return std::make_unique<FakeWebView>(parent); };
    ASSERT_TRUE(f.client.Form_Load(std::move(in)));
    TableControls& c = f.c();
    AdvertPanels& ads = *f.client.advertPanels();

    // A second completion must leave the same placement: two units inside Bird's top-left corner,
    // at the fixed size checked below.
    for (int frame = 0; frame < 2; ++frame) {
        ads.WebBrowser1_DocumentComplete();
        EXPECT_TRUE(c.WebBrowser1->isVisible());
        EXPECT_DOUBLE_EQ(c.WebBrowser1->control().Left(), c.Bird->Left() + 2);
        EXPECT_DOUBLE_EQ(c.WebBrowser1->control().Top(), c.Bird->Top() + 2);
        EXPECT_DOUBLE_EQ(c.WebBrowser1->control().Width(), 64.0625);
        EXPECT_DOUBLE_EQ(c.WebBrowser1->control().Height(), 62.5);
    }
    // The first error hides the panel and sets g_bAdNavFailed. After that, later completed pages
    // no longer show it.
    ads.WebBrowser1_NavigateError();
    EXPECT_FALSE(c.WebBrowser1->isVisible());
    EXPECT_TRUE(f.client.app.g_bAdNavFailed);
    ads.WebBrowser1_DocumentComplete();
    EXPECT_FALSE(c.WebBrowser1->isVisible());

    c.WebBrowser2->setVisible(true);
    ads.WebBrowser2_NavigateError();
    EXPECT_FALSE(c.WebBrowser2->isVisible());
}

}  // namespace
