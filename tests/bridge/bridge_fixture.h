#pragma once

#include "fake_host.h"
#include "scene_bridge.h"
#include "scenes.h"

#include <algorithm>
#include <memory>
#include <string>

inline int countCalls(const fakejni::FakeHost& host, const std::string& prefix) {
    return static_cast<int>(
        std::count_if(host.calls().begin(), host.calls().end(),
                      [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

// A host reference named by the element it points at ("null", or "dead" once released), so that
// what two bridges hand out compares.
inline std::string named(fakejni::FakeHost& host, jobject ref) {
    if (!ref) return "null";
    const fakejni::FakeHost::Ref* r = host.deref(ref, "test");
    return r ? std::to_string(static_cast<int>(r->target.kind)) + "#" +
                   std::to_string(r->target.index)
             : "dead";
}

struct BridgeFixture {
    explicit BridgeFixture(fakejni::Scene scene = scenes::unitBoxBesideTallBox())
        : host(std::move(scene)),
          bridge(std::make_unique<hlr::SceneBridge>(host.env(), host.caller())) {}
    fakejni::FakeHost host;
    std::unique_ptr<hlr::SceneBridge> bridge;
};
