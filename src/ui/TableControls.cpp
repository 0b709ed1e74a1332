/*
 * Creates the table window's design controls and stores pointers to them in a TableControls
 * record. Pictures and labels are lightweight items of the pic1 picture box, and the order in
 * which they are added becomes their first stacking order. Lists, the chat input, video views and
 * tool strips are real child widgets wrapped as windowed controls. Art comes from a
 * DesignArtSource called with a design name; without a source, a design entry or a non-null
 * pixmap, an item has no picture. Many controls start hidden, and several get an empty rectangle.
 */
#include "ui/TableControls.h"

#include "common/Texts.h"
#include "ui/DesignArtNames.h"

#include <QFontMetricsF>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

using Kind = TableItem::Kind;

const QColor kLightCyan(128, 255, 255);
const QColor kLightGreen(128, 255, 128);
const QColor kGreen(0, 255, 0);
const QColor kYellow(255, 255, 0);
constexpr double kDefaultFontPoints = 9;
constexpr int kChatMaxLength = 100;

QString indexed(const char* name, int i)
{
    // indexed("Tou", 0) gives "Tou(0)".
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

TableItem& picture(PictureBox& box, const QString& name, Kind kind, const DesignArtSource& art,
    const designart::Art* design, QRectF rect)
{
    TableItem& item = box.addItem(name, kind);
    item.setRect(rect);
    // No design entry or no art source leaves the item without a picture, and so does a null
    // pixmap from the source.
    if (design != nullptr && art) {
        QPixmap pixmap = art(QLatin1String(design->name));
        if (!pixmap.isNull())
            item.setPicture(pixmap, 0);
    }
    return item;
}

TableItem& label(PictureBox& box, const QString& name, QRectF rect, QColor color, const QFont& font,
    const QString& text = {})
{
    TableItem& item = box.addItem(name, Kind::Label);
    item.setRect(rect);
    item.setForeColor(color);
    item.setFont(font);
    item.setCaption(text);
    return item;
}

QRectF sized(QSize s)
{
    // A rectangle at the origin with the given size.
    return QRectF(QPointF(0, 0), QSizeF(s));
}

void darkPalette(QWidget& w, QColor text)
{
    QPalette p = w.palette();
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::WindowText, text);
    w.setPalette(p);
    // Auto-fill makes the widget paint its black Window colour itself, so the picture box ground
    // does not show behind it.
    w.setAutoFillBackground(true);
}

void createSeatControls(TableControls& c, PictureBox& pic1, const DesignArtSource& art)
{
    // Only index 0 of Tou, AnNiu, Nid, Cash, Level and OK is created here.
    c.Tou[0] = &picture(pic1, indexed("Tou", 0), Kind::StretchedPicture, art, nullptr, {});
    // Frames are made for indices 1 to 3 only.
    for (int k = 1; k <= 3; ++k)
        c.ImgKuang[k] = &picture(pic1, indexed("ImgKuang", k), Kind::StretchedPicture, art, &designart::kVideoFrame,
            sized(designart::kVideoFrame.size));
    for (int k = 1; k <= 3; ++k) {
        auto* view = new QWidget(&pic1);
        view->setObjectName(indexed("vshow", k));
        darkPalette(*view, Qt::white);
        c.vshow[k] = WindowedControl<QWidget>(view);
    }
    for (int k = 0; k <= 3; ++k) {
        // Each tool strip is its own picture box: index 0 uses the own-strip art, 1 to 3 the
        // shared strip. Without art, the strip shows its dark grey fallback over the art's size.
        auto* strip = new PictureBox(&pic1);
        strip->setObjectName(indexed("PicLocal", k));
        const designart::Art& stripArt = k == 0 ? designart::kOwnToolStrip : designart::kToolStrip;
        strip->setBoxPicture(art ? art(QLatin1String(stripArt.name)) : QPixmap(), QColor(40, 40, 40),
            QSizeF(stripArt.size));
        c.PicLocal[k] = WindowedControl<PictureBox>(strip);
        static constexpr int kOwnLefts[4] = {8, 24, 40, 64};
        static constexpr int kLefts[4] = {8, 40, 72, 104};
        for (int j = 0; j < 4; ++j) {
            // Buttons are numbered 4k + j, so strip 0 holds ImCmd(0..3) and strip 3 holds
            // ImCmd(12..15); k 2, j 1 gives ImCmd(9) at left 40.
            const int i = 4 * k + j;
            const designart::Art& a = k == 0 ? designart::kOwnVideoButtons[j] : designart::kVideoButtons[j];
            TableItem& b = picture(*strip, indexed("ImCmd", i), Kind::NaturalPicture, art, &a,
                QRectF(k == 0 ? kOwnLefts[j] : kLefts[j], 0, 16, 14));
            // Only the other positions' strips get tool tips, one text per column.
            if (k > 0)
                b.setToolTip(QString::fromUtf8(texts::table::kSeatCommandTips[j]));
            c.ImCmd[i] = &b;
        }
    }
    // Of the strip buttons, only ImCmd(0) gets the hand pointer.
    c.ImCmd[0]->setCustomPointer(true);
    for (int k = 0; k <= 3; ++k) {
        TableItem& s = picture(pic1, indexed("ImgShow", k), Kind::StretchedPicture, art, &designart::kOpenVideo,
            QRectF(0, 0, 16, 14));
        s.setToolTip(QString::fromUtf8(texts::table::kOpenVideoTip));
        c.ImgShow[k] = &s;
    }
    // Position 0's open-video picture starts hidden.
    c.ImgShow[0]->setVisible(false);
    c.ImgShow[0]->setCustomPointer(true);

    c.AnNiu[0] = &picture(pic1, indexed("AnNiu", 0), Kind::NaturalPicture, art, nullptr, {});
    c.AnNiu[0]->setCustomPointer(true);
    c.Nid[0] = &label(pic1, indexed("Nid", 0), QRectF(0, 0, 161, 25), kLightCyan, DefaultTableFont());
    c.Cash[0] = &label(pic1, indexed("Cash", 0), QRectF(0, 0, 161, 17), kLightCyan, DefaultTableFont());
    c.Level[0] = &label(pic1, indexed("Level", 0), QRectF(0, 0, 161, 17), kLightCyan, SongFont(10.5));
    c.OK[0] = &picture(pic1, indexed("OK", 0), Kind::StretchedPicture, art, &designart::kReadyMark,
        sized(designart::kReadyMark.size));
    c.OK[0]->setVisible(false);
    c.Bank = &picture(pic1, "Bank", Kind::StretchedPicture, art, &designart::kBank, sized(designart::kBank.size));
    c.Bank->setCustomPointer(true);
    c.Bank->setToolTip(QString::fromUtf8(texts::table::kBankTip));
    c.Bank->setVisible(false);
    c.imgLocation = &picture(pic1, "imgLocation", Kind::NaturalPicture, art, &designart::kLocationBack,
        sized(designart::kLocationBack.size));
    c.Location = &label(pic1, "Location", QRectF(0, 0, 161, 25), kGreen, SongFont(12));
    c.imgword1 = &picture(pic1, "imgword1", Kind::StretchedPicture, art, nullptr, {});
    c.imgword1->setCustomPointer(true);
    c.imgword2 = &picture(pic1, "imgword2", Kind::StretchedPicture, art, nullptr, {});
    c.imgword2->setCustomPointer(true);
}

void createPlayAreaControls(TableControls& c, QWidget& mainForm, PictureBox& pic1, const DesignArtSource& art)
{
    c.Host = &picture(pic1, "Host", Kind::NaturalPicture, art, &designart::kDealerBadge, QRectF(928, 198, 71, 25));
    c.Host->setVisible(false);
    c.ZhiNan = &picture(pic1, "ZhiNan", Kind::StretchedPicture, art, &designart::kCompass, QRectF(920, 110, 80, 79));
    c.Zhuang = &label(pic1, "Zhuang", QRectF(965, 200, 25, 22), kGreen, SongFont(12));
    c.Zhuang->setVisible(false);
    c.Time_Img = &picture(pic1, "Time_Img", Kind::StretchedPicture, art, &designart::kClock, {});
    c.Time_Img->setVisible(false);
    c.Number = &label(pic1, "Number", {}, kGreen, SongFont(18), QStringLiteral("9"));
    c.Number->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    c.Number->setVisible(false);
    c.Operation[0] = &picture(pic1, indexed("Operation", 0), Kind::NaturalPicture, art, nullptr, {});
    c.Operation[0]->setCustomPointer(true);
    c.MJ_Image[0] = &picture(pic1, indexed("MJ_Image", 0), Kind::StretchedPicture, art, &designart::kTilePlaceholder,
        QRectF(0, 0, 41, 57));
    c.MJ_Image[0]->setVisible(false);

    // The dice store is a hidden picture box on the main form rather than on pic1, so its SZ_Image
    // items never paint on the table.
    c.diceStore = new PictureBox(&mainForm);
    c.diceStore->setObjectName(QStringLiteral("diceStore"));
    c.diceStore->hide();
    c.SZ_Image[0] = &picture(*c.diceStore, indexed("SZ_Image", 0), Kind::StretchedPicture, art, nullptr,
        QRectF(0, 0, 30, 30));

    for (int i = 0; i < 2; ++i) {
        auto* list = new QListWidget(&pic1);
        list->setObjectName(indexed("Sysmsg", i));
        darkPalette(*list, kLightGreen);
        list->setFrameShape(QFrame::NoFrame);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // No focus keeps the keyboard away from the message lines, and with both scroll bars off
        // only the rows that fit show.
        list->setFocusPolicy(Qt::NoFocus);
        list->hide();
        c.Sysmsg[i] = WindowedControl<QListWidget>(list);
    }
    auto* chat = new QLineEdit(&pic1);
    chat->setObjectName(QStringLiteral("Chat"));
    darkPalette(*chat, kLightCyan);
    chat->setFont(SongFont(15.75));
    // Chat input is capped at 100 characters.
    chat->setMaxLength(kChatMaxLength);
    chat->setFrame(false);
    chat->hide();
    c.Chat = WindowedControl<QLineEdit>(chat);
    c.Lbchat = &label(pic1, "Lbchat", {}, kLightCyan, DefaultTableFont());
    c.Lbchat->setCustomPointer(true);
    c.Bird = &picture(pic1, "Bird", Kind::StretchedPicture, art, &designart::kAdvert, {});

    auto* camera = new QWidget(&pic1);
    camera->setObjectName(QStringLiteral("vcap1"));
    darkPalette(*camera, Qt::white);
    camera->hide();
    c.vcap1 = WindowedControl<QWidget>(camera);
    c.Proponeself = &label(pic1, "Proponeself", {}, kLightCyan, DefaultTableFont());
    // Disabled, so the box's mouse handlers treat this label as bare surface until it is enabled.
    c.Proponeself->setEnabled(false);

    c.imgBeishu = &picture(pic1, "imgBeishu", Kind::StretchedPicture, art, &designart::kDiceBadge, QRectF(0, 0, 80, 29));
    c.lblDifen = &label(pic1, "lblDifen", QRectF(0, 0, 60, 28), kGreen, SongFont(18), QStringLiteral("1"));
    c.Imgwealth = &picture(pic1, "Imgwealth", Kind::StretchedPicture, art, &designart::kWealthBadge,
        QRectF(0, 0, 80, 29));
    c.lbwealth = &label(pic1, "lbwealth", QRectF(0, 0, 60, 28), kGreen, SongFont(18), QStringLiteral("10"));
    // The doubling and wealth badges with their labels all start hidden.
    for (TableItem* item : {c.imgBeishu, c.lblDifen, c.Imgwealth, c.lbwealth})
        item->setVisible(false);
    for (int i = 0; i < 2; ++i) {
        c.imgsezi[i] = &picture(pic1, indexed("imgsezi", i), Kind::NaturalPicture, art, &designart::kSmallDice,
            QRectF(0, 0, 24, 24));
        c.imgsezi[i]->setVisible(false);
    }
    for (int i = 0; i < 3; ++i) {
        TableItem& b = label(pic1, indexed("lbfont", i), QRectF(0, 0, 179, 27), kYellow, SongFont(14.25, true),
            QString::fromUtf8(texts::table::kDoublingRules[i]));
        // Each rule label shows its full caption as its tool tip.
        b.setToolTip(b.caption());
        b.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        b.setVisible(false);
        c.lbfont[i] = &b;
    }
    c.LblShuffle = &label(pic1, "LblShuffle", {}, kYellow, DefaultTableFont());
    c.LblShuffle->setVisible(false);
    c.ImgShuffle = &picture(pic1, "ImgShuffle", Kind::StretchedPicture, art, nullptr, {});
    c.ImgShuffle->setVisible(false);
}

}  // namespace

QFont DefaultTableFont()
{
    return SongFont(kDefaultFontPoints);
}

QFont SongFont(double points, bool bold)
{
    QFont f;
    // Families are tried in the order listed, so the two Noto faces are used when the first family
    // is not installed.
    f.setFamilies({QString::fromUtf8("宋体"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void FitLabelHeight(TableItem& label)
{
    // Tall enough for any caption a label can hold: the wrap never runs out
    // of room before the text does.
    constexpr qreal kUnbounded = 1.0e6;
    const QFontMetricsF metrics(label.font());
    // An empty caption is measured as one space, so an empty label still gets one line's height.
    const QString text = label.caption().isEmpty() ? QStringLiteral(" ") : label.caption();
    // Measured with the label's width, its alignment and word wrap, as paintEvent draws it, so the
    // height matches the drawn lines.
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, label.Width(), kUnbounded),
        static_cast<int>(label.alignment()) | Qt::TextWordWrap, text);
    // At least one line of the font, rounded up to whole pixels; a measured 31.2 becomes 32.
    label.setHeight(std::ceil(std::max(needed.height(), metrics.height())));
}

void CreateDesignControls(TableControls& c, QWidget& mainForm, PictureBox& pic1, const DesignArtSource& art)
{
    // The window's default font is the design font too, so that the window's
    // own texts (message lines, chat input) use the one Chinese face the table
    // already holds instead of loading a second one as a fallback.
    QFont windowFont = mainForm.font();
    windowFont.setFamilies(SongFont(kDefaultFontPoints).families());
    mainForm.setFont(windowFont);

    c.Pic1 = &pic1;
    // Pic2 loads the small table art only when called; with no art source it is left unset.
    if (art)
        c.Pic2 = [art] { return art(QLatin1String(designart::kTableSmall.name)); };
    // Seat controls are added before play-area controls, so play-area items start above them in
    // pic1's stacking order.
    createSeatControls(c, pic1, art);
    createPlayAreaControls(c, mainForm, pic1, art);

    // The notice window belongs to the main window; it stays hidden until the
    // results code shows it.
    c.XiaYu = new PictureBox(&mainForm);
    c.XiaYu->setObjectName(QStringLiteral("XiaYu"));
    // A top-level frameless window owned by the main form.
    c.XiaYu->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    c.XiaYu->hide();
    // The design height; the notice fits each line to its text (FitLabelHeight).
    c.lb_xiayu[0] = &label(*c.XiaYu, indexed("lb_xiayu", 0), QRectF(16, 78, 236, 14), Qt::black, SongFont(10.5, true));
    c.lb_xiayu[0]->setVisible(false);
}
