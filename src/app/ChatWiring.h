#pragma once

class Client;
class TableChat;

// Binds the table chat to a client with its own session: the table state,
// the session's send path and connection, the table window's controls, the
// pictures and the program folder.
void BindTableChat(TableChat& chat, Client& client);
