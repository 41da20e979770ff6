/*
 * Plays the machine's tones through waveOut, opening the device when a tone comes and closing it
 * after a quiet spell. play opens it and hands the tone to the synthesizer; rest has to be called
 * repeatedly, since it refills the finished buffers from then on and counts the quiet time.
 * Device, synthesizer and prepared headers live and end together, between openDevice and
 * closeDevice.
 */
#include "hosts/win32/wave_audio.h"

#include <cstdio>

#include "platform/files/windows/wide_names.h"

namespace lw {

namespace {
constexpr int sampleRate = 48'000;
constexpr int bufferSamples = 512;  // three of them: 32 ms of sound queued
constexpr double restAfterSeconds = 5;
constexpr WORD bitsPerSample = 16;
}  // namespace

WaveAudio::WaveAudio(Steps stepsPerSecond)
    : stepsPerSecond_(stepsPerSecond), event_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

WaveAudio::~WaveAudio() {
  // The device goes first, as it signals the event while open.
  closeDevice();
  if (event_ != nullptr) CloseHandle(event_);
}

void WaveAudio::silence(const std::string& why) {
  silenceMessage_ = "no sound device (" + why + "): the alarm will be silent";
  std::fprintf(stderr, "lumenwatch: %s\n", silenceMessage_.c_str());
}

bool WaveAudio::openDevice() {
  if (device_ != nullptr) return true;
  if (silent()) return false;
  if (waveOutGetNumDevs() == 0) {
    silence("no waveOut device");
    return false;
  }
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = sampleRate;
  format.wBitsPerSample = bitsPerSample;
  format.nBlockAlign = format.nChannels * bitsPerSample / 8;
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  MMRESULT opened = waveOutOpen(&device_, WAVE_MAPPER, &format, DWORD_PTR(event_), 0, CALLBACK_EVENT);
  if (opened != MMSYSERR_NOERROR) {
    device_ = nullptr;
    wchar_t text[MAXERRORLENGTH] = L"";
    waveOutGetErrorTextW(opened, text, MAXERRORLENGTH);
    silence("waveOutOpen: " + utf8Of(text));
    return false;
  }
  synth_.emplace(sampleRate, stepsPerSecond_);
  for (int i = 0; i < bufferCount; ++i) {
    samples_[i].assign(bufferSamples, 0);
    headers_[i] = {};
    headers_[i].lpData = reinterpret_cast<LPSTR>(samples_[i].data());
    headers_[i].dwBufferLength = bufferSamples * sizeof(std::int16_t);
    waveOutPrepareHeader(device_, &headers_[i], sizeof(WAVEHDR));
    // Marked done by hand after preparing, so that the first refill takes all the buffers as if
    // they had been played.
    headers_[i].dwFlags |= WHDR_DONE;  // to be filled
  }
  refill();
  return true;
}

void WaveAudio::refill() {
  for (WAVEHDR& header : headers_) {
    if ((header.dwFlags & WHDR_DONE) == 0) continue;
    // Cleared before queueing, so that the next refill passes over the buffer until the driver has
    // played it.
    header.dwFlags &= ~DWORD(WHDR_DONE);
    synth_->render(reinterpret_cast<std::int16_t*>(header.lpData), bufferSamples);
    waveOutWrite(device_, &header, sizeof(WAVEHDR));
  }
}

void WaveAudio::probe() {
  if (openDevice()) closeDevice();
}

void WaveAudio::closeDevice() {
  if (device_ == nullptr) return;
  // Reset hands back the queued buffers; one still queued cannot be unprepared.
  waveOutReset(device_);
  for (WAVEHDR& header : headers_) waveOutUnprepareHeader(device_, &header, sizeof(WAVEHDR));
  waveOutClose(device_);
  device_ = nullptr;
  synth_.reset();
}

void WaveAudio::play(const Tone& tone, double realSeconds) {
  if (!openDevice()) return;
  synth_->add(tone);
  lastBusySeconds_ = realSeconds;
}

void WaveAudio::rest(double realSeconds) {
  if (device_ == nullptr) return;
  refill();
  // Quiet is counted from the last call that found the synthesizer busy: busy at 10 s, the device
  // stays open until a call after 15 s.
  if (!synth_->idle()) lastBusySeconds_ = realSeconds;
  if (realSeconds - lastBusySeconds_ > restAfterSeconds) closeDevice();
}

}  // namespace lw
