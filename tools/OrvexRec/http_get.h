#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace orvexrec {

// What an http or https server answered to one GET.
struct HttpAnswer {
  int status = 0;  // 0 when no answer came
  QString statusText;
  QString contentType;  // without parameters, lower case
  QByteArray body;      // what came, up to a little more than sizeLimit
  bool timedOut = false;
  bool tooLarge = false;  // more than sizeLimit came
  bool failed = false;    // a network error other than an HTTP status, the time limit or the size
  bool media = false;     // with stopAtMedia: the answer is audio or video, reading stopped
  QString error;          // Qt's words for the failure
};

struct HttpLimits {
  qint64 sizeLimit = 0;  // more than this is tooLarge
  int timeLimitMs = 0;   // for the whole answer
  // Stop at once when the answer is audio or video (by its content type, or MPEG-TS packets)
  // rather than text: a live stream that would otherwise be read until a limit ends it.
  bool stopAtMedia = false;
};

// Whether a content type or the first bytes of an answer are those of an HLS playlist.
bool IsHlsPlaylist(const QString& contentType, const QByteArray& firstBytes);
// Whether they are audio or video: a media type other than a playlist's, or MPEG-TS packets.
bool IsMediaAnswer(const QString& contentType, const QByteArray& firstBytes);

// Fetches url within the limits, in an event loop of its own.
HttpAnswer HttpGet(const QUrl& url, const HttpLimits& limits);

}  // namespace orvexrec
