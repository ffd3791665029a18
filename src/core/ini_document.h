#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace orvex {

// The content of a private-profile INI file in memory, with the Windows rules: sections and keys
// compare without case; a line opening a section is "[name]"; a key line is "key=value" with
// blanks around both dropped; ";" starts a comment; the first of two equal sections or keys
// counts. Every line keeps its bytes and its line end until a write replaces it, so comments,
// unknown lines and text in another code page come out as they went in. A line that is not
// valid UTF-8 reads as Windows-1252; lines the program writes are UTF-8 with CR LF.
class IniDocument {
 public:
  IniDocument() = default;
  explicit IniDocument(const QByteArray& content);

  // The value without surrounding quotes, or nothing when the section or key is missing.
  std::optional<QString> Value(const QString& section, const QString& key) const;

  // Replaces the value in place, or adds the key to the end of its section, or the section to
  // the end of the document. A line break in the value becomes a blank. False, and nothing
  // changed, for a name that would break the file's structure (see the two checks below).
  bool Write(const QString& section, const QString& key, const QString& value);

  QByteArray Content() const;

  // No line break and no "]", which would end the header early.
  static bool IsValidSectionName(const QString& section);
  // No line break and no "="; it may not start with "[" (a header) or ";" (a comment).
  static bool IsValidKeyName(const QString& key);

 private:
  struct Line {
    QByteArray bytes;  // without its line end
    QByteArray end;    // "\r\n", "\n", or empty for a last line without one
    QString text;
  };
  // The first span of each section: its header and the end of its last non-blank line.
  struct SectionSpan {
    qsizetype header = -1;
    qsizetype contentEnd = -1;
  };

  void Index();
  void InsertLine(qsizetype at, const QString& text);

  std::vector<Line> lines_;
  QHash<QString, SectionSpan> sections_;  // by case-folded name
  QHash<QString, qsizetype> keys_;        // by case-folded section, "\n", case-folded key
};

}  // namespace orvex
