// query_callback.h: the touch pick: the first fixture whose shape holds a point.
#pragma once

#include <box2d/box2d.h>

#include "engine/geometry.h"

namespace play {

class QueryCallback : public b2QueryCallback {
public:
    explicit QueryCallback(const b2Vec2& p) : point(p) {}
    ~QueryCallback() override = default;
    /// Stops at the first fixture of any body type whose shape contains the point.
    bool ReportFixture(b2Fixture* f) override;

    b2Vec2 point;                  ///< metres
    b2Fixture* fixture = nullptr;  ///< the hit, or null
};

/// The fixture under `screenPoint` (stage points), or null. Probes a 0.002 m box around it.
b2Fixture* pickBodyAt(b2World* world, eng::Vec2 screenPoint);

}  // namespace play
