#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace orvex::cffav {

// No XMLTV element carries more than a dozen attributes; a few hundred is already no guide.
inline constexpr int kMaxAttributes = 256;

// Elements nested deeper than this reach the XML parser as empty ones: libxml2 refuses a
// document nested deeper than 256 levels, and no XMLTV element nests deeper than four.
inline constexpr int kMaxDepth = 128;

// Stands in front of the XML parser and keeps a document within what the parser is built for.
// It refuses an element with more than kMaxAttributes attributes before the parser gets it (the
// parser compares every attribute of an element with each one before it, so 200,000 of them take
// minutes), and it hands on an element nested deeper than kMaxDepth as an empty element, its end
// tag as another one: its text stays where it was, and its end tag's name is checked here. The
// other bytes pass unchanged.
// Only the markup is followed (tags, quoted values, comments, CDATA, processing instructions
// and the document type with its internal subset); the text is UTF-8 or another encoding in
// which these characters are single bytes, or UTF-16 or UTF-32 as the first bytes show.
class MarkupLimits {
 public:
  struct Fault {
    qint64 line = 0;
    QString reason;
  };

  // Appends to `out` what the parser is to read of the next `size` bytes of the document. False
  // from the first fault on: `out` then ends before the tag at fault.
  bool Pass(const char* data, qint64 size, QByteArray* out);
  // After the last bytes: appends what was held back until the width of a character was known.
  void Finish(QByteArray* out);

  const std::optional<Fault>& fault() const { return fault_; }
  // The line that the next byte of the document is on.
  qint64 line() const { return line_; }
  // The innermost of the open elements that are nested deeper than kMaxDepth, if any.
  bool InnermostDeep(QString* name, qint64* line) const;

 private:
  enum class State {
    Text,
    Open,  // after "<"
    Bang,  // after "<!", until it is known what follows
    Comment,
    CData,
    Pi,
    EndTag,
    DeepEndTag,  // the end tag of an element nested deeper than kMaxDepth
    StartTag,
    Value,  // a quoted attribute value
    Doctype,
    DoctypeValue,
  };
  // What becomes of the character just stepped over.
  enum class Edit {
    Keep,
    Drop,
    SlashBefore,  // a "/" goes in front of it
    TagStart,     // kept; a tag starts with it
  };
  struct DeepElement {
    std::u32string name;
    qint64 line = 0;
  };

  void Detect(QByteArray* out);
  void ScanBytes(const char* data, qint64 size, QByteArray* out);
  void ScanUnits(const QByteArray& bytes, QByteArray* out);
  Edit Step(char32_t c);
  Edit DeepEndTag(char32_t c);
  void Bang(char32_t c);
  void Fail(qint64 line, const QString& reason);
  QString NameText(const std::u32string& name) const;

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
  bool slash_ = false;  // the tag's last character was "/"
  qint64 depth_ = 0;
  bool naming_ = false;  // the name of a deep element's tag is being read
  std::u32string name_;
  std::vector<DeepElement> deep_;
  qint64 line_ = 1;
  qint64 tagLine_ = 1;
  qsizetype tagOut_ = 0;  // where the last tag began in `out`
  std::optional<Fault> fault_;
};

}  // namespace orvex::cffav
