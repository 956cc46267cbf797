/*
 * Builds a sound manager from silent clips of known length and steps the scene frame by frame to
 * check its volumes, its voices and the chaining of its music. Make fills the clip lists and
 * activates the manager, which then has its players; the first track starts only with the first
 * frame. The clips' lengths and the frame counts are chosen together, so changing one can undo
 * what a test shows. The last test leaves the manager aside and reads real WAV files through the
 * resource search path.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "platform/SceneFixture.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/io/Resources.h"
#include "support/NativeOnly.h"
#include "support/PngFixture.h"
#include "support/WavFixture.h"

namespace {

class SoundManagerTest : public SceneTest {
 protected:
  // The object is inactive while its lists are filled, so the manager wakes with the clips in
  // place; its players are there as soon as Make returns.
  SoundManager* Make(int tracks = 2, float trackLength = 3.0f) {
    GameObject* o = GameObject::Create("SoundManager");
    o->SetActive(false);
    auto* m = o->AddComponent<SoundManager>();
    for (int i = 0; i < 3; ++i) m->acCats.push_back(AudioClip::Silent("cat", 1.0f));
    m->acWater = {AudioClip::Silent("water", 0.5f)};
    m->acCrumbling = {AudioClip::Silent("crumble", 1.5f), AudioClip::Silent("crumble", 1.5f)};
    for (int i = 0; i < 3; ++i) m->acBtnTouch.push_back(AudioClip::Silent("button", 0.4f));
    m->acCoin = {AudioClip::Silent("coin", 1.0f)};
    for (int i = 0; i < tracks; ++i) m->acBGM.push_back(AudioClip::Silent("track", trackLength));
    m->acLake = AudioClip::Silent("lake", 4.0f);
    o->SetActive(true);
    return m;
  }
  // The static pointer outlives a test, so it is cleared before the scene goes and the next test
  // does not find the old manager.
  void TearDown() override {
    SoundManager::instance = nullptr;
    SceneTest::TearDown();
  }
};

TEST_F(SoundManagerTest, OnePlayerPerClipWithTheGroupsVolumesAndPitch) {
  SoundManager* m = Make();
  ASSERT_EQ(m->asCats.size(), 3u);
  EXPECT_EQ(m->asCats[1]->clip, m->acCats[1]);
  ASSERT_EQ(m->asCrumbling.size(), 2u);
  EXPECT_EQ(m->asCrumbling[0]->pitch, 1.5f);
  EXPECT_EQ(m->asCrumbling[0]->volume, 0.5f);
  EXPECT_EQ(m->asCats[0]->pitch, 1.0f);
  EXPECT_TRUE(m->asLake->loop);
  EXPECT_EQ(m->asLake->volume, 0.2f);
  EXPECT_EQ(m->asBGM->clip, m->acBGM[0]);
  EXPECT_FALSE(m->asBGM->loop) << "the repeater chains the tracks";

  // MuteOff is the call that silences and MuteOn the one that brings sound back. Each group
  // returns to its own volume, so crumbling must come back at 0.5 and the lake at 0.2, not at 1.
  m->MuteOff();
  for (auto* group : {&m->asCats, &m->asWater, &m->asCrumbling, &m->asBtnTouch, &m->asCoin})
    for (AudioSource* s : *group) EXPECT_EQ(s->volume, 0.0f);
  EXPECT_EQ(m->asBGM->volume, 0.0f);
  EXPECT_EQ(m->asLake->volume, 0.0f);
  m->MuteOn();
  for (AudioSource* s : m->asCrumbling) EXPECT_EQ(s->volume, 0.5f);
  EXPECT_EQ(m->asLake->volume, 0.2f);
  EXPECT_EQ(m->asCats[2]->volume, 1.0f);
  EXPECT_EQ(m->asBGM->volume, 1.0f);
}

TEST_F(SoundManagerTest, VoicesRestartWhileCoinsOverlapAndSilenceKeepsThingsPlaying) {
  SoundManager* m = Make();
  Frames(2);
  m->PlaySE_Cat(1);
  Frames(10);  // 0.25 s
  // The cat clip lasts 1 s and only 0.25 s has passed, so the first sound would still be heard if
  // the second did not replace it.
  m->PlaySE_Cat(1);
  EXPECT_EQ(m->asCats[1]->SoundingCount(), 1) << "a second cat sound restarts the first";
  EXPECT_LT(m->asCats[1]->time(), 0.01f);
  m->RandomCoin();
  Frames(4);
  m->RandomCoin();
  EXPECT_EQ(m->asCoin[0]->SoundingCount(), 2) << "a second coin sound overlaps the first";
  m->PlaySE_BtnTouch(2);
  m->PlaySE_BtnTouch(2);
  EXPECT_EQ(m->asBtnTouch[2]->SoundingCount(), 2);
  m->Play_Lake();
  m->MuteOff();
  // At 0.025 s a frame this outlasts the 4 s lake clip twice over, and the 1 s cat clip, which
  // does not loop, has ended.
  Frames(400);  // 10 s: the loop outlasts its clip
  EXPECT_TRUE(m->asLake->isPlaying());
  EXPECT_FALSE(m->asCats[1]->isPlaying());
  m->PlaySE_Water(0);
  EXPECT_TRUE(m->asWater[0]->isPlaying()) << "sounds started while silenced still play, at volume 0";
  EXPECT_EQ(m->asWater[0]->volume, 0.0f);
  m->Stop_Lake();
  EXPECT_FALSE(m->asLake->isPlaying());
  m->PlaySE_Cat(7);  // no such clip: nothing happens
}

TEST_F(SoundManagerTest, MusicChainsByTrackLengthAndOneTrackFollowsItself) {
  // The seed is fixed to make the run repeatable.
  Random::InitState(3);
  SoundManager* m = Make(1, 2.0f);
  Frames(1);  // Start: the first track
  ASSERT_TRUE(m->asBGM->isPlaying());
  Frames(60);  // 1.5 s
  EXPECT_GT(m->asBGM->time(), 1.4f);
  // 85 frames have now run, 2.125 s, so the 2 s track is about 0.125 s into its second playing.
  // The limit of 0.6 leaves room for a late restart.
  Frames(24);  // past 2 s: the repeater played it again
  EXPECT_TRUE(m->asBGM->isPlaying());
  EXPECT_LT(m->asBGM->time(), 0.6f);
  EXPECT_EQ(m->asBGM->clip, m->acBGM[0]);
}

TEST(AudioClipTest, WavLengthsAndPitchedCopies) {
  PURRVALE_NATIVE_ONLY("it needs an audio device");
  ResourceFixture res("audio");
  WriteWav(res.root() / "Audio/Coin/0.wav", 0.5f);
  WriteWav(res.root() / "Audio/Coin/1.wav", 0.25f, 22050);
  WriteWav(res.root() / "Audio/Coin/10.wav", 1.0f);
  // The search path is shared by the whole program, so it is put back at the end for the tests
  // that follow.
  auto saved = Resources::SearchPath();
  Resources::SetSearchPath({res.root().string()});
  std::vector<AudioClip*> clips = AudioLibrary::LoadAllAudioClips("Audio/Coin");
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[2]->name, "10");
  EXPECT_NEAR(clips[0]->length(), 0.5f, 1e-3);
  EXPECT_NEAR(clips[1]->length(), 0.25f, 1e-3);
  // With the dummy driver the samples decode and a pitch of 2 halves them.
  EXPECT_NE(clips[0]->Samples(1.0f), nullptr);
  EXPECT_NE(clips[0]->Samples(2.0f), nullptr);
  EXPECT_NE(clips[0]->Samples(2.0f), clips[0]->Samples(1.0f));
  EXPECT_EQ(AudioLibrary::LoadAudioClip("Audio/Coin/99"), nullptr);
  Resources::SetSearchPath(saved);
}

}  // namespace
