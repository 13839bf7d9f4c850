#pragma once

// Turns arbitrary bytes into a host scene: mostly well-formed meshes with fuzzed coordinates,
// matrices and options, then a few fuzzed overwrites of host fields, so that both the geometry
// code and the handling of broken references get exercised.

#include "fake_host.h"

#include <cstddef>
#include <cstdint>
#include <string>

fakejni::Scene sceneFromBytes(const std::uint8_t* data, std::size_t size);

// What is wrong with a finished run of the named plug-in (empty when nothing): an unexpected
// status, lines after a failed run, JNI misuse seen by the fake host, or global references left
// behind.
std::string runFault(const fakejni::FakeHost& host, int status, const std::string& plugin);
