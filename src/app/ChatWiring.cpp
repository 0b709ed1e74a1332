/*
 * Gives the table chat everything it reads or drives from one client with its own session, then
 * hooks the table's clearing so the chat windows close with it.
 */
#include "app/ChatWiring.h"

#include "app/Client.h"
#include "app/MainForm.h"
#include "app/OwnSession.h"
#include "social/TableChat.h"

void BindTableChat(TableChat& chat, Client& client)
{
    ServerSession& session = client.ownSession()->session;
    MainForm& form = *client.mainForm();
    chat.bind(ChatBinding {client.state, client.state.g_sChatSend, session, form, form.c, client.pictures,
        [&client](const QString& name) { return client.pictures.design(name); }, client.svc.programDir,
        [&session] { return session.state().g_bConnected; }});
    // The hook captures chat by reference, so the chat must outlive this session's hand handlers.
    client.ownSession()->hand.TableCleared = [&chat] { chat.HideChatWindows(); };
}
