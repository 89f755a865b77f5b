// BM_VideoFrame: what one frame of a shipped jigsaw completion clip costs the video player: decoding
// the next VP8 frame and converting it to RGBA (the streaming texture's pixels). The clip is decoded
// from memory and rewound at its end, so every iteration is one real frame.
#include <benchmark/benchmark.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"
#include "app/GameTypes.h"

static void BM_VideoFrame(benchmark::State& state) {
  game::RegisterGameTypes();
  engine::Engine e(engine::EngineConfig{});
  auto* clip = e.assets().Load<engine::VideoClip>("videos/ChapterSprite1_Board1");
  auto bytes = clip ? clip->Bytes() : nullptr;
  engine::VideoDecoder dec;
  if (!bytes || !dec.Open(bytes)) {
    state.SkipWithError("the shipped clip did not open");
    return;
  }
  engine::VideoFrame f;
  for (auto _ : state) {
    engine::VideoDecoder::Result r = dec.Next(f);
    if (r == engine::VideoDecoder::Result::End) {
      state.PauseTiming();
      dec.Rewind();
      state.ResumeTiming();
      r = dec.Next(f);
    }
    if (r != engine::VideoDecoder::Result::Frame) {
      state.SkipWithError(dec.error().c_str());
      return;
    }
    benchmark::DoNotOptimize(f.rgba.data());
  }
  state.counters["pixels"] = double(f.width * f.height);
}
BENCHMARK(BM_VideoFrame)->Unit(benchmark::kMillisecond);
