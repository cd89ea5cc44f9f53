// web_storage.h: the browser's data folder: an IDBFS mount read back from IndexedDB before the
// first frame and written out after every store flush.
// Depends on emscripten (the folder lives in its file system).
#pragma once

#include <string>

namespace web {

/// Who hears that the data folder is ready: `ready(context, stored)`.
struct DataFolderReady {
    void (*ready)(void* context, bool stored) = nullptr;
    void* context = nullptr;
};

/// Mounts IDBFS at `folder` and reads what IndexedDB holds into it, then calls `listener` with
/// true, or with false (after one console line) when the browser refuses storage: the game
/// then plays on with its progress in memory. The listener runs once, from the browser's event
/// loop; the caller keeps it alive until then.
void openDataFolder(const std::string& folder, const DataFolderReady& listener);

/// Writes the folder out to IndexedDB. A call while a write is running queues one more write,
/// so the last state always lands.
void saveDataFolder();

}  // namespace web
