// audio_switches.cpp: the music switch.
#include "app/audio_switches.h"

#include "app/sound_names.h"
#include "app/store_keys.h"
#include "engine/stage.h"
#include "engine/store.h"

namespace app {

// Switches the stored flag and the audible music together, then saves once, so the next screen
// built from the store agrees with what is playing.
void flipMusicSwitch() {
    eng::Stage& stage = eng::Stage::current();
    stage.audio().playEffect(app::kButtonSound);
    eng::Store& store = stage.store();
    // A store without the key counts as off, so the first flip turns music on.
    if (store.getBool(kMusicOn, false)) {
        stage.audio().pauseBackgroundMusic();
        store.setBool(kMusicOn, false);
    } else {
        stage.audio().resumeBackgroundMusic();
        store.setBool(kMusicOn, true);
    }
    store.flush();
}

}  // namespace app
