// PhysicsTrioRenderer.java: the phone shell's side of the native library, as its renderer
// calls it: load the library, then the callbacks.
package io.github.physicstrio;

public final class PhysicsTrioRenderer {
    static {
        System.loadLibrary("physics-trio-native");
    }

    private PhysicsTrioRenderer() {}

    /** The drawing surface of width x height pixels exists (called again after each loss). */
    public static native void nativeInit(int width, int height);
    /** One frame of 1/60 s. */
    public static native void nativeRender();
    public static native void nativeOnPause();
    public static native void nativeOnResume();

    // Read-outs for tests.
    public static native int nativeLoadedVersion();
    public static native int nativeApplicationCount();
    public static native int nativeSceneCount();
    public static native long nativeSceneIdentity();
    public static native String nativeScreenName();
}
