#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What every target shares: a check that stops the run when a property breaks (libFuzzer then
// keeps the input as the reproducer), and the cutting of an input into fields.
namespace orvex::fuzz {

[[noreturn]] inline void Broken(const char* file, int line, const char* property,
                                const QString& detail) {
  std::fprintf(stderr, "%s:%d: property broken: %s\n%s\n", file, line, property,
               detail.toUtf8().constData());
  std::abort();
}

// The input's fields, split at NUL bytes; missing fields are empty.
class Fields {
 public:
  Fields(const std::uint8_t* data, std::size_t size)
      : fields_(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
                    .split('\0')) {}

  QByteArray Bytes() { return next_ < fields_.size() ? fields_[next_++] : QByteArray(); }
  QString Text() { return QString::fromUtf8(Bytes()); }
  // A number from min to max out of the next field's bytes.
  int Number(int min, int max) {
    std::uint32_t value = 0;
    for (const char byte : Bytes()) value = value * 31 + static_cast<std::uint8_t>(byte);
    return min + static_cast<int>(value % static_cast<std::uint32_t>(max - min + 1));
  }
  bool Flag() { return Number(0, 1) == 1; }
  // Every field not taken yet, for inputs that end in a list.
  QList<QByteArray> Rest() {
    QList<QByteArray> rest = fields_.mid(next_);
    next_ = fields_.size();
    return rest;
  }

 private:
  QList<QByteArray> fields_;
  qsizetype next_ = 0;
};

}  // namespace orvex::fuzz

#define FUZZ_CHECK(condition, detail)                                                  \
  do {                                                                                 \
    if (!(condition)) ::orvex::fuzz::Broken(__FILE__, __LINE__, #condition, (detail)); \
  } while (false)
