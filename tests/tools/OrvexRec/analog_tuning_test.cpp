/*
 * These tests run PrepareAnalogCapture against a FakeV4l2Device, which logs the calls it gets as
 * text and can be told to fail chosen ones. The sequence tests compare the whole log with
 * kEnumeration plus the tail a case expects, so they fix the order of the ioctls as well as their
 * arguments. The error tests inject errno values by call name and compare the exit code and the
 * message the user reads. FindInput and StandardByName are tested directly, without a device.
 */
#include "analog_tuning.h"

#include <gtest/gtest.h>

#include "fake_v4l2_device.h"

namespace orvexrec {
namespace {

// V4L2_CID_AUDIO_MUTE, asked for and switched off.
const QStringList kUnmute = {QStringLiteral("VIDIOC_QUERYCTRL 0x980909"),
                             QStringLiteral("VIDIOC_S_CTRL 0x980909=0")};

// The log of a successful run begins with these calls. The card has three inputs, and the fourth
// VIDIOC_ENUMINPUT, index 3, is the one that finds no more of them and ends the loop.
const QStringList kEnumeration = {
    QStringLiteral("open /dev/video0"),   QStringLiteral("VIDIOC_QUERYCAP"),
    QStringLiteral("VIDIOC_ENUMINPUT 0"), QStringLiteral("VIDIOC_ENUMINPUT 1"),
    QStringLiteral("VIDIOC_ENUMINPUT 2"), QStringLiteral("VIDIOC_ENUMINPUT 3")};

// The standard is left at the default of AnalogSetup, which the cases below see as mask 0xff and
// the name PAL. A frequency goes with the tuner input; the camera inputs leave it empty.
AnalogSetup TuningOf(AnalogInput input, std::optional<double> mhz = std::nullopt) {
  AnalogSetup setup;
  setup.device = QStringLiteral("/dev/video0");
  setup.input = input;
  setup.mhz = mhz;
  return setup;
}

struct SequenceCase {
  const char* name;
  AnalogSetup setup;
  // Decides the unit of frequencies and of the tuner's range: 62.5 Hz with V4L2_TUNER_CAP_LOW,
  // otherwise 62.5 kHz.
  quint32 tunerCapability;
  QStringList after;  // the calls after the enumeration of the inputs
};

class AnalogSequenceTest : public testing::TestWithParam<SequenceCase> {};

TEST_P(AnalogSequenceTest, RunsTheExactIoctls) {
  const SequenceCase& c = GetParam();
  FakeV4l2Device device;
  device.tunerCapability = c.tunerCapability;
  // The range must be in the same unit as the frequency. At 62.5 Hz one MHz is 16000 units, so
  // 471.25 MHz is 7540000, far above a top of 958 * 16 = 15328 left in units of 62.5 kHz, and the
  // setup would be refused as out of range.
  if (c.tunerCapability & V4L2_TUNER_CAP_LOW) {
    device.rangeLow = 44 * 16000;
    device.rangeHigh = 958 * 16000;
  }
  // The result is an optional Failure, so an empty one means that the device is ready.
  EXPECT_FALSE(PrepareAnalogCapture(device, c.setup));
  // The full lists are compared: an extra, missing or swapped call fails the case.
  EXPECT_EQ(device.calls, kEnumeration + c.after);
}

// The mask and the name belong together: the mask goes to the driver, as 0xff0000 in the log,
// while the name is for people to read.
AnalogSetup Secam() {
  AnalogSetup setup = TuningOf(AnalogInput::kComposite);
  setup.standard = V4L2_STD_SECAM;
  setup.standardName = QStringLiteral("SECAM");
  return setup;
}

// The input comes first because V4L2 applies a standard to the input currently selected.
// VIDIOC_G_TUNER precedes VIDIOC_S_FREQUENCY because the tuner's capability decides the unit the
// frequency is sent in. Composite and S-Video skip both tuner calls and share audio input 1, while
// the tuner uses audio input 0. The unmuting comes last.
const SequenceCase kSequences[] = {
    // 471.25 MHz = 7540 units of 62.5 kHz.
    {"Preset",
     TuningOf(AnalogInput::kTuner, 471.25),
     V4L2_TUNER_CAP_NORM,
     QStringList{"VIDIOC_S_INPUT 0", "VIDIOC_S_AUDIO 0", "VIDIOC_S_STD 0xff", "VIDIOC_G_TUNER 0",
                 "VIDIOC_S_FREQUENCY tuner=0 type=2 frequency=7540"} +
         kUnmute},
    // The same in units of 62.5 Hz.
    {"PresetOnALowTuner",
     TuningOf(AnalogInput::kTuner, 471.25),
     V4L2_TUNER_CAP_LOW,
     QStringList{"VIDIOC_S_INPUT 0", "VIDIOC_S_AUDIO 0", "VIDIOC_S_STD 0xff", "VIDIOC_G_TUNER 0",
                 "VIDIOC_S_FREQUENCY tuner=0 type=2 frequency=7540000"} +
         kUnmute},
    {"Composite",
     TuningOf(AnalogInput::kComposite),
     V4L2_TUNER_CAP_NORM,
     QStringList{"VIDIOC_S_INPUT 1", "VIDIOC_S_AUDIO 1", "VIDIOC_S_STD 0xff"} + kUnmute},
    {"SVideo",
     TuningOf(AnalogInput::kSVideo),
     V4L2_TUNER_CAP_NORM,
     QStringList{"VIDIOC_S_INPUT 2", "VIDIOC_S_AUDIO 1", "VIDIOC_S_STD 0xff"} + kUnmute},
    {"CompositeInSecam",
     Secam(),
     V4L2_TUNER_CAP_NORM,
     QStringList{"VIDIOC_S_INPUT 1", "VIDIOC_S_AUDIO 1", "VIDIOC_S_STD 0xff0000"} + kUnmute},
};

// The case name becomes part of the test name, so it must be unique here and hold no spaces or
// punctuation, which GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P(Inputs, AnalogSequenceTest, testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

// A card without sound controls, or one that refuses them, still records its picture.
TEST(AnalogSoundTest, IsSetUpWhereTheDeviceOffersIt) {
  FakeV4l2Device silent;
  silent.hasMute = false;
  // An empty audioset mask means that the input offers no audio input to select, so VIDIOC_S_AUDIO
  // has to be left out.
  for (auto& input : silent.inputs) input.audioset = 0;
  EXPECT_FALSE(PrepareAnalogCapture(silent, TuningOf(AnalogInput::kComposite)));
  // The mute control is still asked for, but as the device has none, no VIDIOC_S_CTRL follows.
  const QStringList silentCalls{"VIDIOC_S_INPUT 1", "VIDIOC_S_STD 0xff",
                                "VIDIOC_QUERYCTRL 0x980909"};
  EXPECT_EQ(silent.calls, kEnumeration + silentCalls);

  FakeV4l2Device refusing;
  // Both sound calls fail here, unlike above, where they are not made. Neither error may become a
  // Failure.
  refusing.failures = {{"VIDIOC_S_AUDIO", EINVAL}, {"VIDIOC_S_CTRL", EBUSY}};
  EXPECT_FALSE(PrepareAnalogCapture(refusing, TuningOf(AnalogInput::kTuner, 471.25)));
  // The last call is the unmuting, which shows that the refused VIDIOC_S_AUDIO did not cut the
  // sequence short.
  EXPECT_EQ(refusing.calls.last(), QStringLiteral("VIDIOC_S_CTRL 0x980909=0"));

  // The second audio input of an input that has two is not the one chosen.
  FakeV4l2Device twoSounds;
  // Bits 1 and 2 are set, for audio inputs 1 and 2. The lowest set bit wins, hence VIDIOC_S_AUDIO
  // 1 below.
  twoSounds.inputs[1].audioset = 0b110;
  EXPECT_FALSE(PrepareAnalogCapture(twoSounds, TuningOf(AnalogInput::kComposite)));
  EXPECT_TRUE(twoSounds.calls.contains(QStringLiteral("VIDIOC_S_AUDIO 1")));
}

TEST(AnalogTuningTest, FindsInputsByTypeAndNameOrAsTheUserSays) {
  // Builds inputs as a driver would list them, with the index equal to the place in the list,
  // because FindInput answers with an index.
  const auto inputs = [](std::initializer_list<std::pair<const char*, quint32>> list) {
    QList<v4l2_input> result;
    for (const auto& [name, type] : list) {
      v4l2_input input{};
      input.index = static_cast<quint32>(result.size());
      // Copying one byte less than the field holds leaves the zeroed last byte in place, so a long
      // name still ends in a null.
      std::strncpy(reinterpret_cast<char*>(input.name), name, sizeof input.name - 1);
      input.type = type;
      result << input;
    }
    return result;
  };
  constexpr quint32 kCamera = V4L2_INPUT_TYPE_CAMERA;
  constexpr quint32 kTunerType = V4L2_INPUT_TYPE_TUNER;
  const QList<v4l2_input> bttv = inputs({{"Composite0", kCamera},
                                         {"Television", kTunerType},
                                         {"S-Video", kCamera},
                                         {"Composite3", kCamera}});
  EXPECT_EQ(FindInput(bttv, AnalogInput::kTuner, {}), 1);
  EXPECT_EQ(FindInput(bttv, AnalogInput::kComposite, {}), 0);
  EXPECT_EQ(FindInput(bttv, AnalogInput::kSVideo, {}), 2);
  // The user's own choice may be the index of an input or its name, in upper or lower case.
  EXPECT_EQ(FindInput(bttv, AnalogInput::kComposite, QStringLiteral("3")), 3);
  EXPECT_EQ(FindInput(bttv, AnalogInput::kComposite, QStringLiteral("composite3")), 3);
  // A choice that matches nothing gives no input, rather than falling back to Composite0.
  EXPECT_EQ(FindInput(bttv, AnalogInput::kComposite, QStringLiteral("7")), std::nullopt);

  // Names vary by driver; a card whose camera input is just "Video" takes it for composite.
  const QList<v4l2_input> usb = inputs({{"SVHS", kCamera}, {"Video", kCamera}});
  // SVHS counts as a name for S-Video, so composite has to skip index 0 and take index 1.
  EXPECT_EQ(FindInput(usb, AnalogInput::kSVideo, {}), 0);
  EXPECT_EQ(FindInput(usb, AnalogInput::kComposite, {}), 1);
  EXPECT_EQ(FindInput(usb, AnalogInput::kTuner, {}), std::nullopt);
}

struct ErrorCase {
  const char* name;
  AnalogSetup setup;
  // Maps the name of a call to the errno it fails with. An empty map leaves the device working, so
  // the error must come from the setup itself.
  std::map<std::string, int> failures;
  int exitCode;
  const char* reason;
};

class AnalogErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(AnalogErrorTest, SaysWhatAndWhere) {
  const ErrorCase& c = GetParam();
  FakeV4l2Device device;
  device.failures = c.failures;
  device.inputs.removeLast();  // no S-Video on this card
  const std::optional<Failure> failure = PrepareAnalogCapture(device, c.setup);
  // Stops the test here if there is no failure, since the lines below dereference it.
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->exitCode, c.exitCode);
  EXPECT_EQ(failure->reason, QString::fromUtf8(c.reason));
  // A frequency outside the range never reaches the driver.
  if (c.failures.empty()) {
    // Limited to cases without injected errors, because RefusedByDriver needs this very call to be
    // made and fail.
    EXPECT_FALSE(device.calls.join(' ').contains(QLatin1String("VIDIOC_S_FREQUENCY")));
  }
}

// Trouble with the device, its inputs or the standard ends in kExitDevice, trouble with the
// frequency in kExitChannel. TooHigh is caught by comparing 999.25 with the range, RefusedByDriver
// by the driver's EINVAL, and both give the same wording. EBUSY likewise reads the same whether
// the input or the standard met it.
const ErrorCase kErrors[] = {
    {"Missing",
     TuningOf(AnalogInput::kTuner, 471.25),
     {{"open", ENOENT}},
     kExitDevice,
     "no capture device /dev/video0 ([Capture] Device in Orvex.ini)"},
    {"NoAccess",
     TuningOf(AnalogInput::kTuner, 471.25),
     {{"open", EACCES}},
     kExitDevice,
     "no access to /dev/video0: add your user to the group video and log in again"},
    {"BusyInput",
     TuningOf(AnalogInput::kTuner, 471.25),
     {{"VIDIOC_S_INPUT", EBUSY}},
     kExitDevice,
     "/dev/video0 is busy: another program records from it"},
    {"BusyStandard",
     TuningOf(AnalogInput::kComposite),
     {{"VIDIOC_S_STD", EBUSY}},
     kExitDevice,
     "/dev/video0 is busy: another program records from it"},
    {"NotCapture",
     TuningOf(AnalogInput::kTuner, 471.25),
     {{"VIDIOC_QUERYCAP", ENOTTY}},
     kExitDevice,
     "/dev/video0 is not a video capture device"},
    {"NoSVideo",
     TuningOf(AnalogInput::kSVideo),
     {},
     kExitDevice,
     "/dev/video0 has no S-Video input (its inputs: 0 \"Television\", 1 \"Composite1\")"},
    {"TooHigh",
     TuningOf(AnalogInput::kTuner, 999.25),
     {},
     kExitChannel,
     "999.25 MHz is outside the range of the tuner of /dev/video0 (44.00 to 958.00 MHz)"},
    {"RefusedByDriver",
     TuningOf(AnalogInput::kTuner, 471.25),
     {{"VIDIOC_S_FREQUENCY", EINVAL}},
     kExitChannel,
     "471.25 MHz is outside the range of the tuner of /dev/video0 (44.00 to 958.00 MHz)"},
    {"StandardRefused",
     TuningOf(AnalogInput::kComposite),
     {{"VIDIOC_S_STD", EINVAL}},
     kExitDevice,
     "/dev/video0 does not take the video standard PAL on this input ([Capture] Standard)"},
};

INSTANTIATE_TEST_SUITE_P(Errors, AnalogErrorTest, testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnalogTuningTest, AnInputWithoutStandardsGetsNone) {
  FakeV4l2Device device;
  // Input 1 is the composite one. An empty mask of standards means there is nothing to set, and
  // the setup must still succeed.
  device.inputs[1].std = 0;
  EXPECT_FALSE(PrepareAnalogCapture(device, TuningOf(AnalogInput::kComposite)));
  EXPECT_FALSE(device.calls.join(' ').contains(QLatin1String("VIDIOC_S_STD")));
}

// Case and surrounding spaces do not matter, but the whole name must match: PAL60x is not taken
// for PAL because of how it begins.
TEST(AnalogTuningTest, StandardsByName) {
  EXPECT_EQ(StandardByName(QStringLiteral("pal-bg")), V4L2_STD_PAL_BG);
  EXPECT_EQ(StandardByName(QStringLiteral(" NTSC ")), V4L2_STD_NTSC);
  EXPECT_EQ(StandardByName(QStringLiteral("SECAM-L")), V4L2_STD_SECAM_L);
  EXPECT_EQ(StandardByName(QStringLiteral("PAL60x")), std::nullopt);
}

}  // namespace
}  // namespace orvexrec
