/*
 * Advances a looping list of sprites by elapsed time and raises the events tied to each frame as
 * it is shown.
 */
#include "draw/FrameAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ui/Image.h"

void FrameAnimation::Play() {
  playing_ = true;
  elapsed_ = 0;
  Show(0);
}

void FrameAnimation::Update() {
  if (!playing_ || frames.empty() || frameTime <= 0) return;
  elapsed_ += Time::deltaTime;
  while (playing_ && elapsed_ >= frameTime) {
    // The remainder carries over: 0.3 s at 0.125 s per frame shows two frames and keeps 0.05 s.
    elapsed_ -= frameTime;
    Show((frame_ + 1) % int(frames.size()));
  }
}

void FrameAnimation::Show(int frame) {
  frame_ = frame;
  if (image && frame < int(frames.size())) image->sprite = frames[std::size_t(frame)];
  for (auto& [at, event] : events)
    if (at == frame) event.Invoke();
}

void FrameAnimation::RemapReferences(const CopyMap& map) {
  map.Remap(image);
  for (auto& entry : events) entry.second.RemapReferences(map);
}
