// The exported entry points on this machine, against what the kernel reports about it.
#include "de_veltranomic_SysInfo_SysInfo.h"

#include "proc_cpuinfo.h"

#include <gtest/gtest.h>

#include <asm/prctl.h>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A JNI environment that can only make strings, and remembers them.
struct StringRecordingEnv {
    JNIEnv env{};
    JNINativeInterface_ table{};
    std::vector<std::string> made;

    StringRecordingEnv() {
        table.NewStringUTF = &newStringUTF;
        env.functions = &table;
    }

    static jstring newStringUTF(JNIEnv* env, const char* utf) {
        auto* self = reinterpret_cast<StringRecordingEnv*>(env);
        self->made.emplace_back(utf);
        return reinterpret_cast<jstring>(self);
    }
};

std::string vendorText(StringRecordingEnv& recorder) {
    const jstring result = Java_de_veltranomic_SysInfo_SysInfo_getCPUType(&recorder.env, nullptr);
    EXPECT_EQ(result, reinterpret_cast<jstring>(&recorder));
    return recorder.made.empty() ? std::string() : recorder.made.back();
}

TEST(SysInfoEntry, VendorIsTheKernelsVendorId) {
    StringRecordingEnv recorder;
    const auto expected = ProcCpuinfo::readSystem().value("vendor_id");
    if (!expected) GTEST_SKIP() << "the kernel reports no vendor_id";
    EXPECT_EQ(vendorText(recorder), *expected);
    EXPECT_EQ(recorder.made.size(), 1u);
}

TEST(SysInfoEntry, SignatureFieldsAreTheKernelsBaseFields) {
    const auto info = ProcCpuinfo::readSystem();
    if (!info.baseFamily() || !info.baseModel() || !info.number("stepping")) {
        GTEST_SKIP() << "the kernel reports no processor signature";
    }
    EXPECT_EQ(Java_de_veltranomic_SysInfo_SysInfo_getCPUFamily(nullptr, nullptr),
              *info.baseFamily());
    EXPECT_EQ(Java_de_veltranomic_SysInfo_SysInfo_getCPUModel(nullptr, nullptr), *info.baseModel());
    EXPECT_EQ(Java_de_veltranomic_SysInfo_SysInfo_getCPUStepping(nullptr, nullptr),
              *info.number("stepping"));
}

// Takes the one-second measurement window.
TEST(SysInfoEntry, SpeedIsWithinAFifthOfTheNominalClock) {
    const auto nominal = ProcCpuinfo::readSystem().nominalMHz();
    if (!nominal) GTEST_SKIP() << "the kernel reports no clock rate";
    const jint measured = Java_de_veltranomic_SysInfo_SysInfo_getCPUSpeed(nullptr, nullptr);
    RecordProperty("measured_mhz", measured);
    RecordProperty("nominal_mhz", std::to_string(*nominal));
    EXPECT_LE(std::abs(measured - *nominal), 0.2 * *nominal)
        << "measured " << measured << " MHz, nominal " << *nominal << " MHz";
}

// What the entry points answer in a child process that has made an instruction fault.
struct Answers {
    bool restricted = false;
    char vendor[16] = {};
    std::size_t vendorLength = 0;
    jint family = -1;
    jint model = -1;
    jint stepping = -1;
    jint speed = -1;
};

Answers answersInChild(const std::function<bool()>& restrict) {
    int channel[2];
    if (pipe(channel) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        Answers a;
        a.restricted = restrict();
        if (a.restricted) {
            StringRecordingEnv recorder;
            const std::string vendor = vendorText(recorder);
            a.vendorLength = vendor.size();
            std::strncpy(a.vendor, vendor.c_str(), sizeof a.vendor - 1);
            a.family = Java_de_veltranomic_SysInfo_SysInfo_getCPUFamily(nullptr, nullptr);
            a.model = Java_de_veltranomic_SysInfo_SysInfo_getCPUModel(nullptr, nullptr);
            a.stepping = Java_de_veltranomic_SysInfo_SysInfo_getCPUStepping(nullptr, nullptr);
            a.speed = Java_de_veltranomic_SysInfo_SysInfo_getCPUSpeed(nullptr, nullptr);
        }
        const bool written = write(channel[1], &a, sizeof a) == static_cast<ssize_t>(sizeof a);
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    Answers a;
    const bool complete = read(channel[0], &a, sizeof a) == static_cast<ssize_t>(sizeof a);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the child died, status " << status;
    EXPECT_TRUE(complete);
    return a;
}

TEST(SysInfoEntry, WithoutIdentificationAnswersEmptyAndZero) {
    const Answers a =
        answersInChild([] { return syscall(SYS_arch_prctl, ARCH_SET_CPUID, 0) == 0; });
    if (!a.restricted) GTEST_SKIP() << "this processor cannot make identification fault";
    EXPECT_EQ(a.vendorLength, 0u);
    EXPECT_EQ(a.family, 0);
    EXPECT_EQ(a.model, 0);
    EXPECT_EQ(a.stepping, 0);
}

// The monotonic clock counts nanoseconds, so over one second it reads as about 1000 MHz.
TEST(SysInfoEntry, WithoutTimeStampCounterSpeedComesFromTheMonotonicClock) {
    const Answers a =
        answersInChild([] { return prctl(PR_SET_TSC, PR_TSC_SIGSEGV, 0, 0, 0) == 0; });
    if (!a.restricted) GTEST_SKIP() << "the time-stamp counter cannot be made to fault";
    EXPECT_GE(a.speed, 1000);
    EXPECT_LE(a.speed, 1250);
    EXPECT_EQ(a.vendor, ProcCpuinfo::readSystem().value("vendor_id").value_or(""));
    EXPECT_EQ(a.family, ProcCpuinfo::readSystem().baseFamily().value_or(0));
}

} // namespace
