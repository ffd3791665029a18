/*
 * Turns the options and the ini file into one plan by settling the source, the board and the
 * profile, then handing over to the planner for that source. The order matters: the board
 * candidates depend on the preset, and the claimed board must be in the capture settings before a
 * planner reads them. The first failure ends the planning.
 */
#include "sources/sources.h"

#include "sources/capture_source.h"
#include "sources/dvb_source.h"
#include "sources/network_source.h"

namespace orvexrec {

std::variant<PlannedRecording, Failure> PlanRecording(const RecOptions& options, const IniFile& ini,
                                                      const SourceContext& context) {
  CaptureSettings capture = ReadCaptureSettings(ini, options.board);
  // Sources other than kTuner keep this value and so end in PlanCapture.
  PresetSource source = AnalogChannel{};
  if (options.source == Source::kTuner) {
    std::variant<PresetSource, Failure> preset = ReadPreset(ini, options.preset);
    if (auto* failure = std::get_if<Failure>(&preset)) return *failure;
    source = std::get<PresetSource>(preset);
  }
  const QList<Board> boards = BoardCandidates(options, ini, source, context.dvbAdapterExists);
  if (!boards.isEmpty()) {
    std::variant<Board, Failure> claimed =
        context.claimBoard ? context.claimBoard(boards) : std::variant<Board, Failure>(boards[0]);
    if (auto* failure = std::get_if<Failure>(&claimed)) return *failure;
    const Board& board = std::get<Board>(claimed);
    // A board replaces only what it names. The adapter test asks whether one is given, so adapter
    // 0 counts too.
    if (!board.videoDevice.isEmpty()) capture.videoDevice = board.videoDevice;
    if (board.dvbAdapter) capture.dvbAdapter = *board.dvbAdapter;
  }
  const bool digital = !std::holds_alternative<AnalogChannel>(source);
  // An analog source without a profile passes the empty name on to ReadProfile.
  const QString profileName = options.profile.isEmpty() && digital ? kCopyProfile : options.profile;
  const std::optional<RecProfile> profile = ReadProfile(ini, profileName);
  if (!profile)
    return Failure{kExitUsage,
                   QStringLiteral("profile %1 not found in Orvex.ini").arg(profileName)};

  if (const auto* dvb = std::get_if<DvbChannel>(&source))
    return PlanDvb(options, *profile, capture, *dvb, context);
  if (const auto* network = std::get_if<NetworkChannel>(&source))
    return PlanNetwork(options, *profile, capture, *network, context);
  return PlanCapture(options, *profile, capture, std::get<AnalogChannel>(source), context);
}

}  // namespace orvexrec
