#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace orvexrec {

enum class Source { kNone, kTuner, kComposite, kSVideo };

struct RecOptions {
  bool stop = false;  // -stopr: end the recording of the calling program instance
  Source source = Source::kNone;
  QString preset;                // with Source::kTuner
  std::optional<int> limitSecs;  // -limit:N
  QString profile;               // -profile:NAME, empty for the default settings
  QString outputPath;            // -startr:PATH
  std::optional<int> board;      // -board:N, 0 = next free board
  QStringList ignored;           // arguments that were tolerated but not understood
};

struct ParseResult {
  std::optional<RecOptions> options;
  QString error;  // set when options is empty
};

// The caller starts us without a shell, splitting the command line at blanks, so a preset name
// or a path with blanks arrives as several arguments. They are joined back with single blanks up
// to the next argument that is one of our options. knownPresets resolves a preset name that
// user parameters follow directly ("-pNews -x" is News when News is a preset and "News -x" not).
ParseResult ParseOptions(const QStringList& args, const QStringList& knownPresets = {});

// Name shown on the picture: the preset, "Composite" or "S-Video".
QString SourceLabel(const RecOptions& options);

}  // namespace orvexrec
