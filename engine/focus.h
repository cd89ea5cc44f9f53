// focus.h: keyboard focus over the pressable things of the shown screen (menu items and nodes
// marked focusable): which target an arrow, Tab or Shift+Tab reaches from the focused one.
// Pure geometry on boxes in stage points; the stage owns the focus and draws it.
#pragma once

#include <vector>

#include "geometry.h"
#include "input.h"

namespace eng {

/// Where each target sits, in stage points.
using FocusBoxes = std::vector<Rect>;

/// Indices of `boxes` in reading order: rows from the top of the screen down (centres within
/// kFocusRowTolerance points of height share a row), each row left to right.
std::vector<int> readingOrder(const FocusBoxes& boxes);

/// Centres closer than this in y count as one row, in points.
constexpr float kFocusRowTolerance = 12.0f;

/// The target that focus key `key` reaches from target `from` (-1: nothing is focused yet,
/// which gives the first target in reading order). Arrows go to the nearest target whose centre
/// lies that way, preferring ones in line; with none that way the focus stays. Next and
/// Previous walk the reading order and wrap. -1 only when there are no targets.
int moveFocus(const FocusBoxes& boxes, int from, Key key);

}  // namespace eng
