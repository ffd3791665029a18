#include "xmltv_reader.h"

#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>

#include "xmltv_time.h"

namespace orvex::cffav {

namespace {

struct ReadProgramme {
  GuideProgramme programme;
  QString channelId;
  qint64 line = 0;
};

class Reader {
 public:
  explicit Reader(QIODevice& input) : xml_(&input) {}

  bool Read(QList<GuideProgramme>* programmes, XmltvError* error, QList<GuideChannel>* channels) {
    if (!xml_.readNextStartElement()) return Fail(error, QStringLiteral("no XMLTV guide found"));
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
    if (channels) {
      channels->clear();
      for (const QString& id : channelOrder_) channels->append({id, channelNames_.value(id)});
    }
    return true;
  }

 private:
  bool Fail(XmltvError* error, const QString& reason, qint64 line = 0) {
    *error = {line > 0 ? line : xml_.lineNumber(), reason};
    return false;
  }

  // The text of the current element; false when the document breaks inside it.
  bool Text(QString* text, XmltvError* error) {
    *text = xml_.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    return !xml_.hasError() || Fail(error, xml_.errorString());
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

  bool Time(const QString& attribute, qint64 line, std::optional<qint64>* time, XmltvError* error) {
    const QXmlStreamAttributes attributes = xml_.attributes();
    if (!attributes.hasAttribute(attribute)) return true;
    const QStringView text = attributes.value(attribute);
    const std::optional<QDateTime> parsed = ParseXmltvTime(text);
    if (!parsed) {
      return Fail(error,
                  QStringLiteral("the %1 time \"%2\" is not of the form YYYYMMDDhhmmss +hhmm")
                      .arg(attribute, text.toString()),
                  line);
    }
    *time = parsed->toSecsSinceEpoch();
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
    if (!Time(QStringLiteral("start"), read.line, &start, error) ||
        !Time(QStringLiteral("stop"), read.line, &read.programme.stop, error)) {
      return false;
    }
    if (!start) return Fail(error, QStringLiteral("a programme without a start time"), read.line);
    read.programme.start = *start;
    if (read.programme.stop && *read.programme.stop < *start) {
      return Fail(error, QStringLiteral("a programme that stops before it starts"), read.line);
    }

    QStringList categories;
    while (xml_.readNextStartElement()) {
      QString text;
      const QStringView name = xml_.name();
      QString* target = nullptr;
      if (name == u"title" && read.programme.title.isEmpty()) {
        target = &read.programme.title;
      } else if (name == u"desc" && read.programme.description.isEmpty()) {
        target = &read.programme.description;
      } else if (name == u"category") {
        target = &text;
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

  QXmlStreamReader xml_;
  QHash<QString, QString> channels_;
  QHash<QString, QStringList> channelNames_;
  QStringList channelOrder_;
  QList<ReadProgramme> read_;
};

}  // namespace

bool ReadXmltv(QIODevice& input, QList<GuideProgramme>* programmes, XmltvError* error,
               QList<GuideChannel>* channels) {
  return Reader(input).Read(programmes, error, channels);
}

}  // namespace orvex::cffav
