#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QList>
#include <QString>
#include <memory>

#include "guide_programme.h"

namespace orvex::cffav {

struct XmltvError {
  qint64 line = 0;
  QString reason;
};

// Programmes left out of a guide because a time of theirs cannot be read.
struct XmltvSkips {
  qsizetype count = 0;
  qint64 firstLine = 0;
  QString firstReason;
};

// Reads an XMLTV guide as it streams in: channels by their first display name, programmes with
// their first title, sub-title and description, their categories and their episode (by
// xmltv_ns, else the first other numbering). A programme's channel may be declared
// after it; one without a declared channel keeps the channel id as its name. A programme without
// a stop time ends when the next one on its channel starts. A programme with a start or stop
// time that cannot be read is left out and counted in `skipped`. False with the line and the
// reason on the first fault (an element with more than kMaxAttributes attributes is one); nothing
// of a faulty guide is kept. `channels`, when given, receives the declared channels in the order
// of their first declaration.
bool ReadXmltv(QIODevice& input, QList<GuideProgramme>* programmes, XmltvError* error,
               XmltvSkips* skipped = nullptr, QList<GuideChannel>* channels = nullptr);

// ReadXmltv for a guide that arrives in pieces, as a grabber writes it: each piece is read as it
// comes, so only what the guide holds is kept, not its text.
class XmltvReader {
 public:
  XmltvReader();
  ~XmltvReader();
  XmltvReader(const XmltvReader&) = delete;
  XmltvReader& operator=(const XmltvReader&) = delete;

  // The next bytes of the guide. False once the guide is found faulty; what follows is ignored.
  bool Feed(QByteArrayView bytes);
  // Feeds what is left of `input`, a piece at a time.
  bool FeedFrom(QIODevice& input);
  // After the last bytes: what ReadXmltv gives for the whole guide. Once only.
  bool Finish(QList<GuideProgramme>* programmes, XmltvError* error, XmltvSkips* skipped = nullptr,
              QList<GuideChannel>* channels = nullptr);

 private:
  class Parser;
  std::unique_ptr<Parser> parser_;
};

}  // namespace orvex::cffav
