// The native methods of the host class de.veltranomic.SysInfo.SysInfo.
#include "de_veltranomic_SysInfo_SysInfo.h"

#include "../bridge/entry_guard.h"
#include "clock_measurement.h"
#include "processor_id.h"

using namespace cpuprobe;

// Keeps the calling thread busy for about one second on every call, as no result is cached.
JNIEXPORT jint JNICALL Java_de_veltranomic_SysInfo_SysInfo_getCPUSpeed(JNIEnv*, jobject) {
    return hlr::guardedEntry<jint>(0, [] { return measureClockMHz(); });
}

JNIEXPORT jstring JNICALL Java_de_veltranomic_SysInfo_SysInfo_getCPUType(JNIEnv* env, jobject) {
    return hlr::guardedEntry<jstring>(nullptr, [env] {
        // A buffer per call, so that concurrent callers never write the same bytes.
        const VendorText vendor = readVendor();
        // NewStringUTF reads up to the first zero byte, so the array's last byte must stay zero.
        // Without identification the text is empty, and Java gets an empty string, not null.
        return env->NewStringUTF(vendor.data());
    });
}

// Reads the signature anew on each call; 0 also comes back when identification is unavailable.
JNIEXPORT jint JNICALL Java_de_veltranomic_SysInfo_SysInfo_getCPUFamily(JNIEnv*, jobject) {
    return hlr::guardedEntry<jint>(0, [] { return readSignature().family; });
}

// The base model digit alone: signature 0x906EA gives 14, not 158.
JNIEXPORT jint JNICALL Java_de_veltranomic_SysInfo_SysInfo_getCPUModel(JNIEnv*, jobject) {
    return hlr::guardedEntry<jint>(0, [] { return readSignature().model; });
}

JNIEXPORT jint JNICALL Java_de_veltranomic_SysInfo_SysInfo_getCPUStepping(JNIEnv*, jobject) {
    return hlr::guardedEntry<jint>(0, [] { return readSignature().stepping; });
}
