#include "xmltv_reader.h"

#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>

#include "attribute_limit.h"
#include "xmltv_time.h"

namespace orvex::cffav {

namespace {

// xmltv_ns counts from zero: "1.4.0/2" is season 2, episode 5, part 1 of 2. Only the season
// and the episode name an episode; either may be missing.
QString XmltvNsEpisode(const QString& number) {
  const QStringList parts = number.split(u'.');
  const auto counted = [&](int index, const char* prefix) {
    if (index >= parts.size()) return QString();
    bool ok = false;
    const int value = parts[index].section(u'/', 0, 0).trimmed().toInt(&ok);
    return ok && value >= 0 ? QString::fromLatin1(prefix) + QString::number(value + 1) : QString();
  };
  QStringList named;
  for (const QString& part : {counted(0, "S"), counted(1, "E")}) {
    if (!part.isEmpty()) named.append(part);
  }
  return named.join(u' ');
}

struct ReadProgramme {
  GuideProgramme programme;
  QString channelId;
  qint64 line = 0;
};

class Reader {
 public:
  explicit Reader(QIODevice& input) : limit_(input), xml_(&limit_) {}

  bool Read(QList<GuideProgramme>* programmes, XmltvError* error, XmltvSkips* skipped,
            QList<GuideChannel>* channels) {
    if (!xml_.readNextStartElement()) {
      // A document the reader cannot decode (a wrong or unknown encoding) fails before its
      // first element: the reader's reason says more than a missing guide.
      const bool decoded =
          !xml_.hasError() || xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError;
      return Fail(error, decoded ? QStringLiteral("no XMLTV guide found") : xml_.errorString());
    }
    if (xml_.name() != u"tv") {
      return Fail(error, QStringLiteral("not an XMLTV guide: the document is <%1>, not <tv>")
                             .arg(xml_.name().toString()));
    }
    while (xml_.readNextStartElement()) {
      if (xml_.name() == u"channel") {
        if (!ReadChannel(error)) return false;
      } else if (xml_.name() == u"programme") {
        if (!ReadProgrammeElement(error)) return false;
      } else {
        xml_.skipCurrentElement();
      }
    }
    // Read to the end: what follows </tv> must still be well-formed.
    while (!xml_.atEnd()) xml_.readNext();
    if (xml_.hasError()) return Fail(error, xml_.errorString());
    Finish(programmes);
    if (skipped) *skipped = skipped_;
    if (channels) {
      channels->clear();
      for (const QString& id : channelOrder_) channels->append({id, channelNames_.value(id)});
    }
    return true;
  }

 private:
  bool Fail(XmltvError* error, const QString& reason, qint64 line = 0) {
    // The reader only saw the input end early; the reason is the element it was kept from.
    if (const std::optional<qint64> tooMany = limit_.FaultLine()) {
      *error = {*tooMany, QStringLiteral("an element with more than %1 attributes, which no "
                                         "XMLTV guide has")
                              .arg(kMaxAttributes)};
      return false;
    }
    *error = {line > 0 ? line : xml_.lineNumber(), reason};
    return false;
  }

  // The text of the current element and of the elements inside it, read without recursion
  // however deep they nest; false when the document breaks inside it.
  bool Text(QString* text, XmltvError* error) {
    QString collected;
    for (qint64 depth = 1; depth > 0 && !xml_.atEnd();) {
      switch (xml_.readNext()) {
        case QXmlStreamReader::StartElement:
          ++depth;
          break;
        case QXmlStreamReader::EndElement:
          --depth;
          break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
          collected += xml_.text();
          break;
        default:
          break;
      }
    }
    if (xml_.hasError()) return Fail(error, xml_.errorString());
    *text = collected.trimmed();
    return true;
  }

  void Skip(qint64 line, const QString& reason) {
    if (skipped_.count++ == 0) {
      skipped_.firstLine = line;
      skipped_.firstReason = reason;
    }
  }

  bool ReadChannel(XmltvError* error) {
    const qint64 line = xml_.lineNumber();
    const QString id = xml_.attributes().value(QStringLiteral("id")).toString().trimmed();
    if (id.isEmpty()) return Fail(error, QStringLiteral("a channel without an id"), line);
    QStringList names;
    while (xml_.readNextStartElement()) {
      if (xml_.name() == u"display-name") {
        QString name;
        if (!Text(&name, error)) return false;
        if (!name.isEmpty() && !names.contains(name)) names.append(name);
      } else {
        xml_.skipCurrentElement();
      }
    }
    if (xml_.hasError()) return Fail(error, xml_.errorString());
    if (names.isEmpty()) names.append(id);
    channels_.insert(id, names.first());
    if (!channelNames_.contains(id)) channelOrder_.append(id);
    channelNames_.insert(id, names);
    return true;
  }

  // False with the reason when the attribute holds a time that cannot be read.
  bool Time(const QString& attribute, std::optional<qint64>* time, QString* reason) {
    const QXmlStreamAttributes attributes = xml_.attributes();
    if (!attributes.hasAttribute(attribute)) return true;
    const QStringView text = attributes.value(attribute);
    const std::optional<qint64> parsed = times_.Seconds(text);
    if (!parsed) {
      *reason = QStringLiteral("the %1 time \"%2\" is not of the form YYYYMMDDhhmmss +hhmm")
                    .arg(attribute, text.toString());
      return false;
    }
    *time = *parsed;
    return true;
  }

  bool ReadProgrammeElement(XmltvError* error) {
    ReadProgramme read;
    read.line = xml_.lineNumber();
    read.channelId = xml_.attributes().value(QStringLiteral("channel")).toString().trimmed();
    if (read.channelId.isEmpty()) {
      return Fail(error, QStringLiteral("a programme without a channel"), read.line);
    }
    std::optional<qint64> start;
    QString unreadable;
    // One programme with a time from an odd grabber costs that programme, not the guide.
    if (!Time(QStringLiteral("start"), &start, &unreadable) ||
        !Time(QStringLiteral("stop"), &read.programme.stop, &unreadable)) {
      Skip(read.line, unreadable);
      xml_.skipCurrentElement();
      return !xml_.hasError() || Fail(error, xml_.errorString());
    }
    if (!start) return Fail(error, QStringLiteral("a programme without a start time"), read.line);
    read.programme.start = *start;
    if (read.programme.stop && *read.programme.stop < *start) {
      return Fail(error, QStringLiteral("a programme that stops before it starts"), read.line);
    }

    QStringList categories;
    QString numbered, ownNumber;
    while (xml_.readNextStartElement()) {
      QString text;
      const QStringView name = xml_.name();
      QString* target = nullptr;
      if (name == u"title" && read.programme.title.isEmpty()) {
        target = &read.programme.title;
      } else if (name == u"sub-title" && read.programme.subTitle.isEmpty()) {
        target = &read.programme.subTitle;
      } else if (name == u"desc" && read.programme.description.isEmpty()) {
        target = &read.programme.description;
      } else if (name == u"category") {
        target = &text;
      } else if (name == u"episode-num") {
        const bool ns = xml_.attributes().value(QStringLiteral("system")) == u"xmltv_ns";
        QString number;
        if (!Text(&number, error)) return false;
        if (ns && numbered.isEmpty()) numbered = XmltvNsEpisode(number);
        if (!ns && ownNumber.isEmpty()) ownNumber = number;
        continue;
      } else {
        xml_.skipCurrentElement();
        continue;
      }
      if (!Text(target, error)) return false;
      if (!text.isEmpty() && !categories.contains(text)) categories.append(text);
    }
    if (xml_.hasError()) return Fail(error, xml_.errorString());
    if (read.programme.title.isEmpty()) {
      return Fail(error, QStringLiteral("a programme without a title"), read.line);
    }
    read.programme.category = categories.join(QStringLiteral(", "));
    read.programme.episode = numbered.isEmpty() ? ownNumber : numbered;
    read_.append(std::move(read));
    return true;
  }

  void Finish(QList<GuideProgramme>* programmes) {
    std::stable_sort(read_.begin(), read_.end(), [](const auto& a, const auto& b) {
      if (a.channelId != b.channelId) return a.channelId < b.channelId;
      return a.programme.start < b.programme.start;
    });
    programmes->clear();
    programmes->reserve(read_.size());
    for (qsizetype i = 0; i < read_.size(); ++i) {
      GuideProgramme& programme = read_[i].programme;
      programme.channel = channels_.value(read_[i].channelId, read_[i].channelId);
      const bool nextOnSameChannel =
          i + 1 < read_.size() && read_[i + 1].channelId == read_[i].channelId;
      if (!programme.stop && nextOnSameChannel) programme.stop = read_[i + 1].programme.start;
      programmes->append(std::move(programme));
    }
  }

  AttributeLimit limit_;
  QXmlStreamReader xml_;
  XmltvTimeParser times_;
  QHash<QString, QString> channels_;
  QHash<QString, QStringList> channelNames_;
  QStringList channelOrder_;
  QList<ReadProgramme> read_;
  XmltvSkips skipped_;
};

}  // namespace

bool ReadXmltv(QIODevice& input, QList<GuideProgramme>* programmes, XmltvError* error,
               XmltvSkips* skipped, QList<GuideChannel>* channels) {
  return Reader(input).Read(programmes, error, skipped, channels);
}

}  // namespace orvex::cffav
