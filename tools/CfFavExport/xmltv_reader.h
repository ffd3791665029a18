#pragma once

#include <QIODevice>
#include <QList>
#include <QString>

#include "guide_programme.h"

namespace orvex::cffav {

struct XmltvError {
  qint64 line = 0;
  QString reason;
};

// Reads an XMLTV guide as it streams in: channels by their first display name, programmes with
// their first title and description and their categories. A programme's channel may be declared
// after it; one without a declared channel keeps the channel id as its name. A programme without
// a stop time ends when the next one on its channel starts. False with the line and the reason
// on the first fault; nothing of a faulty guide is kept. `channels`, when given, receives the
// declared channels in the order of their first declaration.
bool ReadXmltv(QIODevice& input, QList<GuideProgramme>* programmes, XmltvError* error,
               QList<GuideChannel>* channels = nullptr);

}  // namespace orvex::cffav
