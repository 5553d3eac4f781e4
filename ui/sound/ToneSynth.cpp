/*
 * Describes each system sound as a list of tone bursts and renders it as 16-bit PCM. Bursts is the
 * single source: DurationMs takes the latest burst end from it, and Pcm16 sizes its signal by that
 * length before adding the bursts in. The signal is built once as doubles, then clamped, scaled
 * and copied to every channel.
 */
#include "ui/sound/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {
// Fade at both ends of a burst, so that the speaker does not click.
constexpr double kFadeMs = 6.0;
// Peak level as a fraction of full scale.
constexpr double kLevel = 0.45;
// A little of the third harmonic carries a low tone on small speakers.
constexpr double kThirdHarmonic = 0.25;
}  // namespace

namespace tone_synth {

std::vector<ToneBurst> Bursts(SystemSound sound) {
    switch (sound) {
        case SystemSound::Exclamation:
            return {{440.0, 0, 110}, {440.0, 180, 110}};
        case SystemSound::Hand:
            return {{300.0, 0, 420}};
        case SystemSound::Information:
            return {{660.0, 0, 140}};
    }
    return {};
}

int DurationMs(SystemSound sound) {
    int end = 0;
    for (const ToneBurst& b : Bursts(sound))
        end = std::max(end, b.startMs + b.lengthMs);
    return end;
}

QByteArray Pcm16(SystemSound sound, int sampleRate, int channels) {
    if (sampleRate <= 0 || channels <= 0)
        return {};
    // Widened before the multiplication, so that it cannot overflow an int. Hand at 22050 Hz gives
    // 420 * 22050 / 1000 = 9261 frames.
    const qsizetype frames = static_cast<qsizetype>(DurationMs(sound)) * sampleRate / 1000;
    std::vector<double> signal(static_cast<std::size_t>(frames), 0.0);
    // Divides by the largest sum the two sines could reach, which keeps a burst within kLevel:
    // 0.45 / 1.25 = 0.36.
    const double norm = kLevel / (1.0 + kThirdHarmonic);
    for (const ToneBurst& b : Bursts(sound)) {
        const qsizetype first = static_cast<qsizetype>(b.startMs) * sampleRate / 1000;
        const qsizetype count = static_cast<qsizetype>(b.lengthMs) * sampleRate / 1000;
        const double fade = kFadeMs * sampleRate / 1000.0;
        for (qsizetype i = 0; i < count && first + i < frames; ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            const double w = 2.0 * std::numbers::pi * b.frequencyHz * t;
            // Distance in samples to the nearer end of the burst, 0 at the first and last sample.
            // At 22050 Hz the fade is 132.3 samples long, so sample 66 plays at about half level.
            const double edge = std::min<double>(static_cast<double>(i), count - 1 - i);
            const double envelope = std::min(1.0, edge / fade);
            signal[static_cast<std::size_t>(first + i)] +=
                envelope * norm * (std::sin(w) + kThirdHarmonic * std::sin(3.0 * w));
        }
    }
    QByteArray pcm;
    pcm.resize(frames * channels * 2);
    char* out = pcm.data();
    for (double v : signal) {
        const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
        // Split as unsigned, low byte first whatever the host's byte order: -2 becomes FE FF.
        const auto u = static_cast<std::uint16_t>(s);
        for (int c = 0; c < channels; ++c) {
            *out++ = static_cast<char>(u & 0xFF);
            *out++ = static_cast<char>(u >> 8);
        }
    }
    return pcm;
}

}  // namespace tone_synth
