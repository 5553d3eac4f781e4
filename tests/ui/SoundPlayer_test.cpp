/*
 * Checks the synthesized system sounds by measuring their raw 16-bit samples, and the player by
 * what a second call returns while a tone is still sounding. The measuring helpers share one
 * sample reader: one counts sign changes to get a frequency, the other finds the loudest sample in
 * a time window. The player test runs once with audio off and once with it on, each time on a
 * fresh player.
 */
#include "ui/sound/SoundPlayer.h"

#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A sample is two bytes, low byte first: 0x34 0x12 reads as 0x1234. The bytes go through uint8_t
// because a negative char would sign-extend and overwrite the high byte.
std::int16_t SampleAt(const QByteArray& pcm, int frame, int channels = 1) {
    const int at = frame * channels * 2;
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(pcm[at]) |
                                     (static_cast<std::uint8_t>(pcm[at + 1]) << 8));
}

// Frequency of the signal between two times, by its zero crossings.
double MeasuredHz(const QByteArray& pcm, int rate, int fromMs, int toMs) {
    int crossings = 0;
    const int first = fromMs * rate / 1000, last = toMs * rate / 1000;
    for (int i = first + 1; i < last; ++i) {
        if ((SampleAt(pcm, i - 1) < 0) != (SampleAt(pcm, i) < 0))
            ++crossings;
    }
    // A period crosses zero twice. 440 Hz over 90 ms is 39.6 periods, about 79 crossings, which
    // gives 79 / 2 / 0.09 = 438.9; one crossing more or less moves the result by 5.6 Hz, inside
    // the tolerance of 15.
    return crossings / 2.0 / ((toMs - fromMs) / 1000.0);
}

int PeakBetween(const QByteArray& pcm, int rate, int fromMs, int toMs) {
    int peak = 0;
    for (int i = fromMs * rate / 1000; i < toMs * rate / 1000; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(SampleAt(pcm, i))));
    }
    return peak;
}

TEST(ToneSynth, ExclamationIsADoubleBeepAndHandALowerLongerTone) {
    const int rate = 22050;
    const QByteArray exclamation = tone_synth::Pcm16(SystemSound::Exclamation, rate);
    const QByteArray hand = tone_synth::Pcm16(SystemSound::Hand, rate);
    ASSERT_EQ(exclamation.size(),
              tone_synth::DurationMs(SystemSound::Exclamation) * rate / 1000 * 2);

    EXPECT_NEAR(MeasuredHz(exclamation, rate, 10, 100), 440.0, 15.0);
    EXPECT_EQ(PeakBetween(exclamation, rate, 115, 175), 0) << "silence between the beeps";
    EXPECT_GT(PeakBetween(exclamation, rate, 190, 280), 8000) << "second beep";

    EXPECT_NEAR(MeasuredHz(hand, rate, 10, 400), 300.0, 10.0);
    EXPECT_GT(tone_synth::DurationMs(SystemSound::Hand), 300);
    EXPECT_GT(PeakBetween(hand, rate, 50, 350), 8000);

    // Stereo output carries the same signal on both channels.
    const QByteArray stereo = tone_synth::Pcm16(SystemSound::Hand, 48000, 2);
    // Dropping the first two bytes puts the second channel where the first one was read.
    for (int frame : {100, 5000, 12345}) {
        EXPECT_EQ(SampleAt(stereo, frame, 2),
                  static_cast<std::int16_t>(SampleAt(stereo.mid(2), frame, 2)));
    }
    EXPECT_TRUE(tone_synth::Pcm16(SystemSound::Hand, 0).isEmpty());
}

TEST(SoundPlayer, ASoundWhileOneIsPlayingIsDropped) {
    for (bool audio : {false, true}) {
        SoundPlayer player;
        player.SetAudioEnabled(audio);
        ASSERT_TRUE(player.Play(SystemSound::Hand));
        EXPECT_NE(player.LastOutput(), SoundPlayer::Output::None);
        if (!audio) {
            EXPECT_EQ(player.LastOutput(), SoundPlayer::Output::Bell);
        }
        EXPECT_FALSE(player.Play(SystemSound::Exclamation));
        EXPECT_FALSE(player.Play(SystemSound::Hand));
        // Once the tone is over the next one plays.
        EXPECT_TRUE(WaitFor([&] { return player.Play(SystemSound::Exclamation); },
                            std::chrono::seconds(3)));
    }
}

}  // namespace
