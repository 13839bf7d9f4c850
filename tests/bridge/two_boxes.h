/*
 * Builds a two-box scene, connects a bridge to a fake host holding it, and counts logged host
 * calls by their opening text.
 */
#pragma once

#include "fake_host.h"
#include "scene_bridge.h"

#include <algorithm>
#include <memory>

// Two unit boxes side by side: edges 1..18 belong to object 0, 19..36 to object 1.
inline fakejni::Scene twoBoxes() {
    return fakejni::sceneFromMeshes(
        {fakejni::boxMesh({0, 0, 0}, {1, 1, 1}), fakejni::boxMesh({2, 0, 0}, {3, 2, 1})});
}

inline int countCalls(const fakejni::FakeHost& host, const std::string& prefix) {
    return static_cast<int>(
        std::count_if(host.calls().begin(), host.calls().end(),
                      [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

struct BridgeFixture {
    explicit BridgeFixture(fakejni::Scene scene = twoBoxes())
        : host(std::move(scene)),
          bridge(std::make_unique<hlr::SceneBridge>(host.env(), host.caller())) {}
    // Declared before the bridge, which is built from it and must be destroyed first.
    fakejni::FakeHost host;
    std::unique_ptr<hlr::SceneBridge> bridge;
};
