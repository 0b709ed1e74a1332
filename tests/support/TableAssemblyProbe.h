#pragma once

#include "app/TableAssembly.h"

// The tests' and benchmarks' one way to the table's parts; the program
// reaches them only from the client that owns them. TableAssembly names this
// class its friend.
//
//   TableAssemblyProbe(*client.assembly()).chat().SendChatLine();
class TableAssemblyProbe {
public:
    explicit TableAssemblyProbe(TableAssembly& assembly) : m_a(assembly) {}

    ServerSession& session() const { return m_a.session; }
    TableDialogs& dialogs() const { return m_a.dialogs; }
    TableWindowControls& window() const { return m_a.window; }
    TableChat& chat() const { return m_a.chat; }
    TileScene& scene() const { return m_a.scene; }
    TableHandCycle& hand() const { return m_a.hand; }
    WindowResults& results() const { return m_a.results; }
    WindowClaims& claims() const { return m_a.claims; }
    Sound& sound() const { return m_a.sound; }
    PropBridge& props() const { return m_a.props; }
    TableVideo& video() const { return m_a.video; }

private:
    TableAssembly& m_a;
};
