// quad_lines.h: a frame's recorded geometry calls as the text lines bench/plain_sdl.cpp draws
// with plain SDL calls, one quad a line:
//   q FILE SX SY SW SH LLX LLY LRX LRY ULX ULY R G B A ADD
// FILE: the texture's asset file ("-": a made texture, drawn as white); SX..SH: its texels
// (pixels of FILE); LL, LR, UL: the quad's lower left, lower right and upper left corners in
// output pixels (y down); R G B A: tint; ADD: 1 for additive blending.
#pragma once

#include <cstdio>
#include <vector>

#include "bench/recording_device.h"

namespace bench {

/// Writes the quads of `calls`; returns how many.
long writeQuadLines(FILE* out, const std::vector<RecordingDevice::Call>& calls);

}  // namespace bench
