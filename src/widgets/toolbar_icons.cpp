#include "widgets/toolbar_icons.h"

#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace orvex {

namespace {
constexpr int kSize = 32;

QPixmap Blank() {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// The calendar sheet that the task icons share: a white page with a red top band.
void DrawCalendarSheet(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x44, 0x44, 0x44), 1.5));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(QRectF(3, 5, 24, 23), 2, 2);
  painter.fillRect(QRectF(3.75, 5.75, 22.5, 5), QColor(0xc0, 0x39, 0x2b));
}

// A calendar sheet with a green plus; with extra time a small clock sits beside the plus.
QIcon AddTaskIcon(bool withExtraTime) {
  QPixmap pixmap = Blank();
  QPainter painter(&pixmap);
  DrawCalendarSheet(painter);
  painter.setPen(QPen(QColor(0x1e, 0x8c, 0x3a), 4, Qt::SolidLine, Qt::RoundCap));
  const double centre = withExtraTime ? 12 : 15;
  painter.drawLine(QPointF(centre, 13), QPointF(centre, 25));
  painter.drawLine(QPointF(centre - 6, 19), QPointF(centre + 6, 19));
  if (withExtraTime) {
    painter.setPen(QPen(QColor(0x44, 0x44, 0x44), 1.5));
    painter.setBrush(QColor(0xf5, 0xb0, 0x41));
    painter.drawEllipse(QPointF(24, 23), 7, 7);
    painter.drawLine(QPointF(24, 23), QPointF(24, 18.5));
    painter.drawLine(QPointF(24, 23), QPointF(27.5, 23));
  }
  return QIcon(pixmap);
}

// The calendar sheet of the Add Task icons with a red cross: the style's trash can is drawn in
// grey and reads as a disabled button.
QIcon DeleteTaskIcon() {
  QPixmap pixmap = Blank();
  QPainter painter(&pixmap);
  DrawCalendarSheet(painter);
  painter.setPen(QPen(QColor(0xd0, 0x21, 0x21), 4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(10, 14), QPointF(20, 24));
  painter.drawLine(QPointF(20, 14), QPointF(10, 24));
  return QIcon(pixmap);
}

// A gear wheel.
QIcon SettingsIcon() {
  QPixmap pixmap = Blank();
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(kSize / 2.0, kSize / 2.0);
  QPainterPath wheel;
  constexpr int kTeeth = 8;
  for (int tooth = 0; tooth < kTeeth; ++tooth) {
    const double angle = tooth * 2 * M_PI / kTeeth;
    QPainterPath toothPath;
    toothPath.addRect(QRectF(-3, -14, 6, 8));
    wheel.addPath(QTransform().rotateRadians(angle).map(toothPath));
  }
  wheel.addEllipse(QPointF(0, 0), 10, 10);
  QPainterPath hole;
  hole.addEllipse(QPointF(0, 0), 4, 4);
  painter.setPen(QPen(QColor(0x33, 0x33, 0x33), 1));
  painter.setBrush(QColor(0x7f, 0x8c, 0x8d));
  painter.drawPath(wheel.simplified().subtracted(hole));
  return QIcon(pixmap);
}

// Hands every question to the icon that it builds at the first one.
class DeferredIconEngine final : public QIconEngine {
 public:
  explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, 1.0, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    // The size is in device pixels, as QIcon asks it.
    return Icon().pixmap(size / scale, scale, mode, state);
  }
  void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
    Icon().addPixmap(pixmap, mode, state);
  }
  void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
               QIcon::State state) override {
    Icon().addFile(fileName, size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  QString iconName() override { return Icon().name(); }
  bool isNull() override { return made_ ? icon_.isNull() : false; }
  QString key() const override { return QStringLiteral("DeferredIconEngine"); }
  QIconEngine* clone() const override {
    auto* copy = new DeferredIconEngine(make_);
    copy->icon_ = icon_;
    copy->made_ = made_;
    return copy;
  }

 private:
  QIcon& Icon() {
    if (!made_) {
      icon_ = make_();
      made_ = true;
    }
    return icon_;
  }

  std::function<QIcon()> make_;
  QIcon icon_;
  bool made_ = false;
};
// Qt's own pictures of a standard icon, the files its common style adds at every size when the
// desktop has no icon theme. Only the file that a request picks is decoded, the one Qt's engine
// would pick (the smallest at least as large, else the largest), so each looks as the style's.
class StyleFilesIconEngine final : public QIconEngine {
 public:
  // A file "<stem>-<name>.png" for each name, of the size beside it.
  StyleFilesIconEngine(QString stem, QList<int> names, QList<QSize> sizes)
      : stem_(std::move(stem)),
        names_(std::move(names)),
        sizes_(std::move(sizes)),
        icons_(sizes_.size()) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal scale = painter->device() != nullptr ? painter->device()->devicePixelRatio()
                                                     : qApp->devicePixelRatio();
    // Filling the whole rectangle, as Qt's engine paints: a picture of another shape than the
    // rectangle's is stretched to it.
    painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return For(size).actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return For(size).pixmap(size, 1.0, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return For(size).pixmap(size / scale, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    QList<QSize> sizes;
    if (mode != QIcon::Normal || state != QIcon::Off) return sizes;
    sizes = sizes_;
    return sizes;
  }
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("StyleFilesIconEngine"); }
  QIconEngine* clone() const override { return new StyleFilesIconEngine(*this); }

 private:
  QIcon& For(const QSize& size) {
    const qint64 wanted = qint64(size.width()) * size.height();
    qsizetype chosen = sizes_.size() - 1;
    for (qsizetype i = 0; i < sizes_.size(); ++i) {
      if (qint64(sizes_[i].width()) * sizes_[i].height() >= wanted) {
        chosen = i;
        break;
      }
    }
    QIcon& icon = icons_[chosen];
    if (icon.isNull()) {
      icon.addPixmap(StylePicture(QStringLiteral("%1-%2").arg(stem_).arg(names_[chosen])));
    }
    return icon;
  }

  QString stem_;
  QList<int> names_;
  QList<QSize> sizes_;  // ascending
  QList<QIcon> icons_;
};

// Files named by their width, each as tall as `high` / `wide` of it.
struct StyleFileSet {
  const char* stem;
  QList<int> names;
  int wide = 1;
  int high = 1;

  QIcon Icon() const {
    QList<QSize> sizes;
    for (int name : names) sizes << QSize(name, name * high / wide);
    return QIcon(new StyleFilesIconEngine(QLatin1String(stem), names, sizes));
  }
};

// The files behind the style's icons where they are pictures of Qt's own.
std::optional<StyleFileSet> StyleFiles(QStyle::StandardPixmap which, bool rightToLeft) {
  switch (which) {
    case QStyle::SP_ToolBarHorizontalExtensionButton:
      return StyleFileSet{rightToLeft ? "toolbar-ext-h-rtl" : "toolbar-ext-h", {8, 16, 32}, 8, 5};
    case QStyle::SP_ToolBarVerticalExtensionButton:
      return StyleFileSet{"toolbar-ext-v", {5, 10, 20}, 5, 8};
    case QStyle::SP_FileDialogDetailedView:
      return StyleFileSet{"viewdetailed", {16, 32, 128}};
    case QStyle::SP_FileIcon:
      return StyleFileSet{"file", {16, 32, 128}};
    case QStyle::SP_FileDialogContentsView:
      return StyleFileSet{"filecontents", {16, 32, 128}};
    case QStyle::SP_DirHomeIcon:
      return StyleFileSet{"dirclosed", {16, 32, 128}};
    case QStyle::SP_DialogHelpButton:
      return StyleFileSet{"standardbutton-help", {16, 32, 128}};
    case QStyle::SP_MediaPlay:
      return StyleFileSet{"media-play", {16, 32}};
    case QStyle::SP_BrowserReload:
      return StyleFileSet{"refresh", {24, 32}};
    default:
      return std::nullopt;
  }
}

bool NoDesktopIconTheme() {
  const QString theme = QIcon::themeName();
  return theme.isEmpty() || theme == QLatin1String("hicolor");
}

// The style that draws, behind any proxies of it.
const QStyle& DrawingStyle(const QStyle& style) {
  const QStyle* drawing = &style;
  while (const auto* proxy = qobject_cast<const QProxyStyle*>(drawing)) {
    if (proxy->baseStyle() == nullptr) break;
    drawing = proxy->baseStyle();
  }
  return *drawing;
}

// Without a desktop icon theme the Fusion style falls back to Qt's files; asking it looks in
// the theme first and decodes every size of them.
bool FallsBackToStyleFiles(const QStyle& style) {
  return NoDesktopIconTheme() && DrawnByFusion(style);
}

QIcon MakeStandardIcon(const QStyle& style, QStyle::StandardPixmap which) {
  if (FallsBackToStyleFiles(style)) {
    if (auto files = StyleFiles(which, QGuiApplication::isRightToLeft())) {
      return files->Icon();
    }
    // The style draws this one itself once the theme has none.
    if (which == QStyle::SP_MessageBoxInformation) {
      const SkipIconTheme skip;
      return style.standardIcon(which);
    }
  }
  return style.standardIcon(which);
}
}  // namespace

QPixmap StylePicture(const QString& name) {
  QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1.png").arg(name),
                      QByteArrayLiteral("png"));
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

bool DrawnByFusion(const QStyle& style) {
  return DrawingStyle(style).name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

SkipIconTheme::SkipIconTheme() {
  if (!NoDesktopIconTheme()) return;
  searchPaths_ = QIcon::themeSearchPaths();
  QIcon::setThemeSearchPaths({QStringLiteral(":/orvex/no-icon-theme")});
  active_ = true;
}

SkipIconTheme::~SkipIconTheme() {
  if (active_) QIcon::setThemeSearchPaths(searchPaths_);
}

QIcon StandardIcon(const QStyle& style, QStyle::StandardPixmap which) {
  static std::map<const QStyle*, QHash<int, QIcon>> made;
  auto [entry, first] = made.try_emplace(&style);
  if (first) {
    QObject::connect(&style, &QObject::destroyed, [key = &style] { made.erase(key); });
  }
  QHash<int, QIcon>& icons = entry->second;
  auto found = icons.constFind(which);
  if (found == icons.constEnd()) found = icons.insert(which, MakeStandardIcon(style, which));
  return *found;
}

std::optional<QIcon> ToolbarExtensionIcon(const QStyle& style, QStyle::StandardPixmap which,
                                          const QStyleOption* option) {
  if (which != QStyle::SP_ToolBarHorizontalExtensionButton &&
      which != QStyle::SP_ToolBarVerticalExtensionButton) {
    return std::nullopt;
  }
  if (!FallsBackToStyleFiles(style)) return std::nullopt;
  const bool rightToLeft =
      option != nullptr ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
  return StyleFiles(which, rightToLeft)->Icon();
}

QIcon DeferredIcon(std::function<QIcon()> make) {
  return QIcon(new DeferredIconEngine(std::move(make)));
}

QIcon MainImage(const QStyle& style, int index) {
  switch (index) {
    case 0:
      return AddTaskIcon(false);
    case 1:
      return AddTaskIcon(true);
    case 2:
      return DeleteTaskIcon();
    case 3:
      return StandardIcon(style, QStyle::SP_FileDialogDetailedView);
    case 4:
      return SettingsIcon();
    case 5:
      return StandardIcon(style, QStyle::SP_FileIcon);
    case 6:
      return StandardIcon(style, QStyle::SP_FileDialogContentsView);
    case 7:
      return StandardIcon(style, QStyle::SP_DirHomeIcon);
    case 8:
      return StandardIcon(style, QStyle::SP_DialogHelpButton);
    case 9:
      return StandardIcon(style, QStyle::SP_MessageBoxInformation);
    case 10:
      return StandardIcon(style, QStyle::SP_MediaPlay);
  }
  return QIcon();
}

QList<QIcon> MainImageList(const QStyle& style) {
  QList<QIcon> images;
  for (int index = 0; index < kMainImageCount; ++index) images << MainImage(style, index);
  return images;
}

}  // namespace orvex
