#include "proc_cpuinfo.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

} // namespace

ProcCpuinfo ProcCpuinfo::readSystem() {
    std::ifstream file("/proc/cpuinfo");
    return parse(file);
}

ProcCpuinfo ProcCpuinfo::parse(std::istream& text) {
    ProcCpuinfo info;
    std::string line;
    while (std::getline(text, line) && !trimmed(line).empty()) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        info.fields_[trimmed(line.substr(0, colon))] = trimmed(line.substr(colon + 1));
    }
    return info;
}

std::optional<std::string> ProcCpuinfo::value(const std::string& key) const {
    const auto it = fields_.find(key);
    if (it == fields_.end()) return std::nullopt;
    return it->second;
}

std::optional<int> ProcCpuinfo::number(const std::string& key) const {
    const auto text = value(key);
    if (!text || text->empty()) return std::nullopt;
    return std::stoi(*text);
}

// Reported family = base family, plus the extended family when the base family is 15.
std::optional<int> ProcCpuinfo::baseFamily() const {
    const auto reported = number("cpu family");
    if (!reported) return std::nullopt;
    return std::min(*reported, 15);
}

// Reported model = base model, plus the extended model shifted into bits 4..7.
std::optional<int> ProcCpuinfo::baseModel() const {
    const auto reported = number("model");
    if (!reported) return std::nullopt;
    return *reported & 0xF;
}

// The marked rate in the model name ("... @ 3.60GHz") is what an invariant counter ticks at;
// without one, "cpu MHz" is the kernel's own calibration (the counter rate on a guest without
// frequency scaling, the current core clock where scaling runs).
std::optional<double> ProcCpuinfo::nominalMHz() const {
    const auto name = value("model name");
    if (name) {
        const auto at = name->rfind('@');
        const auto unit = name->find("GHz", at == std::string::npos ? 0 : at);
        if (at != std::string::npos && unit != std::string::npos) {
            const std::string rate = name->substr(at + 1, unit - at - 1);
            char* end = nullptr;
            const double ghz = std::strtod(rate.c_str(), &end);
            if (end != rate.c_str() && trimmed(end).empty()) return ghz * 1000.0;
        }
    }
    const auto mhz = value("cpu MHz");
    if (mhz && !mhz->empty()) return std::stod(*mhz);
    return std::nullopt;
}
