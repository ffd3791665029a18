#pragma once

#include <QByteArray>
#include <QIODevice>
#include <optional>

namespace orvex::cffav {

// No XMLTV element carries more than a dozen attributes; a few hundred is already no guide.
inline constexpr int kMaxAttributes = 256;

// Hands the bytes of an XML document on unchanged, and stops (reads end) before the XML reader
// would get an element with more than kMaxAttributes attributes: Qt's reader compares every
// attribute of an element with each one before it, so 200,000 of them take minutes.
// Only the markup is followed (tags, quoted values, comments, CDATA, processing instructions
// and the document type with its internal subset); the text is UTF-8 or another encoding in
// which these characters are single bytes, or UTF-16 or UTF-32 as the first bytes show.
class AttributeLimit : public QIODevice {
 public:
  explicit AttributeLimit(QIODevice& source);

  bool isSequential() const override { return true; }
  bool atEnd() const override;

  // The line on which the element with too many attributes begins, once one was met.
  std::optional<qint64> FaultLine() const { return faultLine_; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  enum class State {
    Text,
    Open,  // after "<"
    Bang,  // after "<!", until it is known what follows
    Comment,
    CData,
    Pi,
    EndTag,
    StartTag,
    Value,  // a quoted attribute value
    Doctype,
    DoctypeValue,
  };

  void Scan(const char* data, qint64 size);
  // Scan for text in which every character of the markup is one byte.
  void ScanBytes(const char* data, qint64 size);
  void Step(char32_t c);
  void Bang(char32_t c);

  QIODevice& source_;
  QByteArray head_;   // the first bytes, until the width of a character is known
  int unitSize_ = 0;  // 1, 2 or 4 bytes; 0 while not known
  bool bigEndian_ = false;
  QByteArray partial_;  // a character split between two reads
  State state_ = State::Text;
  State afterComment_ = State::Text;  // a comment or instruction also occurs in the subset
  QByteArray bang_;                   // what followed "<!" so far
  char32_t quote_ = 0;
  int run_ = 0;  // "-" before the end of a comment, "]" of CDATA, "?" of an instruction
  bool inSubset_ = false;
  bool subsetOpen_ = false;  // "<" inside the internal subset
  int attributes_ = 0;
  qint64 line_ = 1;
  qint64 tagLine_ = 1;
  std::optional<qint64> faultLine_;
};

}  // namespace orvex::cffav
