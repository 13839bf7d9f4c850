#pragma once

#include "fake_host.h"
#include "scene_bridge.h"
#include "scenes.h"

#include <algorithm>
#include <memory>

inline int countCalls(const fakejni::FakeHost& host, const std::string& prefix) {
    return static_cast<int>(
        std::count_if(host.calls().begin(), host.calls().end(),
                      [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

struct BridgeFixture {
    explicit BridgeFixture(fakejni::Scene scene = scenes::unitBoxBesideTallBox())
        : host(std::move(scene)),
          bridge(std::make_unique<hlr::SceneBridge>(host.env(), host.caller())) {}
    fakejni::FakeHost host;
    std::unique_ptr<hlr::SceneBridge> bridge;
};
