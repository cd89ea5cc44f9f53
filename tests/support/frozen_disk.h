// frozen_disk.h: a SQLite file layer over the default one that counts the calls which change
// files (write, truncate, delete) and, from a chosen call on, refuses them without touching the
// disk, so the files stay as a kill -9 at that call would leave them. Depends on libsqlite3.
#pragma once

#include <memory>

namespace testing_support {

class FrozenDisk {
public:
    /// Becomes SQLite's default file layer; connections opened from now on go through it.
    FrozenDisk();
    /// Gives the default back to the layer it wraps.
    ~FrozenDisk();
    FrozenDisk(const FrozenDisk&) = delete;
    FrozenDisk& operator=(const FrozenDisk&) = delete;

    /// Counts from 0 again; calls numbered `call` and later are refused (-1: none is).
    void freezeAt(long call);
    /// File-changing calls seen since the last freezeAt.
    long calls() const;
    /// True once a call has been refused.
    bool froze() const;

    /// What the file layer's callbacks share (SQLite hands it to them).
    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace testing_support
