#include "import_command.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include "ini_file.h"

namespace orvexrec {
namespace {

// The program's channel box holds this many presets.
constexpr int kProgramPresetSlots = 261;

Failure ImportFailure(const QString& reason) { return {kExitImport, reason}; }

QString SizeText(qint64 bytes) { return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024)); }

bool IsWebUrl(const QString& source) {
  const QString lower = source.trimmed().toLower();
  return lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://"));
}

std::variant<QByteArray, Failure> Fetch(const QUrl& url, qint64 sizeLimit, int timeLimitMs) {
  QNetworkAccessManager manager;
  // The deadline below bounds the whole fetch, a silent connection included.
  QNetworkReply* reply = manager.get(QNetworkRequest(url));
  QByteArray body;
  bool tooLarge = false;
  bool timedOut = false;
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
    body += reply->readAll();
    if (body.size() > sizeLimit) {
      tooLarge = true;
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  deadline.start(timeLimitMs);
  loop.exec();
  body += reply->readAll();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QString statusText =
      reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
  const QString error = reply->errorString();
  const QNetworkReply::NetworkError code = reply->error();
  reply->deleteLater();
  const QString shown = url.toDisplayString(QUrl::RemoveUserInfo);
  if (tooLarge || body.size() > sizeLimit)
    return ImportFailure(
        QStringLiteral("%1 is larger than %2: not a playlist?").arg(shown, SizeText(sizeLimit)));
  if (timedOut)
    return ImportFailure(
        QStringLiteral("%1 did not answer within %2 s").arg(shown).arg(timeLimitMs / 1000));
  if (status >= 400)
    return ImportFailure(
        QStringLiteral("%1 answered %2 %3").arg(shown).arg(status).arg(statusText));
  if (code != QNetworkReply::NoError)
    return ImportFailure(QStringLiteral("cannot fetch %1: %2").arg(shown, error));
  return body;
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
    if (!dvb && arg != QLatin1String("--import-m3u")) continue;
    if (request) return Failure{kExitUsage, QStringLiteral("one import at a time")};
    if (i + 1 >= args.size() || args[i + 1].isEmpty())
      return Failure{kExitUsage, arg + QStringLiteral(" needs a file") +
                                     (dvb ? QString() : QStringLiteral(" or URL"))};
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
  if (info.size() > sizeLimit)
    return ImportFailure(
        QStringLiteral("%1 is larger than %2: not a playlist?").arg(source, SizeText(sizeLimit)));
  QFile file(source);
  if (!file.open(QIODevice::ReadOnly))
    return ImportFailure(QStringLiteral("cannot read %1: %2").arg(source, file.errorString()));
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
  const QList<ImportedChannel> channels =
      request.kind == ImportKind::kDvb ? ChannelsFromDvbFile(text) : ChannelsFromM3u(text);
  if (channels.isEmpty())
    return ImportFailure(request.kind == ImportKind::kDvb
                             ? QStringLiteral("%1 holds no channel ([NAME] sections of a "
                                              "dvbv5-scan channels file)")
                                   .arg(request.source)
                             : QStringLiteral("%1 holds no entry with a stream URL (#EXTINF "
                                              "lines, each followed by its URL)")
                                   .arg(request.source));

  QByteArray current;
  QFile existing(iniPath);
  if (existing.exists()) {
    if (!existing.open(QIODevice::ReadOnly))
      return ImportFailure(
          QStringLiteral("cannot read %1: %2").arg(iniPath, existing.errorString()));
    current = existing.readAll();
    existing.close();
  }
  const MergeResult merged = MergeImport(current, request.kind, channels, request.replace);
  if (merged.content.size() > IniFile::kMaxFileBytes)
    return ImportFailure(
        QStringLiteral("%1 would grow beyond %2, more than Orvex Start and its tools read")
            .arg(iniPath, SizeText(IniFile::kMaxFileBytes)));
  if (merged.content != current) {
    QSaveFile out(iniPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(merged.content) != merged.content.size() ||
        !out.commit())
      return ImportFailure(QStringLiteral("cannot write %1: %2").arg(iniPath, out.errorString()));
  }
  QString summary = QStringLiteral("%1 channels read: %2 added, %3 updated, %4 removed (%5)")
                        .arg(channels.size())
                        .arg(merged.added)
                        .arg(merged.updated)
                        .arg(merged.removed)
                        .arg(iniPath);
  if (merged.presets > kProgramPresetSlots)
    summary += QStringLiteral(
                   "\nnote: [PRESETS] now holds %1 presets; the channel box of Orvex "
                   "Start shows the first %2")
                   .arg(merged.presets)
                   .arg(kProgramPresetSlots);
  return summary;
}

}  // namespace orvexrec
