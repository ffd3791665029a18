#include "options.h"

namespace orvexrec {
namespace {

constexpr int kMaxBoard = 4;

const QString kStop = QStringLiteral("-stopr");
const QString kComposite = QStringLiteral("-c254");
const QString kSVideo = QStringLiteral("-c255");
const QString kPreset = QStringLiteral("-p");
const QString kLimit = QStringLiteral("-limit:");
const QString kProfile = QStringLiteral("-profile:");
const QString kStart = QStringLiteral("-startr:");
const QString kBoard = QStringLiteral("-board:");

// "-p" is left out on purpose: the source comes first, and any word after it that happens to
// begin with "-p" (a file named "-pilot.mpg") must not cut a value short.
bool EndsValue(const QString& arg) {
  return arg == kStop || arg == kComposite || arg == kSVideo || arg.startsWith(kLimit) ||
         arg.startsWith(kProfile) || arg.startsWith(kStart) || arg.startsWith(kBoard);
}

// Joins args[i] (without its option prefix) and the following arguments up to the next one
// that ends a value; i is left on the last argument taken.
QString JoinValue(const QStringList& args, qsizetype& i, qsizetype prefixLength,
                  bool stopAtAnyDash) {
  QString value = args[i].mid(prefixLength);
  while (i + 1 < args.size()) {
    const QString& next = args[i + 1];
    if (EndsValue(next) || (stopAtAnyDash && next.startsWith(QLatin1Char('-')))) break;
    value += QLatin1Char(' ') + next;
    ++i;
  }
  return value;
}

// Splits a joined preset value into the longest leading part that is a known preset and the
// rest, when the whole value is not a preset but such a part exists.
void SplitPreset(RecOptions& options, const QStringList& knownPresets) {
  if (knownPresets.isEmpty() || knownPresets.contains(options.preset)) return;
  QStringList words = options.preset.split(QLatin1Char(' '));
  for (qsizetype cut = words.size() - 1; cut > 0; --cut) {
    if (!words[cut].startsWith(QLatin1Char('-'))) continue;
    const QString head = words.mid(0, cut).join(QLatin1Char(' '));
    // An empty name ("=5" in the tool's file) is no preset to record from.
    if (!head.isEmpty() && knownPresets.contains(head)) {
      options.preset = head;
      options.ignored = words.mid(cut) + options.ignored;
      return;
    }
  }
}

std::optional<int> ParseNumber(const QString& text, int min, int max) {
  if (text.isEmpty()) return std::nullopt;
  for (QChar c : text) {
    if (!c.isDigit() || c.unicode() > 0x7f) return std::nullopt;
  }
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value < min || value > max) return std::nullopt;
  return value;
}

ParseResult Fail(const QString& error) { return ParseResult{std::nullopt, error}; }

}  // namespace

ParseResult ParseOptions(const QStringList& args, const QStringList& knownPresets) {
  RecOptions options;
  bool hasStart = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg == kStop) {
      options.stop = true;
    } else if (arg.startsWith(kProfile)) {  // before "-p", which it also starts with
      options.profile = JoinValue(args, i, kProfile.size(), true);
      if (options.profile.isEmpty()) return Fail(QStringLiteral("-profile: needs a name"));
    } else if (arg == kComposite || arg == kSVideo || arg.startsWith(kPreset)) {
      if (options.source != Source::kNone)
        return Fail(QStringLiteral("more than one source option: ") + arg);
      if (arg == kComposite) {
        options.source = Source::kComposite;
      } else if (arg == kSVideo) {
        options.source = Source::kSVideo;
      } else {
        options.source = Source::kTuner;
        options.preset = JoinValue(args, i, kPreset.size(), false);
        if (options.preset.isEmpty()) return Fail(QStringLiteral("-p needs a preset name"));
        SplitPreset(options, knownPresets);
      }
    } else if (arg.startsWith(kLimit)) {
      options.limitSecs = ParseNumber(arg.mid(kLimit.size()), 1, 7 * 24 * 3600);
      if (!options.limitSecs)
        return Fail(QStringLiteral("bad limit (whole seconds, at least 1): ") + arg);
    } else if (arg.startsWith(kStart)) {
      options.outputPath = JoinValue(args, i, kStart.size(), false);
      if (options.outputPath.isEmpty()) return Fail(QStringLiteral("-startr: needs a file"));
      hasStart = true;
    } else if (arg.startsWith(kBoard)) {
      options.board = ParseNumber(arg.mid(kBoard.size()), 0, kMaxBoard);
      if (!options.board) return Fail(QStringLiteral("bad board (0 to 4): ") + arg);
    } else {
      options.ignored.append(arg);
    }
  }
  if (options.stop) return ParseResult{options, {}};
  if (options.source == Source::kNone)
    return Fail(QStringLiteral("no source option (-p<preset>, -c254 or -c255)"));
  if (!hasStart) return Fail(QStringLiteral("no output file (-startr:<file>)"));
  return ParseResult{options, {}};
}

QString SourceLabel(const RecOptions& options) {
  switch (options.source) {
    case Source::kTuner:
      return options.preset;
    case Source::kComposite:
      return QStringLiteral("Composite");
    case Source::kSVideo:
      return QStringLiteral("S-Video");
    case Source::kNone:
      break;
  }
  return {};
}

}  // namespace orvexrec
