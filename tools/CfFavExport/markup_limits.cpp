#include "markup_limits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace orvex::cffav {

namespace {

const QByteArray kCommentStart = QByteArrayLiteral("--");
const QByteArray kCDataStart = QByteArrayLiteral("[CDATA[");

bool IsQuote(char32_t c) { return c == U'"' || c == U'\''; }
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n'; }

// The bytes of a start tag that matter: the quotes of its values, its end, the "/" of an
// empty element, and line breaks for the count of lines.
constexpr std::array<bool, 256> kStartTagStops = [] {
  std::array<bool, 256> stops{};
  for (const unsigned char c : {'"', '\'', '>', '/', '\n'}) stops[c] = true;
  return stops;
}();

// The line breaks in [from, to), eight bytes at a time: a byte of a word is a line break where
// it becomes zero when the word is xored with eight line breaks.
qint64 LineBreaks(const char* from, const char* to) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  constexpr std::uint64_t kBreaks = 0x0A0A0A0A0A0A0A0AULL;
  qint64 count = 0;
  for (; to - from >= 8; from += 8) {
    std::uint64_t word;
    std::memcpy(&word, from, sizeof word);
    const std::uint64_t x = word ^ kBreaks;
    // The high bit of each byte that is zero, and of no other.
    const std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
    count += std::popcount(zero);
  }
  return count + std::count(from, to, '\n');
}

}  // namespace

bool MarkupLimits::Pass(const char* data, qint64 size, QByteArray* out) {
  if (fault_) return false;
  // Until a tag starts in these bytes, a fault lies in a tag that began before them.
  tagOut_ = out->size();
  if (unitSize_ == 0) {
    head_.append(data, size);
    if (head_.size() >= 4) Detect(out);
  } else if (unitSize_ == 1) {
    ScanBytes(data, size, out);
  } else {
    ScanUnits(partial_ + QByteArray::fromRawData(data, size), out);
  }
  if (fault_) out->truncate(tagOut_);
  return !fault_;
}

void MarkupLimits::Finish(QByteArray* out) {
  if (fault_) return;
  if (unitSize_ == 0 && !head_.isEmpty()) {
    unitSize_ = 1;
    const QByteArray head = std::move(head_);
    ScanBytes(head.constData(), head.size(), out);
  }
  // Half a character at the end: the parser says what is wrong with it.
  out->append(partial_);
  partial_.clear();
}

void MarkupLimits::Detect(QByteArray* out) {
  // The width of a character shows in the byte order mark or in the "<" that starts every
  // document, as the XML parser itself tells them apart.
  const auto b = [this](int i) { return static_cast<unsigned char>(head_[i]); };
  if ((b(0) == 0 && b(1) == 0 && b(2) == 0xFE && b(3) == 0xFF) ||
      (b(0) == 0 && b(1) == 0 && b(2) == 0 && b(3) == '<')) {
    unitSize_ = 4;
    bigEndian_ = true;
  } else if ((b(0) == 0xFF && b(1) == 0xFE && b(2) == 0 && b(3) == 0) ||
             (b(0) == '<' && b(1) == 0 && b(2) == 0 && b(3) == 0)) {
    unitSize_ = 4;
  } else if ((b(0) == 0xFE && b(1) == 0xFF) || (b(0) == 0 && b(1) == '<')) {
    unitSize_ = 2;
    bigEndian_ = true;
  } else if ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == '<' && b(1) == 0)) {
    unitSize_ = 2;
  } else {
    unitSize_ = 1;
  }
  const QByteArray head = std::move(head_);
  if (unitSize_ == 1) {
    ScanBytes(head.constData(), head.size(), out);
  } else {
    ScanUnits(head, out);
  }
}

void MarkupLimits::ScanBytes(const char* data, qint64 size, QByteArray* out) {
  const char* const end = data + size;
  const char* passed = data;  // the bytes from here on are not yet in `out`
  for (const char* at = data; at < end && !fault_;) {
    // Text, a quoted value and an end tag matter only where they end, a start tag only at its
    // quotes and its end: the bytes between are skipped at once.
    char stop = 0;
    if (state_ == State::Text) {
      stop = '<';
    } else if (state_ == State::Value) {
      stop = static_cast<char>(quote_);
    } else if (state_ == State::EndTag) {
      stop = '>';
    }
    if (stop != 0) {
      const auto* found = static_cast<const char*>(std::memchr(at, stop, end - at));
      const char* const upTo = found != nullptr ? found : end;
      line_ += LineBreaks(at, upTo);
      at = upTo;
      if (found == nullptr) break;
    } else if (state_ == State::StartTag && !naming_) {
      const char* const from = at;
      while (at < end && !kStartTagStops[static_cast<unsigned char>(*at)]) ++at;
      if (at > from) slash_ = false;
      if (at == end) break;
    }
    const char* const here = at++;
    const auto c = static_cast<unsigned char>(*here);
    if (c == '\n') ++line_;
    switch (Step(c)) {
      case Edit::Keep:
        break;
      case Edit::TagStart:
        tagOut_ = out->size() + (here - passed);
        break;
      case Edit::Drop:
        out->append(passed, here - passed);
        passed = here + 1;
        break;
      case Edit::SlashBefore:
        out->append(passed, here - passed);
        out->append('/');
        passed = here;
        break;
    }
  }
  out->append(passed, end - passed);
}

void MarkupLimits::ScanUnits(const QByteArray& bytes, QByteArray* out) {
  std::array<char, 4> slash{};
  slash[bigEndian_ ? unitSize_ - 1 : 0] = '/';
  const qsizetype whole = bytes.size() - bytes.size() % unitSize_;
  for (qsizetype at = 0; at < whole && !fault_; at += unitSize_) {
    char32_t c = 0;
    for (int i = 0; i < unitSize_; ++i) {
      const auto byte =
          static_cast<unsigned char>(bytes[at + (bigEndian_ ? i : unitSize_ - 1 - i)]);
      c = (c << 8) | byte;
    }
    if (c == U'\n') ++line_;
    switch (Step(c)) {
      case Edit::TagStart:
        tagOut_ = out->size();
        break;
      case Edit::SlashBefore:
        out->append(slash.data(), unitSize_);
        break;
      case Edit::Drop:
        continue;
      case Edit::Keep:
        break;
    }
    out->append(bytes.constData() + at, unitSize_);
  }
  partial_ = bytes.mid(whole);
}

MarkupLimits::Edit MarkupLimits::Step(char32_t c) {
  switch (state_) {
    case State::Text:
      if (c == U'<') {
        state_ = State::Open;
        tagLine_ = line_;
        return Edit::TagStart;
      }
      break;
    case State::Open:
      if (c == U'!') {
        state_ = State::Bang;
        afterComment_ = State::Text;
        bang_.clear();
      } else if (c == U'?') {
        state_ = State::Pi;
        afterComment_ = State::Text;
        run_ = 0;
      } else if (c == U'/') {
        if (depth_ > kMaxDepth) {
          // "</b>" goes on as "<b/>".
          state_ = State::DeepEndTag;
          naming_ = true;
          name_.clear();
          return Edit::Drop;
        }
        state_ = State::EndTag;
        if (depth_ > 0) --depth_;
      } else {
        state_ = State::StartTag;
        attributes_ = 0;
        slash_ = false;
        naming_ = depth_ >= kMaxDepth;
        name_.clear();
        return Step(c);
      }
      break;
    case State::Bang:
      Bang(c);
      break;
    case State::Comment:
    case State::CData: {
      const char32_t closing = state_ == State::Comment ? U'-' : U']';
      if (c == closing) {
        ++run_;
        break;
      }
      if (c == U'>' && run_ >= 2) state_ = state_ == State::Comment ? afterComment_ : State::Text;
      run_ = 0;
      break;
    }
    case State::Pi:
      if (c == U'>' && run_ > 0) state_ = afterComment_;
      run_ = c == U'?' ? 1 : 0;
      break;
    case State::EndTag:
      if (c == U'>') state_ = State::Text;
      break;
    case State::DeepEndTag:
      return DeepEndTag(c);
    case State::StartTag:
      if (naming_) {
        if (!IsSpace(c) && c != U'/' && c != U'>') {
          name_ += c;
          break;
        }
        naming_ = false;
      }
      if (IsQuote(c)) {
        quote_ = c;
        state_ = State::Value;
        slash_ = false;
        if (++attributes_ > kMaxAttributes) {
          Fail(tagLine_, QStringLiteral("an element with more than %1 attributes, which no "
                                        "XMLTV guide has")
                             .arg(kMaxAttributes));
        }
      } else if (c == U'>') {
        state_ = State::Text;
        if (slash_) break;
        if (depth_++ >= kMaxDepth) {
          // "<b>" goes on as "<b/>".
          deep_.push_back({std::move(name_), tagLine_});
          name_.clear();
          return Edit::SlashBefore;
        }
      } else {
        slash_ = c == U'/';
      }
      break;
    case State::Value:
      if (c == quote_) state_ = State::StartTag;
      break;
    case State::Doctype:
      if (subsetOpen_) {
        subsetOpen_ = false;
        if (c == U'!') {
          state_ = State::Bang;
          afterComment_ = State::Doctype;
          bang_.clear();
          break;
        }
        if (c == U'?') {
          state_ = State::Pi;
          afterComment_ = State::Doctype;
          run_ = 0;
          break;
        }
      }
      if (IsQuote(c)) {
        quote_ = c;
        state_ = State::DoctypeValue;
      } else if (inSubset_ && c == U'<') {
        subsetOpen_ = true;
      } else if (c == U'[') {
        inSubset_ = true;
      } else if (c == U']') {
        inSubset_ = false;
      } else if (c == U'>' && !inSubset_) {
        state_ = State::Text;
      }
      break;
    case State::DoctypeValue:
      if (c == quote_) state_ = State::Doctype;
      break;
  }
  return Edit::Keep;
}

// The parser sees no end tag of a deep element, so its name is compared here, as the parser
// compares the others: the same messages for the same faults.
MarkupLimits::Edit MarkupLimits::DeepEndTag(char32_t c) {
  if (naming_) {
    if (!IsSpace(c) && c != U'>') {
      name_ += c;
      return Edit::Keep;
    }
    naming_ = false;
    const DeepElement& open = deep_.back();
    if (name_ != open.name) {
      Fail(tagLine_, QStringLiteral("Opening and ending tag mismatch: %1 line %2 and %3")
                         .arg(NameText(open.name))
                         .arg(open.line)
                         .arg(NameText(name_)));
      return Edit::Keep;
    }
  }
  if (IsSpace(c)) return Edit::Keep;
  if (c != U'>') {
    Fail(tagLine_, QStringLiteral("expected '>'"));
    return Edit::Keep;
  }
  deep_.pop_back();
  --depth_;
  state_ = State::Text;
  return Edit::SlashBefore;
}

void MarkupLimits::Bang(char32_t c) {
  bang_ += c < 0x80 ? static_cast<char>(c) : '?';
  const bool inText = afterComment_ == State::Text;
  if (bang_ == kCommentStart) {
    state_ = State::Comment;
    run_ = 0;
    return;
  }
  if (inText && bang_ == kCDataStart) {
    state_ = State::CData;
    run_ = 0;
    return;
  }
  if (kCommentStart.startsWith(bang_) || (inText && kCDataStart.startsWith(bang_))) return;
  // A declaration: the document type in the text, a markup declaration inside its subset.
  state_ = State::Doctype;
  if (inText) {
    inSubset_ = false;
    subsetOpen_ = false;
  }
  const QByteArray seen = bang_;
  for (const char ch : seen) Step(static_cast<unsigned char>(ch));
}

bool MarkupLimits::InnermostDeep(QString* name, qint64* line) const {
  if (deep_.empty()) return false;
  *name = NameText(deep_.back().name);
  *line = deep_.back().line;
  return true;
}

void MarkupLimits::Fail(qint64 line, const QString& reason) {
  if (!fault_) fault_ = Fault{line, reason};
}

QString MarkupLimits::NameText(const std::u32string& name) const {
  if (unitSize_ == 4) return QString::fromUcs4(name.data(), static_cast<qsizetype>(name.size()));
  if (unitSize_ == 2) {
    const std::u16string units(name.begin(), name.end());
    return QString::fromStdU16String(units);
  }
  const std::string bytes(name.begin(), name.end());
  return QString::fromStdString(bytes);
}

}  // namespace orvex::cffav
