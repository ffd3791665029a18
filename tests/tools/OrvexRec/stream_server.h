#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <memory>
#include <optional>
#include <vector>

// A test picture and tone of some seconds as MPEG-TS, as a tuner sends it, made by ffmpeg into
// the file; empty where ffmpeg is not installed.
inline QByteArray TestTransportStream(const QString& file, int seconds) {
  if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) return {};
  QProcess make;
  make.start(QStringLiteral("ffmpeg"), {"-hide_banner",
                                        "-loglevel",
                                        "error",
                                        "-y",
                                        "-f",
                                        "lavfi",
                                        "-i",
                                        "testsrc2=size=320x240:rate=25",
                                        "-f",
                                        "lavfi",
                                        "-i",
                                        "sine=frequency=440",
                                        "-t",
                                        QString::number(seconds),
                                        "-c:v",
                                        "mpeg2video",
                                        "-b:v",
                                        "800k",
                                        "-c:a",
                                        "mp2",
                                        "-b:a",
                                        "128k",
                                        "-f",
                                        "mpegts",
                                        file});
  make.waitForFinished(60000);
  QFile ts(file);
  return ts.open(QIODevice::ReadOnly) ? ts.readAll() : QByteArray();
}

// A network tuner on the loopback address for the tests: it serves one MPEG-TS at its own
// pace, in a loop, over HTTP (or HTTPS, given a certificate) and UDP, and answers as tuners do
// when things go wrong. It runs in the test's thread, so the test keeps an event loop running
// while the tool reads from it.
class StreamServer : public QObject {
 public:
  enum class Answer {
    kLive,        // the stream without end
    kStatus,      // an HTTP error status, no stream
    kStopsAfter,  // the stream for a while, then silence on an open connection
    kDropsAfter,  // the stream for a while, then the connection closes; again on each request
    kOnce,        // as kStopsAfter on the first request; later requests are closed at once
    kBody,        // a fixed answer (a playlist)
  };
  struct Route {
    Answer answer = Answer::kLive;
    int ms = 0;             // for kStopsAfter, kDropsAfter, kOnce
    QByteArray statusLine;  // for kStatus: "503 Service Unavailable"
    QByteArray body;        // for kBody
    QByteArray contentType = "video/mp2t";
  };

  // With a TLS configuration, the server speaks HTTPS.
  StreamServer(QByteArray stream, double bytesPerSecond,
               const std::optional<QSslConfiguration>& tls = std::nullopt)
      : stream_(std::move(stream)), rate_(bytesPerSecond) {
    if (tls) {
      auto secure = std::make_unique<QSslServer>();
      secure->setSslConfiguration(*tls);
      server_ = std::move(secure);
    } else {
      server_ = std::make_unique<QTcpServer>();
    }
    server_->listen(QHostAddress::LocalHost);
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
      while (QTcpSocket* socket = server_->nextPendingConnection()) Accept(socket);
    });
    pace_.setInterval(20);
    connect(&pace_, &QTimer::timeout, this, &StreamServer::Pace);
    pace_.start();
  }

  QString Url(const QString& path) const {
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(qobject_cast<QSslServer*>(server_.get()) ? QStringLiteral("https")
                                                      : QStringLiteral("http"))
        .arg(server_->serverPort())
        .arg(path);
  }
  void Add(const QByteArray& path, Route route) { routes_[path] = std::move(route); }
  int Requests(const QByteArray& path) const { return requests_.value(path); }
  // Everything sent on the stream routes, connection after connection.
  QByteArray Sent() const { return sent_; }

  // Sends the stream as MPEG-TS over UDP, 7 packets a datagram, as multicast senders do.
  void SendUdp(quint16 port) {
    udpPort_ = port;
    udpClock_.start();
  }

 private:
  struct Client {
    QPointer<QTcpSocket> socket;  // gone once the tool has closed it
    Route route;
    qint64 sent = 0;
    QElapsedTimer clock;
    bool streaming = false;
    bool silent = false;
  };

  void Accept(QTcpSocket* socket) {
    auto client = std::make_shared<Client>();
    client->socket = socket;
    connect(socket, &QTcpSocket::readyRead, this, [this, client] {
      if (!client->socket || client->streaming || client->silent) return;
      const QByteArray request = client->socket->peek(8192);
      if (!request.contains("\r\n\r\n")) return;
      client->socket->readAll();
      const QByteArray path = request.split(' ').value(1);
      Respond(client, path);
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }

  void Respond(const std::shared_ptr<Client>& client, const QByteArray& path) {
    const int request = ++requests_[path];
    if (!routes_.contains(path)) {
      client->socket->write("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
      client->socket->disconnectFromHost();
      return;
    }
    client->route = routes_[path];
    switch (client->route.answer) {
      case Answer::kStatus:
        client->socket->write("HTTP/1.0 " + client->route.statusLine +
                              "\r\nContent-Length: 0\r\n\r\n");
        client->socket->disconnectFromHost();
        return;
      case Answer::kBody:
        client->socket->write("HTTP/1.0 200 OK\r\nContent-Type: " + client->route.contentType +
                              "\r\n\r\n" + client->route.body);
        client->socket->disconnectFromHost();
        return;
      case Answer::kOnce:
        if (request > 1) {
          client->socket->abort();
          return;
        }
        break;
      default:
        break;
    }
    client->socket->write("HTTP/1.0 200 OK\r\nContent-Type: " + client->route.contentType +
                          "\r\n\r\n");
    client->streaming = true;
    client->clock.start();
    clients_.push_back(client);
  }

  QByteArray Next(qint64 offset, qint64 length) const {
    QByteArray chunk;
    while (chunk.size() < length) {
      const qint64 at = (offset + chunk.size()) % stream_.size();
      chunk += stream_.mid(at, std::min<qint64>(length - chunk.size(), stream_.size() - at));
    }
    return chunk;
  }

  void Pace() {
    for (auto it = clients_.begin(); it != clients_.end();) {
      Client& client = **it;
      if (!client.socket || client.socket->state() != QAbstractSocket::ConnectedState) {
        it = clients_.erase(it);
        continue;
      }
      const qint64 elapsed = client.clock.elapsed();
      const bool limited = client.route.answer != Answer::kLive;
      if (limited && elapsed >= client.route.ms) {
        if (client.route.answer == Answer::kDropsAfter) {
          client.socket->disconnectFromHost();
          it = clients_.erase(it);
          continue;
        }
        client.silent = true;  // the connection stays open without a byte more
        ++it;
        continue;
      }
      const qint64 due = static_cast<qint64>(elapsed * rate_ / 1000.0) - client.sent;
      if (due > 0) {
        const QByteArray chunk = Next(client.sent, due);
        client.socket->write(chunk);
        sent_ += chunk;
        client.sent += due;
      }
      ++it;
    }
    if (udpPort_ != 0) {
      constexpr qint64 kDatagram = 7 * 188;
      const qint64 due = static_cast<qint64>(udpClock_.elapsed() * rate_ / 1000.0);
      while (udpSent_ + kDatagram <= due) {
        udp_.writeDatagram(Next(udpSent_, kDatagram), QHostAddress::LocalHost, udpPort_);
        udpSent_ += kDatagram;
      }
    }
  }

  QByteArray stream_;
  double rate_;
  std::unique_ptr<QTcpServer> server_;
  QTimer pace_;
  QMap<QByteArray, Route> routes_;
  QMap<QByteArray, int> requests_;
  std::vector<std::shared_ptr<Client>> clients_;
  QByteArray sent_;
  QUdpSocket udp_;
  quint16 udpPort_ = 0;
  QElapsedTimer udpClock_;
  qint64 udpSent_ = 0;
};
