/*
 * Plans a recording that ffmpeg makes from a V4L2 device or, with no device set, from the test
 * picture. For a device it also works out the standard and the input to prepare, and settings it
 * cannot use end the plan before ffmpeg is looked up. The result is a single ffmpeg step, with the
 * analog setup beside it when there is a device.
 */
#include "sources/capture_source.h"

namespace orvexrec {

std::variant<PlannedRecording, Failure> PlanCapture(const RecOptions& options, RecProfile profile,
                                                    const CaptureSettings& capture,
                                                    const AnalogChannel& channel,
                                                    const SourceContext& context) {
  PlannedRecording planned;
  if (profile.copy) {
    planned.notes << QStringLiteral(
        "an analog picture has no stream to copy; encoding it with "
        "the default profile");
    // The parameter is a copy, so the swap stays in here, and the arguments built further down use
    // the new profile.
    profile = RecProfile{};
  }
  if (!capture.videoDevice.isEmpty()) {
    AnalogSetup setup;
    setup.device = capture.videoDevice;
    const std::optional<v4l2_std_id> standard = StandardByName(capture.standard);
    if (!standard) return reasons::UnknownStandard(capture.standard, StandardNames());
    setup.standard = *standard;
    setup.standardName = capture.standard;
    switch (options.source) {
      case Source::kComposite:
        setup.input = AnalogInput::kComposite;
        setup.inputOverride = capture.compositeInput;
        break;
      case Source::kSVideo:
        setup.input = AnalogInput::kSVideo;
        setup.inputOverride = capture.svideoInput;
        break;
      default:
        setup.input = AnalogInput::kTuner;
        setup.inputOverride = capture.tunerInput;
        // The tuner needs a frequency above zero; composite and S-Video skip this check, as they
        // have nothing to tune.
        if (channel.mhz <= 0) return reasons::PresetWithoutFrequency(options.preset);
        setup.mhz = channel.mhz;
        break;
    }
    // Left unset for the test picture, which has no device to prepare.
    planned.analog = setup;
  } else if (context.fontFile.isEmpty()) {
    planned.notes << QStringLiteral("%1 missing, recording without text").arg(kDefaultFontFile);
  }
  const QString ffmpeg = context.findProgram(kFfmpeg);
  if (ffmpeg.isEmpty()) return reasons::MissingProgram(kFfmpeg, kFfmpeg);
  planned.plan.kind = RecordingPlan::Kind::kCapture;
  planned.plan.outputFile = options.outputPath;
  planned.plan.sourceName =
      capture.videoDevice.isEmpty() ? SourceLabel(options) : capture.videoDevice;
  planned.plan.steps << PlanStep{ffmpeg,
                                 BuildFfmpegArguments(options, profile, capture, context.fontFile)};
  return planned;
}

}  // namespace orvexrec
