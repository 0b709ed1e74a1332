#pragma once

#include "common/Constants.h"
#include "common/PictureResources.h"
#include "common/TableState.h"
#include "social/TableChat.h"
#include "ui/TableControls.h"

#include <QTemporaryDir>
#include <QWidget>

#include <vector>

// What left for the server: the record and the line SendCommand took.
struct SentChat {
    CmdRec rec;
    QString text;
};

class ChatSender final : public CommandSender {
public:
    explicit ChatSender(QString& pending) : m_pending(pending) {}
    void SendCommand(const CmdRec& rec) override
    {
        sent.push_back({rec, m_pending});
        m_pending.clear();
    }
    bool QueueFrame(Frame&) override { return true; }
    std::vector<SentChat> sent;

private:
    QString& m_pending;
};

// The table's design controls under a plain main window, the own seat and
// three players seated; chat.ini is written into a fresh program folder first
// when `phraseFile` is not empty.
struct ChatTable {
    explicit ChatTable(const QByteArray& phraseFile, float scale)
    {
        CreateDesignControls(c, main, pic1, [this](const QString& name) { return pictures.design(name); });
        main.setGeometry(40, 30, 1024, 768);
        pic1.setGeometry(0, 0, 1024, 768);
        table.g_fScaleX = scale;
        table.g_fScaleY = scale;
        const char* nicks[] = {"阿明", "小红", "老王", "Lee"};
        const std::uint8_t seats[] = {2, 1, 8, 4};
        for (size_t p = 0; p < 4; ++p) {
            table.g_UserInfo[p].NickName = QString::fromUtf8(nicks[p]);
            table.custom[p].Seat = seats[p];
        }
        if (!phraseFile.isEmpty()) {
            QFile f(folder.filePath(QStringLiteral("chat.ini")));
            f.open(QIODevice::WriteOnly);
            f.write(phraseFile);
        }
    }

    ChatBinding binding()
    {
        return ChatBinding {table, table.g_sChatSend, sender, main, c, pictures,
            [this](const QString& name) { return pictures.design(name); }, folder.path(),
            [this] { return connected; }};
    }

    QTemporaryDir folder;
    QWidget main;
    PictureBox pic1 {&main};
    TableControls c;
    PictureResources pictures;
    TableState table;
    ChatSender sender {table.g_sChatSend};
    bool connected = true;
};

// A table chat made over that table.
struct ChatRig : ChatTable {
    explicit ChatRig(const QByteArray& phraseFile = {}, float scale = 1.0f) : ChatTable(phraseFile, scale) {}

    QLineEdit& box() { return *c.Chat.widget(); }
    QListWidget& history() { return chat.talk()->Text1(); }

    TableChat chat {binding()};
};
