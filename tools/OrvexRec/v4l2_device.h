#pragma once

#include <linux/videodev2.h>

#include <QString>

namespace orvexrec {

// The few V4L2 ioctls that prepare an analog capture, one operation each, so that the tuning
// can run its exact sequence against a fake. Each returns 0 or the errno of the failure.
class V4l2Device {
 public:
  virtual ~V4l2Device() = default;
  virtual int Open(const QString& path) = 0;
  virtual int QueryCapability(v4l2_capability& capability) = 0;   // VIDIOC_QUERYCAP
  virtual int EnumInput(v4l2_input& input) = 0;                   // VIDIOC_ENUMINPUT
  virtual int SetInput(int index) = 0;                            // VIDIOC_S_INPUT
  virtual int SetStandard(v4l2_std_id standard) = 0;              // VIDIOC_S_STD
  virtual int GetTuner(v4l2_tuner& tuner) = 0;                    // VIDIOC_G_TUNER
  virtual int SetFrequency(const v4l2_frequency& frequency) = 0;  // VIDIOC_S_FREQUENCY
  virtual int SetAudio(const v4l2_audio& audio) = 0;              // VIDIOC_S_AUDIO
  virtual int QueryControl(v4l2_queryctrl& control) = 0;          // VIDIOC_QUERYCTRL
  virtual int SetControl(const v4l2_control& control) = 0;        // VIDIOC_S_CTRL
};

// The kernel's device node. It stays open until destroyed, so that a driver which idles its
// tuner when the last user closes keeps the channel while ffmpeg captures.
class LinuxV4l2Device final : public V4l2Device {
 public:
  LinuxV4l2Device() = default;
  LinuxV4l2Device(const LinuxV4l2Device&) = delete;
  LinuxV4l2Device& operator=(const LinuxV4l2Device&) = delete;
  ~LinuxV4l2Device() override;

  int Open(const QString& path) override;
  int QueryCapability(v4l2_capability& capability) override;
  int EnumInput(v4l2_input& input) override;
  int SetInput(int index) override;
  int SetStandard(v4l2_std_id standard) override;
  int GetTuner(v4l2_tuner& tuner) override;
  int SetFrequency(const v4l2_frequency& frequency) override;
  int SetAudio(const v4l2_audio& audio) override;
  int QueryControl(v4l2_queryctrl& control) override;
  int SetControl(const v4l2_control& control) override;

 private:
  int Control(unsigned long request, void* argument);
  int fd_ = -1;
};

}  // namespace orvexrec
