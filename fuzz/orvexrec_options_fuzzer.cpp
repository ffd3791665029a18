// The recording tool's options: the arguments the program's command line splits into at its
// blanks give back the preset, limit, profile, output file and board; any arguments either
// fail with a reason or give options that a recording can start from.
#include "fuzz_support.h"
#include "options.h"

namespace orvexrec {
namespace {

// A word listed here would be read as an option of its own, not as part of the value before it, so
// Words leaves it out.
bool EndsValue(const QString& word) {
  return word == u"-stopr" || word == u"-c254" || word == u"-c255" ||
         word.startsWith(QLatin1String("-limit:")) || word.startsWith(QLatin1String("-profile:")) ||
         word.startsWith(QLatin1String("-startr:")) || word.startsWith(QLatin1String("-board:"));
}

// Words of a value that the tool can join back: blanks split them, none ends the value.
QStringList Words(const QString& text, bool noDash) {
  QStringList words;
  for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
    // Tabs are refused as well, since only blanks separate words here. With noDash, "HQ -x 2"
    // becomes "HQ" and "2".
    if (EndsValue(word) || (noDash && word.startsWith(u'-')) || word.contains(u'\t')) continue;
    words << word;
  }
  return words;
}

// The option sticks to the first word and the other words follow as separate arguments: "-p" with
// "BBC", "One" gives "-pBBC", "One". The list must not be empty, because first() needs an element;
// callers put in a default or skip the option.
QStringList WithOption(const QString& option, const QStringList& words) {
  QStringList args{option + words.first()};
  return args + words.mid(1);
}

void CheckBuilt(orvex::fuzz::Fields& in) {
  QStringList preset = Words(in.Text(), false);
  if (preset.isEmpty()) preset = {QStringLiteral("News")};
  const int limit = in.Number(1, 7 * 24 * 3600);
  const QStringList profile = Words(in.Text(), true);
  QStringList output = Words(in.Text(), false);
  if (output.isEmpty()) output = {QStringLiteral("/rec/x.mpg")};
  const bool withBoard = in.Flag();
  const int board = in.Number(0, 4);

  QStringList args = WithOption(QStringLiteral("-p"), preset);
  args << QStringLiteral("-limit:") + QString::number(limit);
  if (!profile.isEmpty()) args += WithOption(QStringLiteral("-profile:"), profile);
  if (withBoard) args << QStringLiteral("-board:") + QString::number(board);
  args += WithOption(QStringLiteral("-startr:"), output);

  // Runs of blanks vanished in Words, so the expected texts are the words joined by single blanks,
  // not the raw input. The preset list holds exactly that joined name.
  const ParseResult result = ParseOptions(args, {preset.join(u' ')});
  FUZZ_CHECK(result.options.has_value(), result.error + u'\n' + args.join(u'|'));
  const RecOptions& o = *result.options;
  FUZZ_CHECK(!o.stop && o.source == Source::kTuner && o.preset == preset.join(u' '),
             args.join(u'|'));
  FUZZ_CHECK(o.limitSecs == limit, args.join(u'|'));
  FUZZ_CHECK(o.profile == profile.join(u' '), args.join(u'|'));
  FUZZ_CHECK(o.outputPath == output.join(u' '), args.join(u'|'));
  // Without the option the board must stay unset, which differs from board 0.
  FUZZ_CHECK(o.board == (withBoard ? std::optional<int>(board) : std::nullopt), args.join(u'|'));
  FUZZ_CHECK(o.ignored.isEmpty(), o.ignored.join(u'|'));
  FUZZ_CHECK(SourceLabel(o) == o.preset, o.preset);
}

void CheckAny(orvex::fuzz::Fields& in) {
  const QStringList presets{in.Text(), in.Text()};
  QStringList args;
  for (const QByteArray& bytes : in.Rest()) args << QString::fromUtf8(bytes);
  const ParseResult result = ParseOptions(args, presets);
  // Exactly one of the two is present: options without an error text, or an error text without
  // options.
  FUZZ_CHECK(result.options.has_value() == result.error.isEmpty(), result.error);
  // The checks below concern a recording to start, so a failed parse or a stop request ends here.
  if (!result.options || result.options->stop) return;
  const RecOptions& o = *result.options;
  FUZZ_CHECK(o.source != Source::kNone && !o.outputPath.isEmpty(), args.join(u'|'));
  // An unset limit passes; a set one must lie between 1 and 604800 seconds, which is seven days.
  FUZZ_CHECK(!o.limitSecs || (*o.limitSecs >= 1 && *o.limitSecs <= 7 * 24 * 3600), args.join(u'|'));
  FUZZ_CHECK(!o.board || (*o.board >= 0 && *o.board <= 4), args.join(u'|'));
  FUZZ_CHECK(o.source != Source::kTuner || !o.preset.isEmpty(), args.join(u'|'));
}

}  // namespace
}  // namespace orvexrec

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvex::fuzz::Fields in(data, size);
  if (in.Flag()) {
    orvexrec::CheckBuilt(in);
  } else {
    orvexrec::CheckAny(in);
  }
  return 0;
}
