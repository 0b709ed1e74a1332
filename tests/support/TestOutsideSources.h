#pragma once

#include "app/TableAssembly.h"
#include "social/props/PluginSource.h"
#include "support/FakeVideoTransport.h"

#include <memory>

// A props plug-in found nowhere, as on a machine without one.
class MissingPluginSource final : public PluginSource {
public:
    Result create() override { return {}; }
    void release() override {}
};

// What a client under test takes from outside: a scripted relay and camera,
// and no props plug-in.
inline OutsideSources TestOutsideSources()
{
    OutsideSources sources;
    sources.relay = std::make_unique<FakeVideoTransport>();
    sources.capture = std::make_unique<FakeCapture>();
    sources.plugins = std::make_unique<MissingPluginSource>();
    return sources;
}
