#pragma once
// Audio through SDL2_mixer; silent and counted when headless.
namespace engine {
class Audio {
 public:
  explicit Audio(bool headless);
  ~Audio();
  bool headless() const { return headless_; }
 private:
  bool headless_;
};
}  // namespace engine
