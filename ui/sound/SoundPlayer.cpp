/*
 * Plays one system sound at a time, through an audio sink where one works and otherwise by the
 * application's bell. Play asks Busy first, then PlayAudio, which creates the Audio object on
 * first use and keeps it, and at the end restarts the timer that Busy reads. Whether a sound is
 * still playing is judged by its computed length, not by the sink's state.
 */
#include "ui/sound/SoundPlayer.h"

#include <QApplication>

#ifdef KORVEL_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#endif

namespace {
// Sounds closer together than this merge in the ear; the bell gets the same gap.
constexpr int kGapMs = 40;
constexpr int kPreferredRate = 22050;
}  // namespace

#ifdef KORVEL_HAVE_MULTIMEDIA
// On each early return of the constructor `usable` stays false, so it has to be checked before
// Start, which uses the sink without a test.
struct SoundPlayer::Audio {
    bool usable = false;
    QAudioFormat format;
    QByteArray data;
    QBuffer buffer;
    // Last, so that it stops before the buffer it reads goes away.
    std::unique_ptr<QAudioSink> sink;

    Audio() {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return;
        format.setSampleRate(kPreferredRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            // Takes the device's own rate and channel count but keeps 16-bit samples, the only
            // kind Pcm16 makes.
            format = device.preferredFormat();
            format.setSampleFormat(QAudioFormat::Int16);
            if (!device.isFormatSupported(format))
                return;
        }
        sink = std::make_unique<QAudioSink>(device, format);
        if (sink->isNull()) {
            sink.reset();
            return;
        }
        QObject::connect(sink.get(), &QAudioSink::stateChanged, sink.get(),
                         [this](QAudio::State state) {
                             if (state == QAudio::IdleState)
                                 sink->stop();
                         });
        usable = true;
    }

    bool Start(SystemSound sound) {
        // The sink lets go of the buffer before its contents change, and the buffer is closed
        // because QBuffer::setData does nothing while it is open.
        sink->stop();
        buffer.close();
        data = tone_synth::Pcm16(sound, format.sampleRate(), format.channelCount());
        buffer.setData(data);
        if (!buffer.open(QIODevice::ReadOnly))
            return false;
        sink->start(&buffer);
        if (sink->error() != QAudio::NoError) {
            sink->stop();
            // A sink that fails to start is not tried again; later sounds ring the bell.
            usable = false;
            return false;
        }
        return true;
    }
};
#else
struct SoundPlayer::Audio {
    bool usable = false;
    bool Start(SystemSound) { return false; }
};
#endif

SoundPlayer::SoundPlayer() = default;
SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::Busy() const {
    // The timer is invalid until the first sound, so that one is not dropped.
    return started_.isValid() && started_.elapsed() < busyMs_;
}

bool SoundPlayer::PlayAudio(SystemSound sound) {
    if (!audioEnabled_)
        return false;
    if (!audio_)
        audio_ = std::make_unique<Audio>();
    return audio_->usable && audio_->Start(sound);
}

bool SoundPlayer::Play(SystemSound sound) {
    if (Busy())
        return false;
    if (PlayAudio(sound)) {
        lastOutput_ = Output::Audio;
    } else {
        QApplication::beep();
        lastOutput_ = Output::Bell;
    }
    // For Exclamation this is 290 + 40, so requests are dropped for 330 ms.
    busyMs_ = tone_synth::DurationMs(sound) + kGapMs;
    started_.start();
    return true;
}
