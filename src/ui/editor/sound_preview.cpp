#include "editor/sound_preview.h"

#include <QDir>
#include <algorithm>
#include <filesystem>

#include "common/dialogs.h"
#include "io/platform.h"
#include "sound/sound_files.h"
#include "sound/wav_file.h"

#ifdef _WIN32
#include <QFile>
#include <QTimer>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <mmsystem.h>
#else
#include <QAudioDevice>
#include <QAudioOutput>
#include <QLibraryInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#endif

namespace zr4::ui {

#ifdef _WIN32

SoundPreview::SoundPreview(QObject* parent) : QObject(parent) {}

SoundPreview::~SoundPreview() {
  if (playing_) ::PlaySoundW(nullptr, nullptr, 0);
}

void SoundPreview::release() {
  if (playing_) ::PlaySoundW(nullptr, nullptr, 0);  // stops the sound before its bytes are let go
  playing_ = false;
  if (end_) end_->stop();
  wav_.clear();
}

#else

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
      failPlayback(player_->errorString());
    }
  });
  connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
    if (playing_) failPlayback(text);
  });
}

void SoundPreview::release() {
  playing_ = false;
  if (!player_) return;
  player_->stop();
  player_->setSource(QUrl());
}

#endif

void SoundPreview::fail(const QString& message) {
  release();
  dialogs().inform(message);
  emit finished(false);
}

void SoundPreview::failPlayback(const QString& reason) {
  fail(QString::fromLatin1(kPlaybackFailedMessage) +
       (reason.trimmed().isEmpty() ? QStringLiteral("the sound system gave no reason.") : reason));
}

void SoundPreview::play(const std::string& melPath, const std::string& wavPath) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(io::fsPath(melPath), ec)) {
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
#ifdef _WIN32
  if (::waveOutGetNumDevs() == 0) {
    dialogs().inform(QString::fromLatin1(kNoSoundOutputMessage));
    emit finished(false);
    return;
  }
  // test.wav is played as written: its bytes are read back and handed to PlaySound.
  QFile file(QString::fromStdString(wavPath));
  if (!file.open(QIODevice::ReadOnly)) {
    failPlayback(QStringLiteral("%1 could not be read back (%2).")
                     .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    return;
  }
  wav_ = file.readAll();
  const std::optional<int64_t> length = wavPlayingMilliseconds(std::string_view(wav_.constData(), wav_.size()));
  if (!length) {
    failPlayback(QStringLiteral("%1 is no WAV file that can be played.").arg(QDir::toNativeSeparators(file.fileName())));
    return;
  }
  playing_ = true;
  if (!::PlaySoundW(reinterpret_cast<LPCWSTR>(wav_.constData()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT)) {
    playing_ = false;
    failPlayback(QStringLiteral("the Windows sound call PlaySound failed (error %1).").arg(::GetLastError()));
    return;
  }
  // PlaySound tells nobody when the sound ends: the end is timed from the WAV's length.
  if (!end_) {
    end_ = new QTimer(this);
    end_->setSingleShot(true);
    connect(end_, &QTimer::timeout, this, [this] {
      if (!playing_) return;
      release();
      emit finished(true);
    });
  }
  end_->start(static_cast<int>(std::min<int64_t>(*length + 100, 24 * 3600 * 1000)));
#else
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
#endif
}

}  // namespace zr4::ui
