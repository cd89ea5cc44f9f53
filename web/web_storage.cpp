// web_storage.cpp: IDBFS mount and sync through emscripten's FS.
#include "web/web_storage.h"

#include <emscripten.h>

namespace web {

// The page hands back the listener it was given with the folder.
extern "C" EMSCRIPTEN_KEEPALIVE void pt_web_data_folder_ready(const DataFolderReady* listener, int stored) {
    if (listener != nullptr && listener->ready != nullptr) listener->ready(listener->context, stored != 0);
}

// clang-format off
EM_JS(void, pt_open_data_folder, (const char* folder, const DataFolderReady* listener), {
    var path = UTF8ToString(folder);
    var refuse = function(why) {
        console.warn("storage: the browser refuses storage (" + why + "); " +
                     "progress lasts until the page closes");
        _pt_web_data_folder_ready(listener, 0);
    };
    try {
        if (typeof indexedDB === "undefined" || indexedDB === null) return refuse("no IndexedDB");
        // A refusal in this block reaches the listener before pt_open_data_folder returns, so its
        // fields must be filled in before the folder is opened.
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        return refuse(e && e.message ? e.message : String(e));
    }
    FS.syncfs(true, function(err) {
        if (err) {
            // Unmounting leaves the plain in-memory directory at path, so files can still be
            // written there.
            try { FS.unmount(path); } catch (e) {}
            return refuse(err && err.message ? err.message : String(err));
        }
        // Set before the listener runs, because pt_save_data_folder does nothing until this object
        // exists.
        Module.ptDataFolder = { path: path, busy: false, again: false };
        _pt_web_data_folder_ready(listener, 1);
    });
});

// Calls during a write only set a flag, so three of them lead to one further write, not three.
EM_JS(void, pt_save_data_folder, (), {
    var folder = Module.ptDataFolder;
    if (!folder) return;
    if (folder.busy) { folder.again = true; return; }
    folder.busy = true;
    var write = function() {
        // Cleared before the sync starts, so that a true value in the callback means a save was
        // asked for during this write.
        folder.again = false;
        FS.syncfs(false, function(err) {
            // Said once: a browser out of quota would refuse every later write as well.
            if (err && !folder.warned) {
                folder.warned = true;
                console.warn("storage: could not write progress to IndexedDB (" + (err.message || err) +
                             "); it lasts until the page closes");
            }
            // busy stays true across the chained write, which keeps two syncs from overlapping;
            // saves goes up once per chain.
            if (folder.again) return write();
            folder.busy = false;
            folder.saves = (folder.saves || 0) + 1;
        });
    };
    write();
});
// clang-format on

void openDataFolder(const std::string& folder, const DataFolderReady& listener) {
    // The path is copied into a JavaScript string before this returns, but the listener is kept by
    // address.
    pt_open_data_folder(folder.c_str(), &listener);
}

void saveDataFolder() { pt_save_data_folder(); }

}  // namespace web
