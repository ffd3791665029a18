#pragma once

#include <QList>
#include <QStringList>
#include <cstring>
#include <map>
#include <string>

#include "v4l2_device.h"

namespace orvexrec {

// A capture card as its driver answers the ioctls: a list of inputs, one tuner, and an errno
// for any call a test wants to fail. Every call is logged as "IOCTL argument".
class FakeV4l2Device final : public V4l2Device {
 public:
  struct Input {
    const char* name;
    quint32 type;
    v4l2_std_id std = V4L2_STD_ALL;
    quint32 audioset = 0;  // the audio inputs it goes with, as bits
  };

  // The tuner's sound is audio input 0, the line input (for both others) audio input 1.
  QList<Input> inputs = {{"Television", V4L2_INPUT_TYPE_TUNER, V4L2_STD_ALL, 0b01},
                         {"Composite1", V4L2_INPUT_TYPE_CAMERA, V4L2_STD_ALL, 0b10},
                         {"S-Video", V4L2_INPUT_TYPE_CAMERA, V4L2_STD_ALL, 0b10}};
  bool hasMute = true;  // a V4L2_CID_AUDIO_MUTE control
  quint32 tunerCapability = V4L2_TUNER_CAP_NORM;
  // 44 MHz to 958 MHz in 62.5 kHz units.
  quint32 rangeLow = 44 * 16;
  quint32 rangeHigh = 958 * 16;
  quint32 capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_TUNER | V4L2_CAP_STREAMING;
  std::map<std::string, int> failures;  // "open", "VIDIOC_S_INPUT", ... -> errno
  QStringList calls;

  int Open(const QString& path) override {
    calls << QStringLiteral("open ") + path;
    return Failure("open");
  }
  int QueryCapability(v4l2_capability& capability) override {
    calls << QStringLiteral("VIDIOC_QUERYCAP");
    capability.capabilities = capabilities;
    return Failure("VIDIOC_QUERYCAP");
  }
  int EnumInput(v4l2_input& input) override {
    calls << QStringLiteral("VIDIOC_ENUMINPUT %1").arg(input.index);
    if (input.index >= static_cast<quint32>(inputs.size())) return EINVAL;
    const Input& fake = inputs[input.index];
    std::strncpy(reinterpret_cast<char*>(input.name), fake.name, sizeof input.name - 1);
    input.type = fake.type;
    input.tuner = 0;
    input.std = fake.std;
    input.audioset = fake.audioset;
    return Failure("VIDIOC_ENUMINPUT");
  }
  int SetInput(int index) override {
    calls << QStringLiteral("VIDIOC_S_INPUT %1").arg(index);
    return Failure("VIDIOC_S_INPUT");
  }
  int SetStandard(v4l2_std_id standard) override {
    calls << QStringLiteral("VIDIOC_S_STD 0x%1").arg(standard, 0, 16);
    return Failure("VIDIOC_S_STD");
  }
  int GetTuner(v4l2_tuner& tuner) override {
    calls << QStringLiteral("VIDIOC_G_TUNER %1").arg(tuner.index);
    tuner.type = V4L2_TUNER_ANALOG_TV;
    tuner.capability = tunerCapability;
    tuner.rangelow = rangeLow;
    tuner.rangehigh = rangeHigh;
    return Failure("VIDIOC_G_TUNER");
  }
  int SetFrequency(const v4l2_frequency& frequency) override {
    calls << QStringLiteral("VIDIOC_S_FREQUENCY tuner=%1 type=%2 frequency=%3")
                 .arg(frequency.tuner)
                 .arg(frequency.type)
                 .arg(frequency.frequency);
    return Failure("VIDIOC_S_FREQUENCY");
  }
  int SetAudio(const v4l2_audio& audio) override {
    calls << QStringLiteral("VIDIOC_S_AUDIO %1").arg(audio.index);
    return Failure("VIDIOC_S_AUDIO");
  }
  int QueryControl(v4l2_queryctrl& control) override {
    calls << QStringLiteral("VIDIOC_QUERYCTRL 0x%1").arg(control.id, 0, 16);
    if (control.id != V4L2_CID_AUDIO_MUTE || !hasMute) return EINVAL;
    control.type = V4L2_CTRL_TYPE_BOOLEAN;
    control.maximum = 1;
    control.default_value = 1;
    return Failure("VIDIOC_QUERYCTRL");
  }
  int SetControl(const v4l2_control& control) override {
    calls << QStringLiteral("VIDIOC_S_CTRL 0x%1=%2").arg(control.id, 0, 16).arg(control.value);
    return Failure("VIDIOC_S_CTRL");
  }

 private:
  int Failure(const std::string& call) const {
    const auto it = failures.find(call);
    return it == failures.end() ? 0 : it->second;
  }
};

}  // namespace orvexrec
