#include "ToolPictures.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QToolButton>

#include "VclStyles.h"

// The built-in pictures of a static library are registered by hand.
static void InitToolPictureResources() { Q_INIT_RESOURCE(toolpictures); }

namespace plovit::ui {

namespace {

const QHash<QString, QString>& Table() {
  static const QHash<QString, QString> table = [] {
    InitToolPictureResources();
    QHash<QString, QString> out;
    QFile f(QStringLiteral(":/toolpictures/ToolPictures.tsv"));
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
      if (line.startsWith(u'#')) continue;
      const QStringList p = line.trimmed().split(u'\t');
      if (p.size() == 2) out.insert(p[0], p[1]);
    }
    return out;
  }();
  return table;
}

constexpr int kSizes[] = {16, 24, 32, 48};

// The theme's pictures are dark strokes on clear ground: recoloured for a
// dark style.
QPixmap Tinted(const QString& file, bool light) {
  QPixmap pm(file);
  if (pm.isNull() || !light) return pm;
  QPainter p(&pm);
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.fillRect(pm.rect(), QApplication::palette().color(QPalette::WindowText));
  return pm;
}

}  // namespace

QString ToolPictureName(const QString& buttonName) { return Table().value(buttonName); }

QIcon ToolPicture(const QString& pictureName) {
  InitToolPictureResources();
  if (pictureName.isEmpty()) return {};
  const bool light = GetStyleIsDark();
  QIcon icon;
  for (int s : kSizes) {
    const QString file = QStringLiteral(":/toolpictures/%1/%2.png").arg(s).arg(pictureName);
    if (QFile::exists(file)) icon.addPixmap(Tinted(file, light));
  }
  return icon;
}

namespace {

// A caption of no letter or digit: a sign standing for a picture.
bool IsSignCaption(const QString& caption) {
  const QString t = QString(caption).remove(u'&').trimmed();
  for (const QChar c : t)
    if (c.isLetterOrNumber()) return false;
  return true;
}

// The button's listed picture; false when none is listed.
bool GivePicture(QToolButton* b) {
  const QIcon icon = ToolPicture(ToolPictureName(b->objectName()));
  if (icon.isNull()) return false;
  const QString caption = b->text();
  // A button that showed only its words shows its picture beside them; one
  // that showed a sign ("+", an arrow) shows the picture in its place.
  if (b->toolButtonStyle() == Qt::ToolButtonTextOnly)
    b->setToolButtonStyle(IsSignCaption(caption) ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
  if (QAction* a = b->defaultAction()) {
    a->setIcon(icon);
  } else {
    b->setIcon(icon);
    if (b->toolTip().isEmpty()) b->setToolTip(caption);
  }
  return true;
}

}  // namespace

int GiveToolButtonsPictures(QWidget* window) {
  if (!window) return 0;
  int n = 0;
  for (QToolButton* b : window->findChildren<QToolButton*>()) n += GivePicture(b);
  return n;
}

namespace {

QStringList BareButtons(QWidget* window, bool countListed) {
  QStringList out;
  if (!window) return out;
  for (QToolButton* b : window->findChildren<QToolButton*>()) {
    // Shown with the window, or with its page when another page is in front.
    const bool shown = countListed ? !b->isHidden() : b->isVisibleTo(window);
    if (!shown) continue;
    // An arrow is the button's picture (a tab bar's scroll buttons).
    if (b->arrowType() != Qt::NoArrow) continue;
    if (!b->icon().isNull()) continue;
    if (countListed && !ToolPicture(ToolPictureName(b->objectName())).isNull()) continue;
    out << (b->objectName().isEmpty() ? b->text() : b->objectName());
  }
  return out;
}

class TPicturesOnShow final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // Each button as it comes into view: with its window, with a page built
    // or brought forward later, or added after the window was shown.
    if (e->type() == QEvent::Show)
      if (auto* b = qobject_cast<QToolButton*>(o); b && b->icon().isNull()) GivePicture(b);
    return false;
  }
};

}  // namespace

QStringList ToolButtonsWithoutPicture(QWidget* window) { return BareButtons(window, false); }

QStringList ToolButtonsLeftBare(QWidget* window) { return BareButtons(window, true); }

void GivePicturesToShownWindows(QCoreApplication* app) {
  static const QString kName = QStringLiteral("ToolPicturesOnShow");
  if (!app || app->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) return;
  auto* filter = new TPicturesOnShow(app);
  filter->setObjectName(kName);
  app->installEventFilter(filter);
}

}  // namespace plovit::ui
