#pragma once

#include <istream>
#include <map>
#include <optional>
#include <string>

// What the kernel reports for the first processor in /proc/cpuinfo.
class ProcCpuinfo {
public:
    static ProcCpuinfo readSystem();
    static ProcCpuinfo parse(std::istream& text);

    std::optional<std::string> value(const std::string& key) const;
    std::optional<int> number(const std::string& key) const;

    // The kernel folds the extended fields into "cpu family" and "model"; these undo that to
    // get back the signature's 4-bit base fields.
    std::optional<int> baseFamily() const;
    std::optional<int> baseModel() const;

    // The rate the time-stamp counter is expected to run at, if the kernel reports one.
    std::optional<double> nominalMHz() const;

private:
    std::map<std::string, std::string> fields_;
};
