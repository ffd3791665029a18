/*
 * Carries out a channel import, from command line arguments to a changed INI file.
 * ParseImportOptions finds the request among the arguments; RunImport then reads the source,
 * decodes and parses it into channels, merges them with the file's current content and writes the
 * result back. Steps that can fail return either their result or a Failure holding a text for the
 * user, and a failure before the write ends the import with the INI file untouched. Entries that
 * the parsers skip are collected on the way and named in the summary, or in the failure when no
 * channel is left.
 */
#include "import_command.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include "http_get.h"
#include "ini_file.h"

namespace orvexrec {
namespace {

// The program's channel box holds this many presets.
constexpr int kProgramPresetSlots = 261;

Failure ImportFailure(const QString& reason) { return {kExitImport, reason}; }

// Whole megabytes, rounded down: 16777216 bytes give "16 MB", and anything below 1048576 gives "0
// MB".
QString SizeText(qint64 bytes) { return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024)); }

// Blanks around the source and the case of the scheme do not matter here, so code that goes on to
// use the URL has to trim it as well.
bool IsWebUrl(const QString& source) {
  const QString lower = source.trimmed().toLower();
  return lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://"));
}

// The order of the tests decides which reason the user sees, as an answer can be both begun and
// timed out, or carry both a status and an error. A partial body is never returned: a playlist cut
// short would look like one with fewer channels, and an import with --replace would then remove
// the presets of the rest.
std::variant<QByteArray, Failure> Fetch(const QUrl& url, qint64 sizeLimit, int timeLimitMs) {
  HttpLimits limits;
  limits.sizeLimit = sizeLimit;
  limits.timeLimitMs = timeLimitMs;
  limits.stopAtMedia = true;
  const HttpAnswer answer = HttpGet(url, limits);
  // A user name and password in the URL must not show up in messages.
  const QString shown = url.toDisplayString(QUrl::RemoveUserInfo);
  if (answer.media)
    return ImportFailure(
        QStringLiteral("%1 is a live stream%2, not a playlist: record it as a preset's URL")
            .arg(shown, answer.contentType.isEmpty()
                            ? QString()
                            : QStringLiteral(" (%1)").arg(answer.contentType)));
  if (answer.tooLarge)
    return ImportFailure(
        QStringLiteral("%1 is larger than %2: not a playlist?").arg(shown, SizeText(sizeLimit)));
  // A server that sends a little now and then did answer: it only never finished.
  if (answer.timedOut && !answer.body.isEmpty())
    return ImportFailure(QStringLiteral("%1 began its answer but did not finish it within %2 s")
                             .arg(shown)
                             .arg(timeLimitMs / 1000));
  if (answer.timedOut)
    return ImportFailure(
        QStringLiteral("%1 did not answer within %2 s").arg(shown).arg(timeLimitMs / 1000));
  if (answer.status >= 400)
    return ImportFailure(
        QStringLiteral("%1 answered %2 %3").arg(shown).arg(answer.status).arg(answer.statusText));
  if (answer.failed) {
    QString error = answer.error.trimmed();
    // Qt stops an answer that unpacks to far more than it is, and gives no reason after its
    // "Decompression failed:".
    if (error.endsWith(u':'))
      error += QStringLiteral(" the compressed answer unpacks to far more than it is");
    return ImportFailure(QStringLiteral("cannot fetch %1: %2").arg(shown, error));
  }
  return answer.body;
}

// The entries the tool cannot record, named, with why; empty for none.
QString SkippedText(const QStringList& skipped, ImportKind kind) {
  // Only the first ten are named, so 13 skipped entries give ten names and "and 3 more".
  constexpr qsizetype kNamed = 10;
  if (skipped.isEmpty()) return {};
  const QString why = kind == ImportKind::kDvb
                          ? QStringLiteral(
                                "a name beginning with \"-\" would reach dvbv5-zap as "
                                "an option")
                          : QStringLiteral("not an http, https, udp, rtp or rtsp stream");
  QString text = QStringLiteral("\n%1 %2 skipped, %3: %4")
                     .arg(skipped.size())
                     .arg(skipped.size() == 1 ? QStringLiteral("entry") : QStringLiteral("entries"))
                     .arg(why, skipped.mid(0, kNamed).join(QStringLiteral(", ")));
  if (skipped.size() > kNamed) text += QStringLiteral(" and %1 more").arg(skipped.size() - kNamed);
  return text;
}

// The same playlist or channels file however it is named: a URL as given, a file by its
// canonical path.
QString SourceIdentity(const QString& source) {
  // The result is hashed into the mark stored with each imported preset, so its form has to stay
  // stable. If the same source gave another text, its earlier presets would count as another
  // source's: a new import would add "Sport (2)" beside "Sport", and --replace would leave the old
  // one alone.
  if (IsWebUrl(source)) return source.trimmed();
  const QFileInfo info(source);
  const QString canonical = info.canonicalFilePath();
  // The canonical path is empty for a file that does not exist.
  return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

}  // namespace

std::optional<std::variant<ImportRequest, Failure>> ParseImportOptions(const QStringList& args) {
  std::optional<ImportRequest> request;
  bool replace = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg == QLatin1String("--replace")) {
      replace = true;
      continue;
    }
    const bool dvb = arg == QLatin1String("--import-dvb");
    // Arguments that have nothing to do with imports are passed over without complaint.
    if (!dvb && arg != QLatin1String("--import-m3u")) continue;
    if (request) return Failure{kExitUsage, QStringLiteral("one import at a time")};
    if (i + 1 >= args.size() || args[i + 1].isEmpty())
      return Failure{kExitUsage, arg + QStringLiteral(" needs a file") +
                                     (dvb ? QString() : QStringLiteral(" or URL"))};
    // The increment steps over the source, so that it is not read as an option itself. The replace
    // flag is filled in after the loop, since --replace may still follow.
    request = ImportRequest{dvb ? ImportKind::kDvb : ImportKind::kM3u, args[++i], false};
  }
  if (!request) {
    if (replace) return Failure{kExitUsage, QStringLiteral("--replace goes with an import")};
    return std::nullopt;
  }
  if (request->kind == ImportKind::kDvb && IsWebUrl(request->source))
    return Failure{kExitUsage, QStringLiteral("--import-dvb reads a file that dvbv5-scan wrote")};
  request->replace = replace;
  return *request;
}

std::variant<QByteArray, Failure> ReadImportSource(const QString& source, qint64 sizeLimit,
                                                   int timeLimitMs) {
  if (IsWebUrl(source)) return Fetch(QUrl(source.trimmed()), sizeLimit, timeLimitMs);
  const QFileInfo info(source);
  if (!info.exists()) return ImportFailure(QStringLiteral("%1 does not exist").arg(source));
  if (!info.isFile()) return ImportFailure(QStringLiteral("%1 is not a file").arg(source));
  // Turns a large file away before any of it is read.
  if (info.size() > sizeLimit)
    return ImportFailure(
        QStringLiteral("%1 is larger than %2: not a playlist?").arg(source, SizeText(sizeLimit)));
  QFile file(source);
  if (!file.open(QIODevice::ReadOnly))
    return ImportFailure(QStringLiteral("cannot read %1: %2").arg(source, file.errorString()));
  // Asking for one byte more than the limit shows whether the file goes beyond it, even if it grew
  // after the size check or reports a size that is too small. A file of exactly sizeLimit bytes
  // passes.
  QByteArray bytes = file.read(sizeLimit + 1);
  if (bytes.size() > sizeLimit)
    return ImportFailure(
        QStringLiteral("%1 is larger than %2: not a playlist?").arg(source, SizeText(sizeLimit)));
  return bytes;
}

std::variant<QString, Failure> RunImport(const ImportRequest& request, const QString& iniPath) {
  std::variant<QByteArray, Failure> source = ReadImportSource(request.source);
  if (auto* failure = std::get_if<Failure>(&source)) return *failure;
  const QString text = DecodeImportText(std::get<QByteArray>(source));
  QStringList skipped;
  const QList<ImportedChannel> channels = request.kind == ImportKind::kDvb
                                              ? ChannelsFromDvbFile(text, &skipped)
                                              : ChannelsFromM3u(text, &skipped);
  // An empty list must not reach the merge: with --replace it would remove every preset marked as
  // coming from this source.
  if (channels.isEmpty())
    return ImportFailure(request.kind == ImportKind::kDvb
                             ? QStringLiteral("%1 holds no channel ([NAME] sections of a "
                                              "dvbv5-scan channels file)%2")
                                   .arg(request.source, SkippedText(skipped, request.kind))
                             : QStringLiteral("%1 holds no entry with a stream URL (#EXTINF "
                                              "lines, each followed by its URL)%2")
                                   .arg(request.source, SkippedText(skipped, request.kind)));

  // Stays empty when there is no INI file yet; the merge then builds the content from new sections
  // alone.
  QByteArray current;
  QFile existing(iniPath);
  if (existing.exists()) {
    if (!existing.open(QIODevice::ReadOnly))
      return ImportFailure(
          QStringLiteral("cannot read %1: %2").arg(iniPath, existing.errorString()));
    current = existing.readAll();
    existing.close();
  }
  const MergeResult merged = MergeImport(current, request.kind, channels, request.replace,
                                         ImportSourceMark(SourceIdentity(request.source)));
  // Checked before writing, so that an import never leaves a file too large to be read again.
  if (merged.content.size() > IniFile::kMaxFileBytes)
    return ImportFailure(
        QStringLiteral("%1 would grow beyond %2, more than Orvex Start and its tools read")
            .arg(iniPath, SizeText(IniFile::kMaxFileBytes)));
  // Importing an unchanged source again normally gives the same bytes, and the file is then not
  // written at all.
  if (merged.content != current) {
    // QSaveFile writes to a temporary file and puts it in place of the old one only on commit,
    // which is reached only after a complete write. On any earlier return the old file remains as
    // it was.
    QSaveFile out(iniPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(merged.content) != merged.content.size() ||
        !out.commit())
      return ImportFailure(QStringLiteral("cannot write %1: %2").arg(iniPath, out.errorString()));
  }
  // Channels whose preset already had the same value are in neither count: 50 read with 2 added
  // and 3 updated means 45 were left as they were. The path is filled in last, so a percent sign
  // in it cannot be taken for a place marker.
  QString summary = QStringLiteral("%1 channels read: %2 added, %3 updated, %4 removed (%5)")
                        .arg(channels.size())
                        .arg(merged.added)
                        .arg(merged.updated)
                        .arg(merged.removed)
                        .arg(iniPath);
  summary += SkippedText(skipped, request.kind);
  // Only a note, not a failure: the presets beyond the limit are written to the file like the
  // others.
  if (merged.presets > kProgramPresetSlots)
    summary += QStringLiteral(
                   "\nnote: [PRESETS] now holds %1 presets; the channel box of Orvex "
                   "Start shows the first %2")
                   .arg(merged.presets)
                   .arg(kProgramPresetSlots);
  return summary;
}

}  // namespace orvexrec
