/*
 * Passes XML from another device through unchanged and makes the read fail once a start tag has
 * more than kMaxAttributes quoted values. Each chunk read goes to Scan, which settles the
 * character width from the first four bytes and then feeds the characters to the state machine in
 * Step. The state lives in members, so a tag may be spread over several reads. Once faultLine_ is
 * set to the line where the tag began, reading is over.
 */
#include "attribute_limit.h"

#include <algorithm>
#include <cstring>

namespace orvex::cffav {

namespace {

const QByteArray kCommentStart = QByteArrayLiteral("--");
const QByteArray kCDataStart = QByteArrayLiteral("[CDATA[");

bool IsQuote(char32_t c) { return c == U'"' || c == U'\''; }

}  // namespace

// Unbuffered, so that QIODevice does not read ahead through a buffer of its own. The source is
// held by reference and must outlive this device.
AttributeLimit::AttributeLimit(QIODevice& source) : source_(source) {
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool AttributeLimit::atEnd() const {
  return faultLine_.has_value() || (QIODevice::atEnd() && source_.atEnd());
}

qint64 AttributeLimit::readData(char* data, qint64 maxSize) {
  if (faultLine_) return -1;
  const qint64 read = source_.read(data, maxSize);
  if (read <= 0) return read;
  Scan(data, read);
  // The chunk already lies in the caller's buffer, but returning -1 withholds all of it, including
  // what came before the offending tag.
  return faultLine_ ? -1 : read;
}

void AttributeLimit::Scan(const char* data, qint64 size) {
  QByteArray bytes;
  if (unitSize_ == 0) {
    head_.append(data, size);
    // The width stays open until four bytes have come; they are kept here and scanned later,
    // though the caller already has them.
    if (head_.size() < 4) return;
    // The width of a character shows in the byte order mark or in the "<" that starts every
    // document, as the XML reader itself tells them apart.
    const auto b = [this](int i) { return static_cast<unsigned char>(head_[i]); };
    // The four-byte forms are tested first, because FF FE 00 00 also starts with the two-byte mark
    // FF FE.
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
    bytes = std::move(head_);
    if (unitSize_ == 1) {
      ScanBytes(bytes.constData(), bytes.size());
      return;
    }
  } else if (unitSize_ == 1) {
    ScanBytes(data, size);
    return;
  } else {
    bytes = partial_ + QByteArray::fromRawData(data, size);
    partial_.clear();
  }

  // A character cut off at the end of a chunk waits in partial_: with two-byte units, five bytes
  // give two characters and leave one byte over.
  const qsizetype whole = bytes.size() - bytes.size() % unitSize_;
  for (qsizetype at = 0; at < whole && !faultLine_; at += unitSize_) {
    char32_t c = 0;
    for (int i = 0; i < unitSize_; ++i) {
      const auto byte =
          static_cast<unsigned char>(bytes[at + (bigEndian_ ? i : unitSize_ - 1 - i)]);
      c = (c << 8) | byte;
    }
    if (c == U'\n') ++line_;
    Step(c);
  }
  partial_ = bytes.mid(whole);
}

// Bytes can stand for characters here, since in UTF-8 the bytes of a multi-byte character are all
// 0x80 or above and cannot be taken for markup.
void AttributeLimit::ScanBytes(const char* data, qint64 size) {
  const char* const end = data + size;
  for (const char* at = data; at < end && !faultLine_;) {
    // Text, a quoted value and an end tag matter only where they end: skipped at once.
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
      // The skipped stretch does not pass through Step, so its line breaks are counted here. The
      // stop character itself is handled below.
      line_ += std::count(at, upTo, '\n');
      at = upTo;
      if (found == nullptr) break;
    }
    const auto c = static_cast<unsigned char>(*at++);
    if (c == '\n') ++line_;
    Step(c);
  }
}

// Expects line_ to be up to date for this character, as an opening bracket copies it into
// tagLine_.
void AttributeLimit::Step(char32_t c) {
  switch (state_) {
    case State::Text:
      if (c == U'<') {
        state_ = State::Open;
        tagLine_ = line_;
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
        state_ = State::EndTag;
      } else {
        state_ = State::StartTag;
        attributes_ = 0;
        // The first character of the name goes through again as part of the start tag.
        Step(c);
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
      // Two or more closing characters in a row count, so a comment ending in ---> is closed as
      // well.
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
    case State::StartTag:
      if (IsQuote(c)) {
        quote_ = c;
        state_ = State::Value;
        // Every opening quote in a start tag counts as one attribute.
        if (++attributes_ > kMaxAttributes) faultLine_ = tagLine_;
      } else if (c == U'>') {
        state_ = State::Text;
      }
      break;
    case State::Value:
      if (c == quote_) state_ = State::StartTag;
      break;
    case State::Doctype:
      // True only for the character right after an opening bracket in the subset, where a comment
      // or a processing instruction may begin.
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
}

// Gathers what follows "<!" until it is clear whether a comment, a CDATA section or a declaration
// has begun.
void AttributeLimit::Bang(char32_t c) {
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
  // Still the beginning of one of the two marks, so the decision waits for the next character.
  if (kCommentStart.startsWith(bang_) || (inText && kCDataStart.startsWith(bang_))) return;
  // A declaration: the document type in the text, a markup declaration inside its subset.
  state_ = State::Doctype;
  if (inText) {
    inSubset_ = false;
    subsetOpen_ = false;
  }
  // Replayed in the Doctype state so that no quote or bracket among them is lost. It is a copy
  // because Step can clear bang_.
  const QByteArray seen = bang_;
  for (const char ch : seen) Step(static_cast<unsigned char>(ch));
}

}  // namespace orvex::cffav
