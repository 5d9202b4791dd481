#include "ToolPictures.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QAbstractItemModel>
#include <QHash>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "ListTreeUtils.h"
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

// The button's listed picture; false when none is listed, or when its
// window gives it the picture of its state.
bool GivePicture(QToolButton* b) {
  if (b->property(kStatePictureProperty).toBool()) return false;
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
  // The style the picture was drawn for: another style draws it again.
  b->setProperty("plovitPictureDark", GetStyleIsDark());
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

// The picture name a tree gave a node last, so that a node whose kind did
// not change is not given its picture again (which would tell the tree the
// node changed, over and over).
constexpr int kGivenPictureRole = Qt::UserRole + 0x7150;

bool GiveNodePicture(const QString& treeName, QTreeWidgetItem* it) {
  const QVariant kind = it->data(0, ImageIndexRole);
  const QString name = kind.isValid() ? TreeNodePictureName(treeName, kind.toInt()) : QString();
  if (it->data(0, kGivenPictureRole).toString() == name) return !name.isEmpty();
  it->setData(0, kGivenPictureRole, name);
  it->setIcon(0, ToolPicture(name));
  return !name.isEmpty();
}

void GiveSubtreePictures(const QString& treeName, QTreeWidgetItem* it) {
  GiveNodePicture(treeName, it);
  for (int i = 0; i < it->childCount(); ++i) GiveSubtreePictures(treeName, it->child(i));
}

void GiveNodesPictures(QTreeWidget* tree, const QModelIndex& parent, int first, int last) {
  QTreeWidgetItem* p = parent.isValid() ? tree->itemFromIndex(parent) : nullptr;
  for (int r = first; r <= last; ++r)
    if (QTreeWidgetItem* it = p ? p->child(r) : tree->topLevelItem(r)) GiveSubtreePictures(tree->objectName(), it);
}

// A tree whose name has node pictures listed follows its nodes: each takes
// its kind's picture when it is added and again when its kind changes.
void FollowTreeNodes(QTreeWidget* tree) {
  static const char* kFollowed = "plovitNodePicturesFollowed";
  if (tree->property(kFollowed).toBool() || !TreeHasNodePictures(tree->objectName())) return;
  tree->setProperty(kFollowed, true);
  QAbstractItemModel* m = tree->model();
  QObject::connect(m, &QAbstractItemModel::rowsInserted, tree,
                   [tree](const QModelIndex& parent, int first, int last) { GiveNodesPictures(tree, parent, first, last); });
  QObject::connect(m, &QAbstractItemModel::dataChanged, tree,
                   [tree](const QModelIndex& tl, const QModelIndex& br, const QList<int>& roles) {
                     if (!roles.isEmpty() && !roles.contains(ImageIndexRole)) return;
                     if (tl.column() > 0) return;
                     for (int r = tl.row(); r <= br.row(); ++r)
                       if (QTreeWidgetItem* it = tree->itemFromIndex(tl.siblingAtRow(r)))
                         GiveNodePicture(tree->objectName(), it);
                   });
  GiveTreeNodesPictures(tree);
}

class TPicturesOnShow final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Show:
        // Each button as it comes into view: with its window, with a page
        // built or brought forward later, or added after the window was shown.
        if (auto* b = qobject_cast<QToolButton*>(o); b && b->icon().isNull()) GivePicture(b);
        else if (auto* t = qobject_cast<QTreeWidget*>(o)) FollowTreeNodes(t);
        else if (auto* m = qobject_cast<QMenu*>(o)) GiveMenuPictures(m);
        break;
      case QEvent::PaletteChange:
        // Another style chosen: a given picture is drawn again in its colours.
        if (auto* b = qobject_cast<QToolButton*>(o)) {
          const QVariant dark = b->property("plovitPictureDark");
          if (dark.isValid() && dark.toBool() != GetStyleIsDark()) GivePicture(b);
        }
        break;
      case QEvent::Polish:
        // A menu takes its pictures before it is measured for its first
        // showing, and before each later one (items added or renamed since).
        if (auto* m = qobject_cast<QMenu*>(o); m && !m->property("plovitMenuPictures").toBool()) {
          m->setProperty("plovitMenuPictures", true);
          QObject::connect(m, &QMenu::aboutToShow, m, [m] { GiveMenuPictures(m); });
          GiveMenuPictures(m);
        }
        break;
      default:
        break;
    }
    return false;
  }
};

}  // namespace

QString MenuPictureName(const QString& actionName) { return Table().value(actionName); }

QString MenuItemName(const QAction* a) {
  if (!a) return {};
  if (!a->objectName().isEmpty() || !a->menu()) return a->objectName();
  return a->menu()->objectName();
}

int GiveMenuPictures(QMenu* menu) {
  if (!menu) return 0;
  int n = 0;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    // A check item keeps its check mark alone: a picture would take its place.
    if (const QString name = MenuItemName(a); a->icon().isNull() && !a->isCheckable() && !name.isEmpty()) {
      const QIcon icon = ToolPicture(MenuPictureName(name));
      if (!icon.isNull()) {
        a->setIcon(icon);
        ++n;
      }
    }
    if (QMenu* sub = a->menu(); sub && sub != menu) n += GiveMenuPictures(sub);
  }
  return n;
}

QStringList MenuItemsWithoutPicture(QMenu* menu) {
  QStringList out;
  if (!menu) return out;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    if (a->icon().isNull() && !a->isCheckable()) out << (MenuItemName(a).isEmpty() ? a->text() : MenuItemName(a));
    if (QMenu* sub = a->menu(); sub && sub != menu) out << MenuItemsWithoutPicture(sub);
  }
  return out;
}

QString CommonPictureName(int index) { return Table().value(QStringLiteral("ImagesCommon/%1").arg(index)); }

QIcon CommonPicture(int index) { return ToolPicture(CommonPictureName(index)); }

namespace {

constexpr const char* kPictureDownProperty = "plovitStatePictureDown";
constexpr const char* kPictureUpProperty = "plovitStatePictureUp";
constexpr const char* kStateFollowedProperty = "plovitStatePictureFollowed";

void ShowStatePicture(QToolButton* b) {
  b->setIcon(CommonPicture(b->property(b->isChecked() ? kPictureDownProperty : kPictureUpProperty).toInt()));
}

// Another style chosen: the picture of the state drawn again in its colours.
class TStatePictureRedraw final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::PaletteChange)
      if (auto* b = qobject_cast<QToolButton*>(o)) ShowStatePicture(b);
    return false;
  }
};

}  // namespace

void FollowStateWithCommonPictures(QToolButton* b, int pictureDown, int pictureUp) {
  if (!b) return;
  b->setProperty(kPictureDownProperty, pictureDown);
  b->setProperty(kPictureUpProperty, pictureUp);
  b->setProperty(kStatePictureProperty, true);
  if (!b->property(kStateFollowedProperty).toBool()) {
    b->setProperty(kStateFollowedProperty, true);
    QObject::connect(b, &QToolButton::toggled, b, [b] { ShowStatePicture(b); });
    b->installEventFilter(new TStatePictureRedraw(b));
  }
  if (b->toolButtonStyle() == Qt::ToolButtonTextOnly)
    b->setToolButtonStyle(IsSignCaption(b->text()) ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
  ShowStatePicture(b);
}

void FollowPlacementButtonsPictures(QToolButton* left, QToolButton* right, QToolButton* front) {
  FollowStateWithCommonPictures(left, 10, 11);
  FollowStateWithCommonPictures(right, 12, 13);
  FollowStateWithCommonPictures(front, 8, 9);
}

QString TreeNodePictureName(const QString& treeName, int kind) {
  return Table().value(treeName + u'/' + QString::number(kind));
}

bool TreeHasNodePictures(const QString& treeName) {
  if (treeName.isEmpty()) return false;
  static QHash<QString, bool> known;
  auto it = known.constFind(treeName);
  if (it != known.constEnd()) return *it;
  const QString prefix = treeName + u'/';
  bool has = false;
  for (auto k = Table().constBegin(); k != Table().constEnd() && !has; ++k) has = k.key().startsWith(prefix);
  known.insert(treeName, has);
  return has;
}

int GiveTreeNodesPictures(QTreeWidget* tree) {
  if (!tree) return 0;
  int n = 0;
  const QString treeName = tree->objectName();
  for (QTreeWidgetItemIterator k(tree); *k; ++k) n += GiveNodePicture(treeName, *k);
  return n;
}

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
