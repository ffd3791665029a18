#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace orvex::cffav {

struct GrabLimits {
  int seconds = 3600;
  qint64 bytes = qint64{256} * 1024 * 1024;
};

// A grabber command as the user writes it for a shell ("tv_grab_eu_epgdata --days 7"), split
// into the program and its arguments as sh splits words, with nothing expanded or run. Nothing,
// with the reason, for an empty command, an unclosed quote, or a control character.
std::optional<QStringList> SplitGrabberCommand(const QString& command, QString* error);

// Runs the grabber without a shell, its input empty and its error output passed on to ours,
// and collects its standard output. False with the reason when it cannot start, runs past the
// time limit or writes more than the size limit (it is stopped then), fails, or writes nothing.
bool RunGrabber(const QStringList& command, const GrabLimits& limits, QByteArray* output,
                QString* error);

// RunGrabber that hands its standard output on piece by piece as the grabber writes it, so that
// it need not be held whole. The pieces are what the grabber wrote whether it then fails or not.
bool RunGrabber(const QStringList& command, const GrabLimits& limits,
                const std::function<void(QByteArrayView)>& output, QString* error);

}  // namespace orvex::cffav
