#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace orvex {

// One line's text: UTF-8 when its bytes are valid UTF-8, else Windows-1252, the code page that
// files carried over from Windows are written in.
QString DecodeTextLine(QByteArrayView bytes);

// The content after a UTF-8 byte order mark, when it starts with one.
QByteArrayView WithoutByteOrderMark(QByteArrayView content);

// The lines of a text file, CR LF or LF alike, each decoded as above; the end of the last line
// starts no line of its own.
QStringList TextFileLines(const QByteArray& content);

}  // namespace orvex
