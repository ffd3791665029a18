/*
 * Performs V4L2 requests on one device node and reports each outcome as 0 or an errno value. Open
 * obtains the descriptor, and the request methods go through Control, which issues the ioctl on
 * it. Without an open descriptor they return EBADF.
 */
#include "v4l2_device.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace orvexrec {

LinuxV4l2Device::~LinuxV4l2Device() {
  if (fd_ >= 0) ::close(fd_);
}

int LinuxV4l2Device::Open(const QString& path) {
  // A second Open gives up the old descriptor first, even if the new open then fails.
  if (fd_ >= 0) ::close(fd_);
  fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  return fd_ < 0 ? errno : 0;
}

int LinuxV4l2Device::Control(unsigned long request, void* argument) {
  if (fd_ < 0) return EBADF;
  int result = 0;
  do {
    // A signal can interrupt the ioctl; it is then issued again and not reported as a failure.
    result = ::ioctl(fd_, request, argument);
  } while (result < 0 && errno == EINTR);
  return result < 0 ? errno : 0;
}

int LinuxV4l2Device::QueryCapability(v4l2_capability& capability) {
  return Control(VIDIOC_QUERYCAP, &capability);
}

int LinuxV4l2Device::EnumInput(v4l2_input& input) { return Control(VIDIOC_ENUMINPUT, &input); }

int LinuxV4l2Device::SetInput(int index) { return Control(VIDIOC_S_INPUT, &index); }

int LinuxV4l2Device::SetStandard(v4l2_std_id standard) { return Control(VIDIOC_S_STD, &standard); }

int LinuxV4l2Device::GetTuner(v4l2_tuner& tuner) { return Control(VIDIOC_G_TUNER, &tuner); }

int LinuxV4l2Device::SetFrequency(const v4l2_frequency& frequency) {
  // Control takes a writable pointer, so the request gets a copy and the caller's const structure
  // stays untouched.
  v4l2_frequency copy = frequency;
  return Control(VIDIOC_S_FREQUENCY, &copy);
}

int LinuxV4l2Device::SetAudio(const v4l2_audio& audio) {
  v4l2_audio copy = audio;
  return Control(VIDIOC_S_AUDIO, &copy);
}

int LinuxV4l2Device::QueryControl(v4l2_queryctrl& control) {
  return Control(VIDIOC_QUERYCTRL, &control);
}

int LinuxV4l2Device::SetControl(const v4l2_control& control) {
  v4l2_control copy = control;
  return Control(VIDIOC_S_CTRL, &copy);
}

}  // namespace orvexrec
