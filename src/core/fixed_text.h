#pragma once

#include <QString>

namespace orvex {

// A value cut to the width of the field that stores it.
inline QString CutToWidth(const QString& text, qsizetype width) { return text.left(width); }

// A text field of fixed width: a longer value is cut, a shorter one filled with blanks. Users
// take the Trimmed() value, so blanks around a value never reach a file or command line.
template <qsizetype Width>
class FixedText {
 public:
  static constexpr qsizetype kWidth = Width;

  FixedText() : text_(Width, QLatin1Char(' ')) {}
  FixedText(const QString& value) { *this = value; }  // NOLINT: assigned like a plain text
  FixedText& operator=(const QString& value) {
    text_ = value.left(Width).leftJustified(Width, QLatin1Char(' '));
    cut_ = value.size() > Width && !value.mid(Width).trimmed().isEmpty();
    return *this;
  }

  const QString& Padded() const { return text_; }
  QString Trimmed() const { return text_.trimmed(); }
  // Whether the value lost more than blanks to the width: where a cut value would name
  // something else, the user of the field refuses it.
  bool Cut() const { return cut_; }

 private:
  QString text_;
  bool cut_ = false;
};

}  // namespace orvex
