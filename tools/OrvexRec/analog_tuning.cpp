/*
 * Brings an analog V4L2 device into the state a capture needs. PrepareAnalogCapture opens it,
 * checks that it can capture, lists its inputs, picks one through FindInput, then sets input,
 * sound, standard and frequency, and unmutes last. A step that fails ends the sequence with a
 * Failure for the user, except sound selection and unmuting, whose results are ignored. The name
 * and unit helpers serve both the settings and the wording of those failures.
 */
#include "analog_tuning.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace orvexrec {
namespace {

// VIDIOC_ENUMINPUT ends with EINVAL; no card has nearly this many inputs.
constexpr quint32 kMaxInputs = 64;
constexpr double kHzPerLowUnit = 62.5;
constexpr double kHzPerUnit = 62500.0;

struct NamedStandard {
  const char* name;
  v4l2_std_id id;
};

// The order here is the order StandardNames lists them in. Some entries are sets of several
// standards: V4L2_STD_PAL includes the bits of PAL-B, PAL-G and others, which leaves the driver to
// settle on the variant.
const NamedStandard kStandards[] = {
    {"PAL", V4L2_STD_PAL},           {"PAL-BG", V4L2_STD_PAL_BG},
    {"PAL-B", V4L2_STD_PAL_B},       {"PAL-G", V4L2_STD_PAL_G},
    {"PAL-H", V4L2_STD_PAL_H},       {"PAL-I", V4L2_STD_PAL_I},
    {"PAL-DK", V4L2_STD_PAL_DK},     {"PAL-M", V4L2_STD_PAL_M},
    {"PAL-N", V4L2_STD_PAL_N},       {"PAL-Nc", V4L2_STD_PAL_Nc},
    {"PAL-60", V4L2_STD_PAL_60},     {"NTSC", V4L2_STD_NTSC},
    {"NTSC-M", V4L2_STD_NTSC_M},     {"NTSC-M-JP", V4L2_STD_NTSC_M_JP},
    {"NTSC-443", V4L2_STD_NTSC_443}, {"SECAM", V4L2_STD_SECAM},
    {"SECAM-B", V4L2_STD_SECAM_B},   {"SECAM-G", V4L2_STD_SECAM_G},
    {"SECAM-DK", V4L2_STD_SECAM_DK}, {"SECAM-L", V4L2_STD_SECAM_L},
    {"SECAM-Lc", V4L2_STD_SECAM_LC},
};

// The name is a fixed-size byte array, so the length is bounded by the array in case no
// terminating zero is found.
QString InputName(const v4l2_input& input) {
  return QString::fromUtf8(reinterpret_cast<const char*>(input.name),
                           static_cast<qsizetype>(strnlen(reinterpret_cast<const char*>(input.name),
                                                          sizeof input.name)));
}

// Lower case, letters and digits only: "S-Video 1" and "SVideo1" compare alike.
QString Folded(const QString& name) {
  QString folded;
  for (QChar c : name.toLower()) {
    if (c.isLetterOrNumber()) folded += c;
  }
  return folded;
}

// "yc" must be the whole folded name, as in "Y/C"; looked for inside a name it would also hit
// words such as "recycled".
bool LooksLikeSVideo(const QString& name) {
  const QString folded = Folded(name);
  return folded.contains(QLatin1String("svideo")) || folded.contains(QLatin1String("svhs")) ||
         folded == QLatin1String("yc");
}

bool LooksLikeComposite(const QString& name) {
  const QString folded = Folded(name);
  return folded.contains(QLatin1String("composite")) || folded.contains(QLatin1String("cvbs"));
}

QString InputKindText(AnalogInput input) {
  switch (input) {
    case AnalogInput::kTuner:
      return QStringLiteral("tuner input");
    case AnalogInput::kComposite:
      return QStringLiteral("composite input");
    case AnalogInput::kSVideo:
      return QStringLiteral("S-Video input");
  }
  return {};
}

QStringList InputList(const QList<v4l2_input>& inputs) {
  QStringList list;
  for (const v4l2_input& input : inputs)
    list << QStringLiteral("%1 \"%2\"").arg(input.index).arg(InputName(input));
  return list;
}

// Takes the errno value from opening, where 0 means success and gives no failure. Related codes
// share one reason, so a missing node and a node without hardware read the same to the user.
std::optional<Failure> OpenFailure(const QString& device, int error) {
  switch (error) {
    case 0:
      return std::nullopt;
    case ENOENT:
    case ENODEV:
    case ENXIO:
      return reasons::DeviceMissing(device);
    case EACCES:
    case EPERM:
      return reasons::DeviceNoAccess(device);
    case EBUSY:
      return reasons::DeviceBusy(device);
    default:
      return reasons::DeviceError(device, QStringLiteral("opening it"), error);
  }
}

// The input's own sound: the first audio input of its audioset. Without it a card may record
// the sound of another input, or none. Best effort: the picture records either way.
void SelectAudio(V4l2Device& device, const v4l2_input& input) {
  // The audioset is a bit mask with one bit for each audio input: 0x4 selects index 2, and 0x6
  // selects index 1, the lowest bit set. With 0 nothing is selected.
  for (quint32 index = 0; index < 32; ++index) {
    if (!(input.audioset & (1u << index))) continue;
    v4l2_audio audio{};
    audio.index = index;
    device.SetAudio(audio);
    return;
  }
}

// Many cards start muted. Where the device has a mute control it is switched off.
void Unmute(V4l2Device& device) {
  v4l2_queryctrl query{};
  query.id = V4L2_CID_AUDIO_MUTE;
  // A device that does not know the control, or has it disabled, is left as it is.
  if (device.QueryControl(query) != 0 || (query.flags & V4L2_CTRL_FLAG_DISABLED)) return;
  v4l2_control control{};
  control.id = V4L2_CID_AUDIO_MUTE;
  control.value = 0;
  device.SetControl(control);
}

// Sets the tuner of the chosen input to the setup's frequency.
std::optional<Failure> Tune(V4l2Device& device, const AnalogSetup& setup, const v4l2_input& input,
                            int chosen, const QList<v4l2_input>& inputs);

}  // namespace

// Surrounding blanks are ignored too, so " pal-bg " finds "PAL-BG". The name must match whole:
// "PAL-X" gives nothing and does not fall back on "PAL".
std::optional<v4l2_std_id> StandardByName(const QString& name) {
  for (const NamedStandard& standard : kStandards) {
    if (name.trimmed().compare(QLatin1String(standard.name), Qt::CaseInsensitive) == 0)
      return standard.id;
  }
  return std::nullopt;
}

QStringList StandardNames() {
  QStringList names;
  for (const NamedStandard& standard : kStandards) names << QLatin1String(standard.name);
  return names;
}

// An override that is not blank decides alone: if no input fits it, the result is nothing, even
// where the search by kind would have found one. The value returned is the driver's input index,
// not a position in the list.
std::optional<int> FindInput(const QList<v4l2_input>& inputs, AnalogInput wanted,
                             const QString& override) {
  const QString chosen = override.trimmed();
  if (!chosen.isEmpty()) {
    bool isIndex = false;
    // Text that reads as a number is compared with indexes only, so an input whose name is just
    // digits can be chosen by its index but not by its name.
    const uint index = chosen.toUInt(&isIndex);
    for (const v4l2_input& input : inputs) {
      if (isIndex ? input.index == index
                  : InputName(input).compare(chosen, Qt::CaseInsensitive) == 0)
        return static_cast<int>(input.index);
    }
    return std::nullopt;
  }
  for (const v4l2_input& input : inputs) {
    const QString name = InputName(input);
    switch (wanted) {
      case AnalogInput::kTuner:
        if (input.type == V4L2_INPUT_TYPE_TUNER) return static_cast<int>(input.index);
        break;
      case AnalogInput::kComposite:
        if (input.type == V4L2_INPUT_TYPE_CAMERA && LooksLikeComposite(name))
          return static_cast<int>(input.index);
        break;
      case AnalogInput::kSVideo:
        if (input.type == V4L2_INPUT_TYPE_CAMERA && LooksLikeSVideo(name))
          return static_cast<int>(input.index);
        break;
    }
  }
  // Runs only after the whole list was searched by name, so a later "Composite" wins over an
  // earlier camera input with another name. With inputs 0 "S-Video" and 1 "Camera", the first pass
  // finds nothing and this one returns 1.
  if (wanted == AnalogInput::kComposite) {
    for (const v4l2_input& input : inputs) {
      if (input.type == V4L2_INPUT_TYPE_CAMERA && !LooksLikeSVideo(InputName(input)))
        return static_cast<int>(input.index);
    }
  }
  return std::nullopt;
}

// 224.25 MHz gives 3588 in units of 62.5 kHz and 3588000 in units of 62.5 Hz. Rounding to the
// nearest unit keeps a quotient that falls a hair below a whole number from losing a unit.
quint32 FrequencyUnits(double mhz, quint32 tunerCapability) {
  const double hz = mhz * 1e6;
  const double unit = (tunerCapability & V4L2_TUNER_CAP_LOW) ? kHzPerLowUnit : kHzPerUnit;
  return static_cast<quint32>(std::lround(hz / unit));
}

// The inverse of FrequencyUnits, used to show a tuner's limits. The product is formed as a double,
// so large unit counts do not overflow 32 bits.
double UnitsToMhz(quint32 units, quint32 tunerCapability) {
  const double unit = (tunerCapability & V4L2_TUNER_CAP_LOW) ? kHzPerLowUnit : kHzPerUnit;
  return units * unit / 1e6;
}

// Returns nothing on success. After a failure the earlier settings stay in place; nothing here
// undoes them or closes the device.
std::optional<Failure> PrepareAnalogCapture(V4l2Device& device, const AnalogSetup& setup) {
  const QString& path = setup.device;
  if (std::optional<Failure> failure = OpenFailure(path, device.Open(path))) return failure;

  v4l2_capability capability{};
  // ENOTTY means the opened node does not understand V4L2 requests at all, so it is reported as
  // the wrong kind of device.
  if (const int error = device.QueryCapability(capability))
    return error == ENOTTY ? reasons::NotACaptureDevice(path)
                           : reasons::DeviceError(path, QStringLiteral("VIDIOC_QUERYCAP"), error);
  // One card may offer several nodes. The capabilities field describes the card as a whole,
  // device_caps only the opened node, so the latter is preferred where the driver fills it in.
  const quint32 caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps
                                                                        : capability.capabilities;
  if (!(caps & V4L2_CAP_VIDEO_CAPTURE)) return reasons::NotACaptureDevice(path);

  QList<v4l2_input> inputs;
  // EINVAL is the normal end of the list; the bound ends the loop for a driver that never reports
  // it.
  for (quint32 index = 0; index < kMaxInputs; ++index) {
    v4l2_input input{};
    input.index = index;
    const int error = device.EnumInput(input);
    if (error == EINVAL) break;
    if (error) return reasons::DeviceError(path, QStringLiteral("VIDIOC_ENUMINPUT"), error);
    inputs << input;
  }

  const std::optional<int> chosen = FindInput(inputs, setup.input, setup.inputOverride);
  if (!chosen) {
    const QString wanted = setup.inputOverride.trimmed().isEmpty()
                               ? InputKindText(setup.input)
                               : QStringLiteral("input \"%1\"").arg(setup.inputOverride.trimmed());
    return reasons::NoSuchInput(path, wanted, InputList(inputs));
  }
  // Points into the list, which must stay unchanged from here on. The index came from this same
  // list, so a match is found.
  const v4l2_input* input = nullptr;
  for (const v4l2_input& candidate : inputs) {
    if (static_cast<int>(candidate.index) == *chosen) input = &candidate;
  }

  // Comes before sound, standard and tuning, because V4L2 applies the audio and standard settings
  // to the input that is current.
  if (const int error = device.SetInput(*chosen)) {
    if (error == EBUSY) return reasons::DeviceBusy(path);
    return reasons::DeviceError(path, QStringLiteral("selecting input %1").arg(*chosen), error);
  }
  SelectAudio(device, *input);
  // An input without analog standards (a digital one) takes none.
  if (input->std != 0) {
    if (const int error = device.SetStandard(setup.standard)) {
      if (error == EBUSY) return reasons::DeviceBusy(path);
      if (error == EINVAL) return reasons::StandardRefused(path, setup.standardName);
      return reasons::DeviceError(path, QStringLiteral("setting the standard"), error);
    }
  }
  // Without a frequency the tuner keeps the one it has.
  if (setup.input == AnalogInput::kTuner && setup.mhz) {
    if (std::optional<Failure> failure = Tune(device, setup, *input, *chosen, inputs))
      return failure;
  }
  // After tuning: some drivers mute while they change the channel.
  Unmute(device);
  return std::nullopt;
}

namespace {

std::optional<Failure> Tune(V4l2Device& device, const AnalogSetup& setup, const v4l2_input& input,
                            int chosen, const QList<v4l2_input>& inputs) {
  const QString& path = setup.device;
  // An override can name an input of another type although the setup asks for the tuner; there is
  // then nothing to tune.
  if (input.type != V4L2_INPUT_TYPE_TUNER)
    return reasons::NoSuchInput(path, QStringLiteral("tuner on input %1").arg(chosen),
                                InputList(inputs));

  v4l2_tuner tuner{};
  // The input says which tuner feeds it; that number need not equal the input's own index.
  tuner.index = input.tuner;
  if (const int error = device.GetTuner(tuner))
    return reasons::DeviceError(path, QStringLiteral("VIDIOC_G_TUNER"), error);
  const quint32 units = FrequencyUnits(*setup.mhz, tuner.capability);
  // The limits come in the tuner's own unit, so the comparison is made in that unit. With limits
  // of 704 and 13728 in 62.5 kHz steps (44 to 858 MHz), 900 MHz becomes 14400 and is refused
  // before the driver is asked.
  if (units < tuner.rangelow || units > tuner.rangehigh)
    return reasons::FrequencyOutOfRange(path, *setup.mhz,
                                        UnitsToMhz(tuner.rangelow, tuner.capability),
                                        UnitsToMhz(tuner.rangehigh, tuner.capability));
  v4l2_frequency frequency{};
  frequency.tuner = input.tuner;
  // Taken from the tuner just queried, since V4L2 rejects a type that does not fit the tuner.
  frequency.type = tuner.type;
  frequency.frequency = units;
  if (const int error = device.SetFrequency(frequency)) {
    if (error == EBUSY) return reasons::DeviceBusy(path);
    // A driver may still refuse a value inside its stated limits; the user then gets the same
    // message with the same limits.
    if (error == EINVAL)
      return reasons::FrequencyOutOfRange(path, *setup.mhz,
                                          UnitsToMhz(tuner.rangelow, tuner.capability),
                                          UnitsToMhz(tuner.rangehigh, tuner.capability));
    return reasons::DeviceError(path, QStringLiteral("VIDIOC_S_FREQUENCY"), error);
  }
  return std::nullopt;
}

}  // namespace

}  // namespace orvexrec
