/*
 * Fetches one URL and returns only when the fetch is over: a local event loop runs until the reply
 * finishes by itself, the deadline fires or an arriving chunk causes an abort. Chunks are gathered
 * in one HttpAnswer, and it is the body so far, not the latest chunk, that gets classified and
 * measured. The reason for an abort is kept as a flag, because the reply itself would then report
 * only a canceled operation.
 */
#include "http_get.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace orvexrec {
namespace {

constexpr char kTsSync = 0x47;
constexpr int kTsPacketBytes = 188;

QString ContentTypeOf(const QNetworkReply& reply) {
  return reply.header(QNetworkRequest::ContentTypeHeader)
      .toString()
      .section(QLatin1Char(';'), 0, 0)
      .trimmed()
      .toLower();
}

}  // namespace

bool IsHlsPlaylist(const QString& contentType, const QByteArray& firstBytes) {
  if (contentType == QLatin1String("application/vnd.apple.mpegurl") ||
      contentType == QLatin1String("application/x-mpegurl") ||
      contentType == QLatin1String("audio/mpegurl") ||
      contentType == QLatin1String("audio/x-mpegurl"))
    return true;
  QByteArray text = firstBytes.left(64);
  if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
  return text.trimmed().startsWith("#EXTM3U");
}

bool IsMediaAnswer(const QString& contentType, const QByteArray& firstBytes) {
  // Playlists are ruled out first because "audio/mpegurl" would also match the "audio/" prefix
  // below.
  if (IsHlsPlaylist(contentType, firstBytes)) return false;
  if (contentType.startsWith(QLatin1String("video/")) ||
      contentType.startsWith(QLatin1String("audio/")))
    return true;
  // The second sync byte sits at index 188, so at least 189 bytes are needed; a shorter start
  // counts as not media until more has arrived.
  return firstBytes.size() > kTsPacketBytes && firstBytes[0] == kTsSync &&
         firstBytes[kTsPacketBytes] == kTsSync;
}

HttpAnswer HttpGet(const QUrl& url, const HttpLimits& limits) {
  QNetworkAccessManager manager;
  QNetworkReply* reply = manager.get(QNetworkRequest(url));
  HttpAnswer answer;
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  // The deadline bounds the whole fetch, a silent connection included.
  QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
    answer.timedOut = true;
    reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
    answer.body += reply->readAll();
    if (limits.stopAtMedia && IsMediaAnswer(ContentTypeOf(*reply), answer.body)) {
      answer.media = true;
      reply->abort();
    } else if (answer.body.size() > limits.sizeLimit) {
      answer.tooLarge = true;
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  deadline.start(limits.timeLimitMs);
  if (reply->isRunning()) loop.exec();
  if (!answer.media && !answer.tooLarge) answer.body += reply->readAll();
  if (!answer.media && answer.body.size() > limits.sizeLimit) answer.tooLarge = true;
  answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  answer.statusText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
  answer.contentType = ContentTypeOf(*reply);
  // Qt reports an HTTP status such as 404 as an error too; callers find that in status, so it does
  // not count as failed.
  answer.failed = !answer.media && !answer.tooLarge && !answer.timedOut && answer.status < 400 &&
                  reply->error() != QNetworkReply::NoError;
  answer.error = reply->errorString();
  reply->deleteLater();
  return answer;
}

}  // namespace orvexrec
