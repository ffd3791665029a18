#pragma once

#include <linux/videodev2.h>

#include <QString>
#include <QStringList>
#include <optional>

#include "failures.h"
#include "v4l2_device.h"

namespace orvexrec {

enum class AnalogInput { kTuner, kComposite, kSVideo };

// How one analog capture is prepared before ffmpeg reads the device.
struct AnalogSetup {
  QString device;
  AnalogInput input = AnalogInput::kTuner;
  // TunerInput=, CompositeInput= or SVideoInput=: an input's index or its name; empty to find
  // the input by its type and name.
  QString inputOverride;
  v4l2_std_id standard = V4L2_STD_PAL;
  QString standardName = QStringLiteral("PAL");
  std::optional<double> mhz;  // for the tuner input
};

// The V4L2 standard of a name as v4l2-ctl writes them ("PAL", "PAL-BG", "NTSC-M", "SECAM-L"),
// letter case ignored; nothing for an unknown name.
std::optional<v4l2_std_id> StandardByName(const QString& name);
QStringList StandardNames();

// The input of the wanted kind among the device's inputs, in VIDIOC_ENUMINPUT order; its
// index, or nothing. The tuner input is the first of type tuner; composite and S-Video are
// camera-type inputs found by their names ("Composite1", "CVBS", "S-Video", "SVHS"), composite
// falling back on the first camera input that is not S-Video.
std::optional<int> FindInput(const QList<v4l2_input>& inputs, AnalogInput wanted,
                             const QString& override);

// Opens the device, selects the input, sets the standard and, for the tuner, the frequency in
// the tuner's own unit: VIDIOC_QUERYCAP, VIDIOC_ENUMINPUT until EINVAL, VIDIOC_S_INPUT,
// VIDIOC_S_STD (for an input that has standards), VIDIOC_G_TUNER, VIDIOC_S_FREQUENCY.
std::optional<Failure> PrepareAnalogCapture(V4l2Device& device, const AnalogSetup& setup);

// The frequency in the unit of a tuner: 62.5 kHz, or 62.5 Hz with V4L2_TUNER_CAP_LOW.
quint32 FrequencyUnits(double mhz, quint32 tunerCapability);
double UnitsToMhz(quint32 units, quint32 tunerCapability);

}  // namespace orvexrec
