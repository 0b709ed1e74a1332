#include "SeatPortraits.h"

#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QWidget>

namespace {
// Where the table puts its portraits, in design pixels of the 1024 x 768
// table: the own one at the bottom left, the others along the top.
constexpr QRect kOwnPlace(10, 668, 85, 90);
constexpr int kOtherTop = 15;
constexpr int kOtherWidth = 70;
constexpr int kOtherHeight = 62;
constexpr std::array<int, 4> kOtherLefts {0, 7, 350, 693};
// Ten portraits for each of men ("m") and women ("w"), numbered as the
// client's pictures are.
constexpr int kPortraitsPerSex = 10;
constexpr int kFirstMan = 191;
constexpr int kFirstWoman = 401;
// The table's main picture; the portraits are drawn on it.
const char kTableName[] = "Pic1";

QRect place(int position, double scale)
{
    const QRect design = position == 0
        ? kOwnPlace
        : QRect(kOtherLefts[static_cast<std::size_t>(position)], kOtherTop, kOtherWidth, kOtherHeight);
    auto s = [scale](int v) { return static_cast<int>(v * scale + 0.5); };
    return QRect(s(design.left()), s(design.top()), s(design.width()), s(design.height()));
}

bool validPosition(int position)
{
    return position >= 0 && position < 4;
}
}  // namespace

int PortraitPicture(const QString& face)
{
    bool ok = false;
    const int k = face.mid(1).toInt(&ok);
    const int index = ok && k >= 1 && k <= kPortraitsPerSex ? k - 1 : 0;
    return (face.startsWith(QLatin1Char('w')) ? kFirstWoman : kFirstMan) + index;
}

SeatPortraits::~SeatPortraits()
{
    forgetAll();
}

void SeatPortraits::attach(QWidget* mainWindow, double scale)
{
    forgetAll();
    m_portraitShown.fill(true);
    m_scale = scale;
    m_table = nullptr;
    if (mainWindow == nullptr)
        return;
    QWidget* table = mainWindow->findChild<QWidget*>(QLatin1String(kTableName));
    m_table = table != nullptr ? table : mainWindow;
}

void SeatPortraits::take(int position, const QString& face)
{
    if (!validPosition(position))
        return;
    m_faces[static_cast<std::size_t>(position)] = face;
    update(position);
}

void SeatPortraits::forget(int position)
{
    if (!validPosition(position))
        return;
    m_faces[static_cast<std::size_t>(position)].reset();
    update(position);
}

void SeatPortraits::forgetAll()
{
    for (int p = 0; p < 4; ++p)
        forget(p);
}

void SeatPortraits::setPortraitShown(int position, bool shown)
{
    if (!validPosition(position))
        return;
    m_portraitShown[static_cast<std::size_t>(position)] = shown;
    update(position);
}

void SeatPortraits::update(int position)
{
    const auto i = static_cast<std::size_t>(position);
    QPointer<QLabel>& view = m_views[i];
    if (!m_faces[i] || !m_portraitShown[i] || m_table.isNull()) {
        // The table may already be gone with its children.
        delete view.data();
        view = nullptr;
        return;
    }
    const QPixmap picture(QStringLiteral(":/art/%1.png").arg(PortraitPicture(*m_faces[i])));
    if (view.isNull()) {
        view = new QLabel(m_table);
        view->setObjectName(QStringLiteral("demoprops-portrait-%1").arg(position));
        view->setScaledContents(true);
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    view->setGeometry(place(position, m_scale));
    view->setPixmap(picture);
    view->show();
    view->raise();
}
