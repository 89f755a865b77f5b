#pragma once
// The completion clip of a jigsaw board: its finished picture cut into the board's hexagon pieces,
// which fly in from around the frame and settle on their cells, then a shine sweeps over the
// finished picture and it glows once. 2.5 s at 24 frames a second, 480x276 (the picture's aspect).
// Written under a content root as videos/<board>.webm with its asset videos/<board>.json.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/jigsaw_slicer/Slicer.h"
#include "tools/jigsaw_video/ClipEncoder.h"

namespace clips {

constexpr int kClipWidth = 480, kClipHeight = 276, kClipRate = 24, kClipFrames = 60;

/// Frame `index` (0 .. kClipFrames - 1) of the clip of the picture `full`: RGBA, rows from the top.
std::vector<uint8_t> RenderFrame(const slicer::Picture& full, int index);
/// The whole clip of one board as a WebM file.
bool EncodeBoardClip(const slicer::BoardSpec& spec, std::vector<uint8_t>& file, std::string& error);
/// Writes videos/<board>.webm and videos/<board>.json under `contentRoot`.
bool WriteBoardClip(const std::string& contentRoot, const slicer::BoardSpec& spec, std::string& error);
/// Every shipped board's clip.
bool WriteAllClips(const std::string& contentRoot, std::string& error);

}  // namespace clips
