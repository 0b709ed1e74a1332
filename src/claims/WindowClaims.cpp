/*
 * Binds the table window's controls to the claim logic. The constructor builds OfferActions and
 * ButtonBar with this object as their window port, and TimeoutPlay with a callback that withdraws
 * the claim buttons and kong pictures. connectMouse then routes Pic1's mouse events by the control
 * array that holds the item. The other methods wrap the claim buttons, the lazily created kong
 * choice pictures, tile pointers, bar pictures and the window's marks, checking bounds first.
 * Confirmed claims and the bubble tick pass straight through to ClaimDisplay.
 */
#include "claims/WindowClaims.h"

#include "claims/ShowAction.h"
#include "common/PictureResources.h"
#include "ui/ClaimButtons.h"
#include "ui/ItemIndex.h"
#include "ui/TableControls.h"
#include "ui/TableWindow.h"

namespace {

// PlainClaimButton loads the first of button op's three pictures, entry 3 * op; for op 2 that is
// entry 6.
constexpr int kClaimPicturesPerButton = 3;

QString gif()
{
    return QStringLiteral("GIF");
}

}  // namespace

// m_bar is given m_offer, so m_offer must be constructed first; members are initialised in their
// declaration order, not in the order of this list.
WindowClaims::WindowClaims(WindowClaimsPorts ports)
    : m_p(ports)
    , m_display(ports.display)
    , m_offer(OfferPorts {ports.state, ports.play, ports.switches, ports.seating, ports.sender, ports.board,
          ports.session, *this, ports.sound})
    , m_bar(ports.state, ports.switches, ports.seating, ports.play.seats, ports.sender, ports.ready, *this, m_offer)
    // The time-out withdraws the claim buttons and the kong choice.
    , m_timeout(ports.state, ports.play, ports.sender, ports.board, ports.sound, [this] {
        ResetClaimButtons();
        HideKongPictures();
    })
{
    // Without Pic1 no mouse event is routed.
    connectMouse();
}

void WindowClaims::connectMouse()
{
    PictureBox* pic1 = m_p.controls.Pic1;
    if (pic1 == nullptr)
        return;
    TableControls& c = m_p.controls;
    // A click goes to the first array that holds the item: bar buttons, then claim buttons, then
    // kong pictures.
    QObject::connect(pic1, &PictureBox::itemClicked, pic1, [this, &c](TableItem* item) {
        if (const int i = IndexOfItem(c.AnNiu, item); i >= 0)
            m_bar.AnNiu_Click(i);
        else if (const int op = IndexOfItem(c.Operation, item); op >= 0)
            m_offer.Operation_Click(op);
        else if (const int j = IndexOfItem(m_gang, item); j >= 0)
            m_offer.Gang_Click(j);
    });
    // A move over no item is over the bare table and reaches the bar with its coordinates.
    QObject::connect(pic1, &PictureBox::itemMouseMove, pic1, [this, &c](TableItem* item, QPointF at) {
        if (const int i = IndexOfItem(c.AnNiu, item); i >= 0)
            m_bar.AnNiu_MouseMove(i);
        else if (const int img = IndexOfItem(c.MJ_Image, item); img >= 0)
            m_offer.MJ_Image_MouseMove(img);
        else if (item == nullptr)
            m_bar.Pic1_MouseMove(at.x(), at.y());
    });
    // Only presses on tiles are routed; every button except the right one counts as left.
    QObject::connect(pic1, &PictureBox::itemMouseDown, pic1, [this, &c](TableItem* item, Qt::MouseButton button) {
        if (const int img = IndexOfItem(c.MJ_Image, item); img >= 0)
            m_offer.MJ_Image_MouseDown(img, button == Qt::RightButton ? MOUSE_RIGHT : MOUSE_LEFT);
    });
    QObject::connect(pic1, &PictureBox::itemMouseUp, pic1, [this, &c](TableItem* item, Qt::MouseButton button) {
        // Released over the table itself, not over one of its controls that take the mouse.
        if (IndexOfItem(c.MJ_Image, item) >= 0 || IndexOfItem(c.AnNiu, item) >= 0 || IndexOfItem(c.Operation, item) >= 0
            || IndexOfItem(m_gang, item) >= 0)
            return;
        m_offer.Table_MouseUp(button == Qt::RightButton ? MOUSE_RIGHT : MOUSE_LEFT);
    });
}

void WindowClaims::ResetClaimButtons()
{
    m_p.claimButtons.resetClaimButtons();
}

void WindowClaims::ResetMousePointer()
{
    m_p.claimButtons.resetMousePointer();
}

void WindowClaims::OfferClaimButton(int op)
{
    m_p.claimButtons.offerClaimButton(op);
}

void WindowClaims::ShowClaimButtons()
{
    m_p.claimButtons.showClaimButtons();
}

// An out-of-range or missing button is ignored here and in the methods below: nothing changes, or
// false or an empty rectangle comes back.
void WindowClaims::HideClaimButton(int op)
{
    if (op >= 0 && op < static_cast<int>(m_p.controls.Operation.size()) && m_p.controls.Operation[op] != nullptr)
        m_p.controls.Operation[op]->setVisible(false);
}

void WindowClaims::PlainClaimButton(int op)
{
    if (op < 0 || op >= static_cast<int>(m_p.controls.Operation.size()) || m_p.controls.Operation[op] == nullptr)
        return;
    TableItem& button = *m_p.controls.Operation[op];
    m_p.pictures.LoadResPicture(
        m_p.pictures.g_sResOperation[static_cast<std::size_t>(kClaimPicturesPerButton * op)], gif(), button);
    button.setEnabled(false);
}

bool WindowClaims::ClaimButtonVisible(int op) const
{
    return op >= 0 && op < static_cast<int>(m_p.controls.Operation.size()) && m_p.controls.Operation[op] != nullptr
        && m_p.controls.Operation[op]->isVisible();
}

QRectF WindowClaims::ClaimButtonRect(int op) const
{
    if (op < 0 || op >= static_cast<int>(m_p.controls.Operation.size()) || m_p.controls.Operation[op] == nullptr)
        return {};
    return m_p.controls.Operation[op]->rect();
}

void WindowClaims::ShowReadyHandMark(int position)
{
    m_display.ShowReadyHandMark(position);
}

void WindowClaims::ShowOwnReadyMark()
{
    ShowReadyHandMark(POS_OWN);
}

// Kong picture j is created on first use as a hidden stretched picture named Gang<j> and kept in
// m_gang, where the mouse routing finds it. It is null when j is out of range or there is no Pic1.
TableItem* WindowClaims::kongPicture(int j)
{
    if (j < 0 || j >= OfferActions::kKongPictures || m_p.controls.Pic1 == nullptr)
        return nullptr;
    TableItem*& item = m_gang[static_cast<std::size_t>(j)];
    if (item == nullptr) {
        item = &m_p.controls.Pic1->addItem(QStringLiteral("Gang%1").arg(j), TableItem::Kind::StretchedPicture);
        item->setVisible(false);
    }
    return item;
}

void WindowClaims::ShowKongPicture(int j, int picture, const QRectF& at)
{
    TableItem* item = kongPicture(j);
    // A picture index outside g_sResPai leaves the item hidden, even when it was just created.
    if (item == nullptr || picture < 0 || picture >= static_cast<int>(m_p.pictures.g_sResPai.size()))
        return;
    m_p.pictures.LoadResPicture(m_p.pictures.g_sResPai[static_cast<std::size_t>(picture)], gif(), *item);
    item->setRect(at);
    item->setEnabled(true);
    item->setVisible(true);
    item->toFront();
}

void WindowClaims::HideKongPictures()
{
    // Only pictures already created are touched; none are created here.
    for (TableItem* item : m_gang) {
        if (item == nullptr)
            continue;
        item->setEnabled(false);
        item->setVisible(false);
    }
}

void WindowClaims::SetTilePointer(int img, bool custom)
{
    // custom selects the tile's own pointer; TilePointer reads the same flag back.
    if (img >= 0 && img < static_cast<int>(m_p.controls.MJ_Image.size()) && m_p.controls.MJ_Image[img] != nullptr)
        m_p.controls.MJ_Image[img]->setCustomPointer(custom);
}

bool WindowClaims::TilePointer(int img) const
{
    return img >= 0 && img < static_cast<int>(m_p.controls.MJ_Image.size()) && m_p.controls.MJ_Image[img] != nullptr
        && m_p.controls.MJ_Image[img]->customPointer();
}

void WindowClaims::SetBarPicture(int button, int entry)
{
    // Both the bar button and the resource entry must be in range, or nothing loads.
    if (button < 0 || button >= ButtonBar::kButtons || m_p.controls.AnNiu[button] == nullptr)
        return;
    if (entry < 0 || entry >= static_cast<int>(m_p.pictures.g_sResButton.size()))
        return;
    m_p.pictures.LoadResPicture(m_p.pictures.g_sResButton[static_cast<std::size_t>(entry)], gif(), *m_p.controls.AnNiu[button]);
}

void WindowClaims::ShowOwnOkMark()
{
    m_p.window.SetReadyMark(POS_OWN, true);
}

void WindowClaims::HideReadyCountdown()
{
    m_p.window.HideCountdown();
}

void WindowClaims::OpenShufflePanel(const QString& adUrl)
{
    // The panel always gets the first shuffle text.
    m_p.window.OpenShuffleWithAdPage(m_p.state.g_sShuffleText[0], adUrl);
}

void WindowClaims::BubbleTick()
{
    m_display.BubbleTick();
}

void WindowClaims::ShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles, std::int16_t& extra)
{
    // extra is passed on by reference; ClaimDisplay only reads it.
    m_display.ShowAction(action, seat, tiles, extra);
}
