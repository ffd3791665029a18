#include "xmltv_reader.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <QHash>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "markup_limits.h"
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

// A programme read, with its channel as the number of its id in the order of first mention.
struct KeptProgramme {
  GuideProgramme programme;
  int channel = 0;
};

// How much of the guide is read at a time from a device.
constexpr qint64 kReadBytes = 64 * 1024;

// The texts a guide's elements hold that are kept.
enum class Field { None, DisplayName, Title, SubTitle, Description, Category, Episode };

bool Named(const xmlChar* name, const char* expected) {
  return std::strcmp(reinterpret_cast<const char*>(name), expected) == 0;
}

QString Utf8(const xmlChar* text) { return QString::fromUtf8(reinterpret_cast<const char*>(text)); }

// libxml2's messages end in a line break.
QString Message(const xmlError* error) {
  return error->message ? QString::fromUtf8(error->message).trimmed()
                        : QStringLiteral("the XML parser failed (error %1)").arg(error->code);
}

// Bytes that are not in the guide's encoding, as the parser or the converter meets them.
bool IsEncodingFault(const xmlError* error) {
  return error->domain == XML_FROM_I18N ||
         (error->code == XML_ERR_INVALID_CHAR && error->message &&
          std::strncmp(error->message, "Input is not proper", 19) == 0);
}

void Silent(void*, const char*, ...) {}

}  // namespace

// Reads the guide with libxml2's SAX2 push parser, as the bytes come, and keeps what it holds.
class XmltvReader::Parser {
 public:
  Parser() {
    xmlInitParser();
    xmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    // The defaults keep the internal subset's entities; elements and text are read here.
    xmlSAXVersion(&handler, 2);
    handler.startElementNs = &Parser::OnStart;
    handler.endElementNs = &Parser::OnEnd;
    handler.characters = &Parser::OnText;
    handler.cdataBlock = &Parser::OnText;
    handler.ignorableWhitespace = &Parser::OnText;
    handler.comment = nullptr;
    handler.processingInstruction = nullptr;
    handler.reference = nullptr;
    handler.warning = nullptr;
    handler.error = nullptr;
    handler.fatalError = nullptr;
    handler.serror = &Parser::OnParserError;
    const ErrorsHere errors(this);
    // The handlers get the parser's context, as libxml2's own ones expect, and find this there.
    context_ = xmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, nullptr);
    if (context_) context_->_private = this;
    // Nothing is fetched or loaded: no network, no external subset, no external entities; the
    // parser's own limits of depth and size stay on.
    if (context_) xmlCtxtUseOptions(context_, XML_PARSE_NONET);
  }

  ~Parser() {
    if (!context_) return;
    if (context_->myDoc) xmlFreeDoc(context_->myDoc);
    xmlFreeParserCtxt(context_);
  }

  bool Feed(QByteArrayView bytes) {
    if (fault_ || finished_) return false;
    pending_.resize(0);
    const bool passed = limits_.Pass(bytes.data(), bytes.size(), &pending_);
    Parse(false);
    // A fault the parser met before the one of the limits comes first.
    if (!passed && !fault_) fault_ = XmltvError{limits_.fault()->line, limits_.fault()->reason};
    return !fault_;
  }

  bool Finish(QList<GuideProgramme>* programmes, XmltvError* error, XmltvSkips* skipped,
              QList<GuideChannel>* channels) {
    if (!fault_ && !finished_) {
      pending_.resize(0);
      limits_.Finish(&pending_);
      atEnd_ = true;
      Parse(true);
      if (!fault_ && !rootSeen_) Fail(QStringLiteral("no XMLTV guide found"), limits_.line());
    }
    finished_ = true;
    if (fault_) {
      *error = *fault_;
      return false;
    }
    Collect(programmes);
    if (skipped) *skipped = skipped_;
    if (channels) {
      channels->clear();
      for (const QString& id : channelOrder_) channels->append({id, channelNames_.value(id)});
    }
    return true;
  }

 private:
  // libxml2 reports some faults (those of converting an encoding) and prints some notes to the
  // handlers of the calling thread: they come here while the parser runs, and go back after.
  class ErrorsHere {
   public:
    explicit ErrorsHere(Parser* parser)
        : generic_(xmlGenericError),
          genericContext_(xmlGenericErrorContext),
          structured_(xmlStructuredError),
          structuredContext_(xmlStructuredErrorContext) {
      xmlSetGenericErrorFunc(nullptr, &Silent);
      xmlSetStructuredErrorFunc(parser, &Parser::OnError);
    }
    ~ErrorsHere() {
      xmlSetGenericErrorFunc(genericContext_, generic_);
      xmlSetStructuredErrorFunc(structuredContext_, structured_);
    }
    ErrorsHere(const ErrorsHere&) = delete;
    ErrorsHere& operator=(const ErrorsHere&) = delete;

   private:
    xmlGenericErrorFunc generic_;
    void* genericContext_;
    xmlStructuredErrorFunc structured_;
    void* structuredContext_;
  };

  void Parse(bool terminate) {
    if (!context_) {
      Fail(QStringLiteral("the XML parser cannot be set up"), 1);
      return;
    }
    // Bytes that cannot be decoded are told at the line the reading had come to, as the
    // guide's text is decoded a piece at a time.
    blockLine_ = context_->input ? context_->input->line : 1;
    const ErrorsHere errors(this);
    const int result = xmlParseChunk(context_, pending_.constData(),
                                     static_cast<int>(pending_.size()), terminate ? 1 : 0);
    if (result != 0 && !fault_) {
      Fail(QStringLiteral("the XML parser failed (error %1)").arg(result), Line());
    }
  }

  qint64 Line() const { return context_->input ? context_->input->line : 1; }

  // The parser is not stopped: libxml2 may report a fault from inside a step that it must end
  // (switching the encoding), and a stopped parser would fail there. Nothing after a fault is
  // read, and the rest of the piece only runs through.
  void Fail(const QString& reason, qint64 line) {
    if (!fault_) fault_ = XmltvError{line, reason};
  }

  // The handlers of a context: that of the guide, or one that reads an entity's text.
  static Parser* Of(void* context) {
    return static_cast<Parser*>(static_cast<xmlParserCtxtPtr>(context)->_private);
  }

  static void OnParserError(void* context, xmlErrorPtr error) { OnError(Of(context), error); }

  static void OnError(void* self, xmlErrorPtr error) {
    auto* parser = static_cast<Parser*>(self);
    if (parser->fault_ || error->level < XML_ERR_ERROR) return;
    parser->Fault(error);
  }

  void Fault(const xmlError* error) {
    if (IsEncodingFault(error)) {
      Fail(QStringLiteral("Encountered incorrectly encoded content."), blockLine_);
      return;
    }
    if (error->code == XML_ERR_UNSUPPORTED_ENCODING && error->str1) {
      Fail(QStringLiteral("Encoding %1 is unsupported").arg(QString::fromUtf8(error->str1)),
           error->line > 0 ? error->line : Line());
      return;
    }
    const bool endOfInput =
        atEnd_ && (error->code == XML_ERR_DOCUMENT_END || error->code == XML_ERR_DOCUMENT_EMPTY);
    if (endOfInput && !rootSeen_) {
      Fail(QStringLiteral("no XMLTV guide found"), limits_.line());
      return;
    }
    if (endOfInput && !open_.empty()) {
      // The guide ends inside an element: the parser only sees that more should have come.
      QString name;
      qint64 line = 0;
      if (!limits_.InnermostDeep(&name, &line)) {
        name = Utf8(open_.back().first);
        line = open_.back().second;
      }
      Fail(QStringLiteral("Premature end of data in tag %1 line %2").arg(name).arg(line),
           limits_.line());
      return;
    }
    Fail(Message(error), error->line > 0 ? error->line : Line());
  }

  static void OnStart(void* self, const xmlChar* name, const xmlChar*, const xmlChar*, int,
                      const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
    Parser* parser = Of(self);
    if (!parser->fault_) parser->Start(name, attributeCount, attributes);
  }

  static void OnEnd(void* self, const xmlChar*, const xmlChar*, const xmlChar*) {
    Parser* parser = Of(self);
    if (!parser->fault_) parser->End();
  }

  static void OnText(void* self, const xmlChar* text, int size) {
    Parser* parser = Of(self);
    if (parser->field_ != Field::None && !parser->fault_) {
      parser->text_.append(reinterpret_cast<const char*>(text), size);
    }
  }

  // A value of the current element's attributes: libxml2 gives each as five pointers (name,
  // prefix, namespace, value and its end). Only an attribute without a prefix counts.
  struct Attributes {
    int count;
    const xmlChar** values;

    std::optional<QString> Value(const char* name) const {
      for (int i = 0; i < count; ++i) {
        const xmlChar** attribute = values + 5 * i;
        if (attribute[1] == nullptr && Named(attribute[0], name)) {
          return QString::fromUtf8(reinterpret_cast<const char*>(attribute[3]),
                                   attribute[4] - attribute[3]);
        }
      }
      return std::nullopt;
    }
  };

  void Start(const xmlChar* name, int attributeCount, const xmlChar** attributes) {
    open_.emplace_back(name, Line());
    const std::size_t depth = open_.size();
    const Attributes attrs{attributeCount, attributes};
    if (depth == 1) {
      rootSeen_ = true;
      if (!Named(name, "tv")) {
        Fail(QStringLiteral("not an XMLTV guide: the document is <%1>, not <tv>").arg(Utf8(name)),
             Line());
      }
    } else if (depth == 2) {
      inChannel_ = Named(name, "channel");
      inProgramme_ = Named(name, "programme");
      if (inChannel_) StartChannel(attrs);
      if (inProgramme_) StartProgramme(attrs);
    } else if (depth == 3) {
      field_ = inChannel_ ? ChannelField(name) : inProgramme_ ? ProgrammeField(name, attrs)
                                                               : Field::None;
    }
  }

  void End() {
    const std::size_t depth = open_.size();
    open_.pop_back();
    if (depth == 3 && field_ != Field::None) {
      EndField();
    } else if (depth == 2) {
      if (inChannel_) EndChannel();
      if (inProgramme_) EndProgramme();
      inChannel_ = inProgramme_ = false;
    }
  }

  void StartChannel(const Attributes& attributes) {
    channelId_ = attributes.Value("id").value_or(QString()).trimmed();
    names_.clear();
    if (channelId_.isEmpty()) Fail(QStringLiteral("a channel without an id"), Line());
  }

  void EndChannel() {
    if (names_.isEmpty()) names_.append(channelId_);
    channels_.insert(channelId_, names_.first());
    if (!channelNames_.contains(channelId_)) channelOrder_.append(channelId_);
    channelNames_.insert(channelId_, names_);
  }

  Field ChannelField(const xmlChar* name) const {
    return Named(name, "display-name") ? Field::DisplayName : Field::None;
  }

  void Skip(qint64 line, const QString& reason) {
    if (skipped_.count++ == 0) {
      skipped_.firstLine = line;
      skipped_.firstReason = reason;
    }
  }

  // False with the reason when the attribute holds a time that cannot be read.
  bool Time(const Attributes& attributes, const char* name, std::optional<qint64>* time,
            QString* reason) {
    const std::optional<QString> text = attributes.Value(name);
    if (!text) return true;
    const std::optional<qint64> parsed = times_.Seconds(*text);
    if (!parsed) {
      *reason = QStringLiteral("the %1 time \"%2\" is not of the form YYYYMMDDhhmmss +hhmm")
                    .arg(QLatin1String(name), *text);
      return false;
    }
    *time = *parsed;
    return true;
  }

  void StartProgramme(const Attributes& attributes) {
    read_ = ReadProgramme{};
    read_.line = Line();
    read_.channelId = attributes.Value("channel").value_or(QString()).trimmed();
    categories_.clear();
    numbered_.clear();
    ownNumber_.clear();
    if (read_.channelId.isEmpty()) {
      Fail(QStringLiteral("a programme without a channel"), read_.line);
      return;
    }
    std::optional<qint64> start;
    QString unreadable;
    // One programme with a time from an odd grabber costs that programme, not the guide.
    if (!Time(attributes, "start", &start, &unreadable) ||
        !Time(attributes, "stop", &read_.programme.stop, &unreadable)) {
      Skip(read_.line, unreadable);
      inProgramme_ = false;
      return;
    }
    if (!start) {
      Fail(QStringLiteral("a programme without a start time"), read_.line);
      return;
    }
    read_.programme.start = *start;
    if (read_.programme.stop && *read_.programme.stop < *start) {
      Fail(QStringLiteral("a programme that stops before it starts"), read_.line);
    }
  }

  Field ProgrammeField(const xmlChar* name, const Attributes& attributes) {
    const GuideProgramme& programme = read_.programme;
    if (Named(name, "title")) return programme.title.isEmpty() ? Field::Title : Field::None;
    if (Named(name, "sub-title")) {
      return programme.subTitle.isEmpty() ? Field::SubTitle : Field::None;
    }
    if (Named(name, "desc")) {
      return programme.description.isEmpty() ? Field::Description : Field::None;
    }
    if (Named(name, "category")) return Field::Category;
    if (Named(name, "episode-num")) {
      xmltvNs_ = attributes.Value("system") == QStringLiteral("xmltv_ns");
      return Field::Episode;
    }
    return Field::None;
  }

  void EndField() {
    const QString text = QString::fromUtf8(text_).trimmed();
    text_.resize(0);
    GuideProgramme& programme = read_.programme;
    switch (std::exchange(field_, Field::None)) {
      case Field::DisplayName:
        if (!text.isEmpty() && !names_.contains(text)) names_.append(text);
        break;
      case Field::Title:
        programme.title = text;
        break;
      case Field::SubTitle:
        programme.subTitle = text;
        break;
      case Field::Description:
        programme.description = text;
        break;
      case Field::Category:
        if (!text.isEmpty() && !categories_.contains(text)) categories_.append(text);
        break;
      case Field::Episode:
        if (xmltvNs_ && numbered_.isEmpty()) numbered_ = XmltvNsEpisode(text);
        if (!xmltvNs_ && ownNumber_.isEmpty()) ownNumber_ = text;
        break;
      case Field::None:
        break;
    }
  }

  void EndProgramme() {
    if (read_.programme.title.isEmpty()) {
      Fail(QStringLiteral("a programme without a title"), read_.line);
      return;
    }
    read_.programme.category = categories_.join(QStringLiteral(", "));
    read_.programme.episode = numbered_.isEmpty() ? ownNumber_ : numbered_;
    const auto key = channelKeys_.constFind(read_.channelId);
    int channel = 0;
    if (key != channelKeys_.cend()) {
      channel = *key;
    } else {
      channel = static_cast<int>(channelIds_.size());
      channelKeys_.insert(read_.channelId, channel);
      channelIds_.append(read_.channelId);
    }
    programmes_.append({std::move(read_.programme), channel});
  }

  // The programmes by channel id and start; one without a stop ends where the next one on its
  // channel starts. Sorted by numbers: the ids are compared once, not once for each programme.
  void Collect(QList<GuideProgramme>* programmes) {
    QList<int> byId(channelIds_.size());
    std::iota(byId.begin(), byId.end(), 0);
    std::sort(byId.begin(), byId.end(),
              [this](int a, int b) { return channelIds_[a] < channelIds_[b]; });
    QList<int> rank(channelIds_.size());
    for (qsizetype i = 0; i < byId.size(); ++i) rank[byId[i]] = static_cast<int>(i);
    QStringList names;
    for (const QString& id : channelIds_) names.append(channels_.value(id, id));

    QList<qsizetype> order(programmes_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
      const KeptProgramme& first = programmes_[a];
      const KeptProgramme& second = programmes_[b];
      if (first.channel != second.channel) return rank[first.channel] < rank[second.channel];
      return first.programme.start < second.programme.start;
    });
    programmes->clear();
    programmes->reserve(order.size());
    for (qsizetype i = 0; i < order.size(); ++i) {
      KeptProgramme& kept = programmes_[order[i]];
      GuideProgramme& programme = kept.programme;
      programme.channel = names[kept.channel];
      if (!programme.stop && i + 1 < order.size()) {
        const KeptProgramme& next = programmes_[order[i + 1]];
        if (next.channel == kept.channel) programme.stop = next.programme.start;
      }
      programmes->append(std::move(programme));
    }
  }

  xmlParserCtxtPtr context_ = nullptr;
  MarkupLimits limits_;
  QByteArray pending_;  // what the parser reads next
  bool atEnd_ = false;
  bool finished_ = false;
  qint64 blockLine_ = 1;
  std::optional<XmltvError> fault_;

  // The open elements as the parser sees them, with the lines they begin on.
  std::vector<std::pair<const xmlChar*, qint64>> open_;
  bool rootSeen_ = false;
  bool inChannel_ = false;
  bool inProgramme_ = false;
  Field field_ = Field::None;
  QByteArray text_;  // the text of the current field so far
  bool xmltvNs_ = false;

  QString channelId_;
  QStringList names_;
  ReadProgramme read_;
  QStringList categories_;
  QString numbered_, ownNumber_;

  XmltvTimeParser times_;
  QHash<QString, QString> channels_;
  QHash<QString, QStringList> channelNames_;
  QStringList channelOrder_;
  QHash<QString, int> channelKeys_;
  QStringList channelIds_;
  QList<KeptProgramme> programmes_;
  XmltvSkips skipped_;
};

XmltvReader::XmltvReader() : parser_(std::make_unique<Parser>()) {}

XmltvReader::~XmltvReader() = default;

bool XmltvReader::Feed(QByteArrayView bytes) { return parser_->Feed(bytes); }

bool XmltvReader::Finish(QList<GuideProgramme>* programmes, XmltvError* error,
                         XmltvSkips* skipped, QList<GuideChannel>* channels) {
  return parser_->Finish(programmes, error, skipped, channels);
}

bool XmltvReader::FeedFrom(QIODevice& input) {
  QByteArray bytes(kReadBytes, Qt::Uninitialized);
  for (;;) {
    const qint64 read = input.read(bytes.data(), kReadBytes);
    if (read <= 0) return true;
    if (!Feed(QByteArrayView(bytes.constData(), read))) return false;
  }
}

bool ReadXmltv(QIODevice& input, QList<GuideProgramme>* programmes, XmltvError* error,
               XmltvSkips* skipped, QList<GuideChannel>* channels) {
  XmltvReader reader;
  reader.FeedFrom(input);
  return reader.Finish(programmes, error, skipped, channels);
}

}  // namespace orvex::cffav
