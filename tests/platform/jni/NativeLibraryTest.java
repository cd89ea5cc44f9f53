// NativeLibraryTest.java: loads the native library from a JVM, as a phone shell does, calls the
// renderer-initialised callback twice and checks that the second call builds nothing new.
// Exits 0 when every check holds, 1 (after naming each failed check) otherwise.
import io.github.physicstrio.PhysicsTrioRenderer;

public final class NativeLibraryTest {
    private static int failures = 0;

    private static void check(boolean holds, String what) {
        System.out.println((holds ? "ok    " : "FAILED ") + what);
        if (!holds) failures++;
    }

    public static void main(String[] args) {
        final int jniVersion14 = 0x00010004;
        check(PhysicsTrioRenderer.nativeLoadedVersion() == jniVersion14, "JNI_OnLoad reported JNI 1.4");
        check(PhysicsTrioRenderer.nativeApplicationCount() == 0, "loading alone builds no application");

        PhysicsTrioRenderer.nativeInit(960, 640);
        PhysicsTrioRenderer.nativeRender();
        final long firstScene = PhysicsTrioRenderer.nativeSceneIdentity();
        check(PhysicsTrioRenderer.nativeApplicationCount() == 1, "the first callback builds the application");
        check(firstScene != 0, "the first callback shows a screen");
        check("MenuLayer".equals(PhysicsTrioRenderer.nativeScreenName()), "the first screen is the main menu: "
                + PhysicsTrioRenderer.nativeScreenName());

        PhysicsTrioRenderer.nativeInit(1280, 800);
        PhysicsTrioRenderer.nativeRender();
        check(PhysicsTrioRenderer.nativeApplicationCount() == 1, "the second callback builds no second application");
        check(PhysicsTrioRenderer.nativeSceneIdentity() == firstScene, "the second callback builds no second main menu");
        check(PhysicsTrioRenderer.nativeSceneCount() == 1, "one scene on the stage after both callbacks");

        System.exit(failures == 0 ? 0 : 1);
    }
}
