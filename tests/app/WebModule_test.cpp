#include "ClientFixture.h"

#include "app/AdvertPanels.h"
#include "ui/WebPanel.h"
#include "support/HallLine.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The web engine is a module beside the executable (src/webview). The test
// program's folder has none, so the panels stay hidden, as in a build
// without the engine.

TEST(WebModule, WithoutTheModuleThePanelsStayHidden)
{
    ASSERT_FALSE(QFile::exists(WebViewModulePath()));
    EXPECT_FALSE(WebEngineBuiltIn());
    QWidget parent;
    EXPECT_EQ(CreateEngineWebView(&parent), nullptr);

    ClientFixture f;
    StartupInputs in;
    in.commandLine = f.line();
    in.screen = {1280, 1024};
    in.lockFolder = f.lockDir.path();
    in.webViews = CreateEngineWebView;
    ASSERT_TRUE(f.client.Form_Load(std::move(in)));
    for (WebPanel* panel : {f.c().WebBrowser1, f.c().WebBrowser2}) {
        EXPECT_FALSE(panel->available());
        EXPECT_FALSE(panel->Navigate("http://ads.example.test/a"));
        panel->setVisible(true);
        EXPECT_FALSE(panel->isVisible());
    }
    f.client.advertPanels()->WebBrowser1_DocumentComplete();
    EXPECT_FALSE(f.c().WebBrowser1->isVisible());
}

TEST(WebModule, AModuleThatDoesNotLoadHidesThePanelForGood)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mohe-webview.so");
    QFile bad(path);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a library");
    bad.close();
    EXPECT_EQ(WebViewsFromModule(dir.filePath("missing.so")), nullptr);
    const WebViewFactory views = WebViewsFromModule(path);
    ASSERT_TRUE(views);

    ClientFixture f;
    StartupInputs in;
    in.commandLine = f.line();
    in.screen = {1280, 1024};
    in.lockFolder = f.lockDir.path();
    in.webViews = views;
    ASSERT_TRUE(f.client.Form_Load(std::move(in)));
    TableControls& c = f.c();
    // Until a panel navigates, nothing is loaded.
    ASSERT_TRUE(c.WebBrowser1->available());
    // The advert's navigation fails: the advert panel is off for the run.
    EXPECT_TRUE(c.WebBrowser1->Navigate("http://ads.example.test/a"));
    EXPECT_TRUE(f.client.app.g_bAdNavFailed);
    f.client.advertPanels()->WebBrowser1_DocumentComplete();
    EXPECT_FALSE(c.WebBrowser1->isVisible());
    // The shuffle panel navigates, then shows: it stays hidden.
    c.WebBrowser2->Navigate("http://ads.example.test/b");
    c.WebBrowser2->setVisible(true);
    EXPECT_FALSE(c.WebBrowser2->isVisible());
}
