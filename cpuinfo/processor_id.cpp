#include "processor_id.h"

#include <asm/prctl.h>
#include <cpuid.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace cpuprobe {

namespace {

// Linux can make the identification instruction fault for a process (ARCH_SET_CPUID); then
// executing it would kill the host. Kernels without that control always allow it.
bool identificationPermitted() {
    constexpr long kFaulting = 0;
    return syscall(SYS_arch_prctl, ARCH_GET_CPUID, 0) != kFaulting;
}

} // namespace

std::optional<IdentificationRegisters> identify(unsigned leaf) {
    if (!identificationPermitted()) return std::nullopt;
    IdentificationRegisters r;
    if (__get_cpuid(leaf, &r.eax, &r.ebx, &r.ecx, &r.edx) == 0) return std::nullopt;
    return r;
}

VendorText readVendor() {
    const auto leaf0 = identify(0);
    if (!leaf0) return VendorText{};
    return vendorFromRegisters(leaf0->ebx, leaf0->edx, leaf0->ecx);
}

SignatureFields readSignature() {
    const auto leaf1 = identify(1);
    if (!leaf1) return SignatureFields{};
    return decodeSignature(leaf1->eax);
}

} // namespace cpuprobe
