// jni_entry.cpp: the native library a phone shell loads. JNI_OnLoad (reporting JNI 1.4) and the
// renderer callbacks of the shell's io.github.physicstrio.PhysicsTrioRenderer class, over one
// NativeHost; plus a few read-outs the shell's tests use.
// Depends on the JDK's jni.h, the native host and the headless backend: this desktop build of
// the library draws to an offscreen surface where a phone build would hand over its GL surface.
#include <jni.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/recorded_audio.h"
#include "engine/layer.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "platform/native_entry.h"

#ifndef PT_ASSET_DIR
#define PT_ASSET_DIR "assets"
#endif

namespace {

// What the host borrows, kept together so it outlives the host.
struct LibraryHost {
    eng::HeadlessBackend backend;
    eng::RecordedAudio audio;
    eng::Store store{std::string()};  // in memory: a phone shell would pass its files folder
    std::unique_ptr<platform::NativeHost> host;
    int loadedVersion = 0;

    LibraryHost() {
        platform::HostServices services;
        services.device = &backend.device();
        services.audio = &audio;
        services.store = &store;
        services.assetDir = PT_ASSET_DIR;
        host = std::make_unique<platform::NativeHost>(services);
    }
};

// The library's one host. A virtual machine loads the library once per process and calls the
// callbacks below as plain functions on its renderer thread, with nowhere to keep a handle, so
// this is the single place the state they share can live. Made by JNI_OnLoad, never replaced.
std::unique_ptr<LibraryHost> gLibrary;

constexpr float kFrameTime = 1.0f / 60.0f;  // seconds per nativeRender frame

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    if (!gLibrary) gLibrary = std::make_unique<LibraryHost>();
    gLibrary->loadedVersion = gLibrary->host->loadHook(vm);
    static_assert(platform::NativeHost::kJniVersion14 == JNI_VERSION_1_4, "the hook reports JNI 1.4");
    return gLibrary->loadedVersion;
}

/// The renderer created its surface of `width` x `height` pixels (again, after a loss).
JNIEXPORT void JNICALL Java_io_github_physicstrio_PhysicsTrioRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                                 jint height) {
    if (gLibrary) gLibrary->host->rendererInitialised(width, height);
}

/// One frame of 1/60 s, drawn.
JNIEXPORT void JNICALL Java_io_github_physicstrio_PhysicsTrioRenderer_nativeRender(JNIEnv*, jclass) {
    if (!gLibrary || !gLibrary->host->stage()) return;
    gLibrary->host->stage()->frame(kFrameTime);
    gLibrary->host->stage()->draw();
}

JNIEXPORT void JNICALL Java_io_github_physicstrio_PhysicsTrioRenderer_nativeOnPause(JNIEnv*, jclass) {
    if (gLibrary) gLibrary->host->onPause();
}

JNIEXPORT void JNICALL Java_io_github_physicstrio_PhysicsTrioRenderer_nativeOnResume(JNIEnv*, jclass) {
    if (gLibrary) gLibrary->host->onResume();
}

/// The JNI version JNI_OnLoad reported, 0 before it ran.
JNIEXPORT jint JNICALL Java_io_github_physicstrio_PhysicsTrioRenderer_nativeLoadedVersion(JNIEnv*, jclass) {
    return gLibrary ? gLibrary->loadedVersion : 0;
}

/// Application objects the host has made.
JNIEXPORT jint JNICALL Java_io_github_physicstrio_PhysicsTrioRenderer_nativeApplicationCount(JNIEnv*,
                                                                                             jclass) {
    return gLibrary ? gLibrary->host->applicationsCreated() : 0;
}

/// Scenes on the stage, 0 before the first nativeInit.
JNIEXPORT jint JNICALL Java_io_github_physicstrio_PhysicsTrioRenderer_nativeSceneCount(JNIEnv*, jclass) {
    eng::Stage* stage = gLibrary ? gLibrary->host->stage() : nullptr;
    return stage ? static_cast<jint>(stage->sceneCount()) : 0;
}

/// An identity of the running scene (equal values: the same scene object), 0 for none.
JNIEXPORT jlong JNICALL Java_io_github_physicstrio_PhysicsTrioRenderer_nativeSceneIdentity(JNIEnv*, jclass) {
    eng::Stage* stage = gLibrary ? gLibrary->host->stage() : nullptr;
    return stage ? static_cast<jlong>(reinterpret_cast<intptr_t>(stage->runningScene())) : 0;
}

/// The running screen's name ("MenuLayer"), or "" for none.
JNIEXPORT jstring JNICALL Java_io_github_physicstrio_PhysicsTrioRenderer_nativeScreenName(JNIEnv* env,
                                                                                          jclass) {
    eng::Stage* stage = gLibrary ? gLibrary->host->stage() : nullptr;
    std::string name;
    if (stage && stage->runningScene() && !stage->runningScene()->children().empty()) {
        name = stage->runningScene()->children().front()->describe();
    }
    return env->NewStringUTF(name.c_str());
}

}  // extern "C"
