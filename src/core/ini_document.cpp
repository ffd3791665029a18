#include "core/ini_document.h"

#include <QStringDecoder>
#include <optional>

#include "core/text_lines.h"

namespace orvex {

namespace {

// The section a header line opens, or nothing for other lines.
std::optional<QString> SectionName(const QString& line) {
  const QString text = line.trimmed();
  if (!text.startsWith(QLatin1Char('['))) return std::nullopt;
  const qsizetype close = text.indexOf(QLatin1Char(']'));
  return text.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

struct KeyLine {
  QString key;
  QString value;
};

std::optional<KeyLine> ParseKeyLine(const QString& line) {
  const QString text = line.trimmed();
  if (text.isEmpty() || text.startsWith(QLatin1Char(';'))) return std::nullopt;
  const qsizetype equals = text.indexOf(QLatin1Char('='));
  if (equals < 0) return std::nullopt;
  return KeyLine{text.left(equals).trimmed(), text.mid(equals + 1).trimmed()};
}

QString Unquoted(const QString& value) {
  if (value.size() >= 2) {
    const QChar first = value.front();
    if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
      return value.mid(1, value.size() - 2);
  }
  return value;
}

QString Folded(const QString& name) { return name.trimmed().toCaseFolded(); }

QString KeyId(const QString& foldedSection, const QString& foldedKey) {
  return foldedSection + QLatin1Char('\n') + foldedKey;
}

bool HasLineBreak(const QString& text) {
  return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// The texts of the lines when the whole content is valid UTF-8, which is the usual case and
// far quicker than a look at each line.
std::optional<QStringList> WholeUtf8Lines(QByteArrayView content) {
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                     QStringConverter::Flag::ConvertInitialBom);
  const QString text = decoder(content);
  if (decoder.hasError()) return std::nullopt;
  return text.split(QLatin1Char('\n'));
}

}  // namespace

IniDocument::IniDocument(const QByteArray& file) {
  // A byte order mark stays in the first line's bytes but not in its text.
  const QByteArrayView withoutMark = WithoutByteOrderMark(file);
  const qsizetype markSize = file.size() - withoutMark.size();
  const std::optional<QStringList> texts = WholeUtf8Lines(withoutMark);
  qsizetype start = 0;
  for (qsizetype number = 0; start < file.size(); ++number) {
    const qsizetype newline = file.indexOf('\n', start);
    const qsizetype end = newline < 0 ? file.size() : newline;
    const qsizetype textEnd = (end > start && file[end - 1] == '\r') ? end - 1 : end;
    Line line;
    line.bytes = file.sliced(start, textEnd - start);
    line.end = file.sliced(textEnd, (newline < 0 ? end : end + 1) - textEnd);
    const qsizetype textStart = number == 0 ? markSize : 0;
    if (texts) {
      line.text = (*texts)[number];
      if (line.text.endsWith(QLatin1Char('\r'))) line.text.chop(1);
    } else {
      line.text = DecodeTextLine(QByteArrayView(line.bytes).sliced(textStart));
    }
    lines_.push_back(std::move(line));
    start = newline < 0 ? file.size() : newline + 1;
  }
  Index();
}

void IniDocument::Index() {
  sections_.clear();
  keys_.clear();
  QString current;  // the folded name of the section whose first span this is
  bool inFirstSpan = false;
  for (qsizetype i = 0; i < static_cast<qsizetype>(lines_.size()); ++i) {
    const QString& text = lines_[i].text;
    if (const std::optional<QString> name = SectionName(text)) {
      current = name->toCaseFolded();
      inFirstSpan = !sections_.contains(current);
      if (inFirstSpan) sections_.insert(current, SectionSpan{i, i + 1});
      continue;
    }
    if (!inFirstSpan || text.trimmed().isEmpty()) continue;
    sections_[current].contentEnd = i + 1;
    if (const std::optional<KeyLine> entry = ParseKeyLine(text)) {
      const QString id = KeyId(current, entry->key.toCaseFolded());
      if (!keys_.contains(id)) keys_.insert(id, i);
    }
  }
}

std::optional<QString> IniDocument::Value(const QString& section, const QString& key) const {
  // No name in the file holds a line feed; it would also blur the key id.
  if (section.contains(QLatin1Char('\n')) || key.contains(QLatin1Char('\n'))) return std::nullopt;
  const auto found = keys_.constFind(KeyId(Folded(section), Folded(key)));
  if (found == keys_.cend()) return std::nullopt;
  return Unquoted(ParseKeyLine(lines_[*found].text)->value);
}

bool IniDocument::IsValidSectionName(const QString& section) {
  return !HasLineBreak(section) && !section.contains(QLatin1Char(']'));
}

bool IniDocument::IsValidKeyName(const QString& key) {
  const QString name = key.trimmed();
  return !HasLineBreak(key) && !key.contains(QLatin1Char('=')) &&
         !name.startsWith(QLatin1Char('[')) && !name.startsWith(QLatin1Char(';'));
}

bool IniDocument::Write(const QString& section, const QString& key, const QString& value) {
  if (!IsValidSectionName(section) || !IsValidKeyName(key)) return false;
  // A line break in a value would start a new line, and with it a key of its own.
  QString safeValue = value;
  safeValue.replace(QLatin1Char('\r'), QLatin1Char(' '))
      .replace(QLatin1Char('\n'), QLatin1Char(' '));

  const QString foldedSection = Folded(section);
  const QString id = KeyId(foldedSection, Folded(key));
  const QString keyLine = key.trimmed() + QLatin1Char('=') + safeValue;
  const auto span = sections_.constFind(foldedSection);
  if (span == sections_.cend()) {
    const auto end = static_cast<qsizetype>(lines_.size());
    InsertLine(end, QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
    InsertLine(end + 1, keyLine);
    sections_.insert(foldedSection, SectionSpan{end, end + 2});
    keys_.insert(id, end + 1);
  } else if (const auto found = keys_.constFind(id); found != keys_.cend()) {
    // The file's spelling of the key stays; the line keeps its line end.
    Line& line = lines_[*found];
    line.text = ParseKeyLine(line.text)->key + QLatin1Char('=') + safeValue;
    line.bytes = line.text.toUtf8();
  } else {
    const qsizetype at = span->contentEnd;
    InsertLine(at, keyLine);
    // Everything from the new line on moves down by one; the section now ends after it.
    for (SectionSpan& other : sections_) {
      if (other.header >= at) ++other.header;
      if (other.contentEnd > at) ++other.contentEnd;
    }
    for (qsizetype& line : keys_) {
      if (line >= at) ++line;
    }
    sections_[foldedSection].contentEnd = at + 1;
    keys_.insert(id, at);
  }
  return true;
}

void IniDocument::InsertLine(qsizetype at, const QString& text) {
  // Only the last line can lack a line end (or end in a lone CR), and a line after it needs one.
  if (at > 0 && !lines_[at - 1].end.endsWith('\n')) lines_[at - 1].end = "\r\n";
  lines_.insert(lines_.begin() + at, Line{text.toUtf8(), "\r\n", text});
}

QByteArray IniDocument::Content() const {
  qsizetype size = 0;
  for (const Line& line : lines_) size += line.bytes.size() + line.end.size();
  QByteArray content;
  content.reserve(size);
  for (const Line& line : lines_) content.append(line.bytes).append(line.end);
  return content;
}

}  // namespace orvex
