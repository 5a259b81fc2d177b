/*
 * Plays one-shot clips and then a looping one through an audio source, moving scene time by hand
 * and comparing isPlaying() with the clip lengths.
 */
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include "support/scene/scene_driver.h"

namespace gorvex {
namespace {

TEST(Audio, PlaysForTheLengthOfItsClipsWithoutADevice) {
    test::SceneDriver driver;
    AudioSource& source = driver.root().AddChild("Sound").Add<AudioSource>();
    const AudioClipPtr effect = AudioClip::Load("se_deal"), tune = AudioClip::Load("bgm_title");
    EXPECT_NEAR(effect->length(), 1.2, 0.8);
    EXPECT_NEAR(tune->length(), 100, 90);
    EXPECT_THROW(AudioClip::Load("no_such_sound"), std::invalid_argument);

    source.PlayOnce(effect, 1);
    source.PlayOnce(AudioClip::Load("se_click"), 1);
    // Stops 0.05 before the first clip ends, then goes 0.05 past it. The second one-shot must not
    // outlast that point.
    driver.Run(effect->length() - 0.05);
    EXPECT_TRUE(source.isPlaying());
    driver.Run(0.1);
    EXPECT_FALSE(source.isPlaying());

    source.clip = tune;
    source.loop = true;
    source.Play();
    driver.world().Step(3 * tune->length());
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace gorvex
