#include "editor/sound_preview.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QDir>
#include <QLibraryInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <filesystem>

#include "common/dialogs.h"
#include "sound/sound_files.h"
#include "sound/wav_file.h"

namespace zr4::ui {

namespace {
// Debian's Qt 6.4 defaults to its GStreamer backend, which plays WAV files only with further plugin
// packages; the FFmpeg backend in the same package plays them as they are (and is Qt's own default
// from 6.5). An explicit choice by the user's environment is kept.
void preferFfmpegBackend() {
  static bool chosen = false;
  if (chosen) return;
  chosen = true;
  if (!qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) return;
  const QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/multimedia"));
  if (!plugins.entryList({QStringLiteral("*ffmpeg*")}, QDir::Files).isEmpty()) {
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  }
}
}  // namespace

SoundPreview::SoundPreview(QObject* parent) : QObject(parent) { preferFfmpegBackend(); }

SoundPreview::~SoundPreview() = default;

void SoundPreview::ensurePlayer() {
  if (player_) return;
  player_ = new QMediaPlayer(this);
  output_ = new QAudioOutput(this);
  player_->setAudioOutput(output_);
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    if (!playing_) return;
    if (status == QMediaPlayer::EndOfMedia) {
      release();
      emit finished(true);
    } else if (status == QMediaPlayer::InvalidMedia) {
      fail(QString::fromLatin1(kPlaybackFailedMessage) + player_->errorString());
    }
  });
  connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
    if (playing_) fail(QString::fromLatin1(kPlaybackFailedMessage) + text);
  });
}

void SoundPreview::release() {
  playing_ = false;
  if (!player_) return;
  player_->stop();
  player_->setSource(QUrl());
}

void SoundPreview::fail(const QString& message) {
  release();
  dialogs().inform(message);
  emit finished(false);
}

void SoundPreview::play(const std::string& melPath, const std::string& wavPath) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(melPath, ec)) {
    dialogs().inform(QString::fromStdString(soundVanishedMessage(melPath)));
    emit finished(false);
    return;
  }
  // A sound still playing holds test.wav open; let it go before the file is replaced.
  const bool interrupted = playing_;
  release();
  if (interrupted) emit finished(false);

  if (Status written = convertMelToWav(melPath, wavPath); !written) {
    dialogs().inform(QString::fromStdString(written.error()));
    emit finished(false);
    return;
  }
  if (QMediaDevices::audioOutputs().isEmpty()) {
    dialogs().inform(QString::fromLatin1(kNoSoundOutputMessage));
    emit finished(false);
    return;
  }
  ensurePlayer();
  output_->setDevice(QMediaDevices::defaultAudioOutput());
  playing_ = true;
  player_->setSource(QUrl::fromLocalFile(QString::fromStdString(wavPath)));
  player_->play();
}

}  // namespace zr4::ui
