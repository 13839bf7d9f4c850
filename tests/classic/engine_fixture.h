/*
 * Builds a fake host, a scene bridge and a classic engine around one scene, so a test can run the
 * engine and inspect its records. The scene moves into the host, the bridge is made from the host,
 * and the engine works through the bridge and the log.
 */
#pragma once

#include "classic_engine.h"
#include "fake_host.h"
#include "log_file.h"
#include "scene_bridge.h"

#include <memory>
#include <stdexcept>

// One engine over a fake host, with the bridge kept alive after the engine is gone.
struct EngineFixture {
    explicit EngineFixture(fakejni::Scene scene)
        : host(std::move(scene)),
          bridge(std::make_unique<hlr::SceneBridge>(host.env(), host.caller())),
          engine(std::make_unique<hlr::edgewalk::ClassicEngine>(*bridge, log)) {}

    hlr::edgewalk::EdgeInfo& edge(int e) {
        hlr::edgewalk::EdgeInfo* info = engine->edgeInfo(e);
        if (!info) throw std::runtime_error("edge without record");
        return *info;
    }
    // The triangle is found by scene index, but its owner is not known here, so each object is
    // asked in turn.
    hlr::edgewalk::FaceInfo& face(int triangleIndex) {
        const fakejni::SceneTriangle& t = host.scene().triangles[triangleIndex];
        hlr::edgewalk::TriangleData data;
        data.id = t.id;
        data.moreInfo = static_cast<std::int32_t>(t.moreInfoPtr);
        for (int i = 0; i < static_cast<int>(host.scene().objects.size()); ++i)
            if (auto* info = engine->faceInfo(i, data)) return *info;
        throw std::runtime_error("triangle without record");
    }

    // Declaration order matters: members are destroyed in reverse, so the engine goes before the
    // bridge and log it was given, and the host goes last.
    fakejni::FakeHost host;
    hlr::LogFile log{"Edgewalk.log", false};
    std::unique_ptr<hlr::SceneBridge> bridge;
    std::unique_ptr<hlr::edgewalk::ClassicEngine> engine;
};
