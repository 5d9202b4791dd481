// The tool buttons' pictures: every name of the table is carried at each of
// its four sizes; a listed button takes its picture (through its action when
// it is an action's face), an unlisted or a captioned one keeps its words.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTreeWidget>
#include <QToolButton>
#include <QWidget>

#include "ListTreeUtils.h"
#include "PlovitTest.h"
#include "ToolPictures.h"
#include "VclStyles.h"
#include "XStringGrid.h"

using namespace plovit::ui;

TEST(ToolPictures, EveryListedPictureIsCarriedAtEverySize) {
  QFile f(plovit::test::SourceDir() + QStringLiteral("/ui/ToolPictures.tsv"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  int rows = 0;
  for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
    if (line.startsWith(u'#') || line.trimmed().isEmpty()) continue;
    const QStringList p = line.trimmed().split(u'\t');
    ASSERT_EQ(p.size(), 2) << line.toStdString();
    ++rows;
    EXPECT_EQ(ToolPictureName(p[0]), p[1]);
    const QIcon icon = ToolPicture(p[1]);
    ASSERT_FALSE(icon.isNull()) << p[1].toStdString();
    for (int s : {16, 24, 32, 48}) {
      const QImage img = icon.pixmap(QSize(s, s)).toImage();
      EXPECT_EQ(img.size(), QSize(s, s)) << p[1].toStdString() << " at " << s;
      int inked = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) inked += qAlpha(img.pixel(x, y)) > 128;
      EXPECT_GT(inked, s / 2) << p[1].toStdString() << " at " << s << " is blank";
    }
  }
  EXPECT_GT(rows, 100);
  EXPECT_TRUE(ToolPicture(QStringLiteral("no-such-picture")).isNull());
}

TEST(ToolPictures, ListedButtonsTakeTheirPicturesBesideTheirWordsOrInPlaceOfASign) {
  QWidget w;
  auto* plain = new QToolButton(&w);
  plain->setObjectName(QStringLiteral("ToolButtonParcAdd"));
  plain->setText(QStringLiteral("+"));
  auto* face = new QToolButton(&w);
  face->setObjectName(QStringLiteral("ToolButtonUndo"));
  auto* undo = new QAction(QStringLiteral("Anulaţi modificarea"), &w);
  face->setDefaultAction(undo);
  auto* captioned = new QToolButton(&w);
  captioned->setObjectName(QStringLiteral("SizeButtonHelp"));
  captioned->setText(QStringLiteral("Ajutor"));
  captioned->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* sign = new QToolButton(&w);
  sign->setObjectName(QStringLiteral("ToolButtonMoveUp"));
  sign->setText(QStringLiteral("\u2191"));
  sign->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* other = new QToolButton(&w);
  other->setObjectName(QStringLiteral("ToolButtonNobodyListed"));
  other->setText(QStringLiteral("x"));
  other->setToolButtonStyle(Qt::ToolButtonTextOnly);
  EXPECT_EQ(GiveToolButtonsPictures(&w), 4);
  EXPECT_FALSE(captioned->icon().isNull());
  EXPECT_EQ(captioned->toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << "the picture beside its words";
  EXPECT_EQ(captioned->text(), QStringLiteral("Ajutor"));
  EXPECT_FALSE(sign->icon().isNull());
  EXPECT_EQ(sign->toolButtonStyle(), Qt::ToolButtonIconOnly) << "a sign gives its place to the picture";
  EXPECT_EQ(other->toolButtonStyle(), Qt::ToolButtonTextOnly) << "no picture, its words stay";
  EXPECT_FALSE(plain->icon().isNull());
  EXPECT_EQ(plain->toolButtonStyle(), Qt::ToolButtonIconOnly) << "the picture alone";
  EXPECT_EQ(plain->toolTip(), QStringLiteral("+")) << "the caption kept as its tip";
  EXPECT_FALSE(undo->icon().isNull()) << "through the action";
  EXPECT_FALSE(face->icon().isNull());
  EXPECT_TRUE(other->icon().isNull());
  EXPECT_EQ(ToolButtonsWithoutPicture(&w), QStringList{QStringLiteral("ToolButtonNobodyListed")})
      << "a captioned button without a picture counts as bare";
}

// A shown window gives its listed buttons their pictures without a call of
// its own, buttons added after it was built included; a second install adds
// no second filter.
TEST(ToolPictures, AShownWindowGivesItsButtonsTheirPictures) {
  GivePicturesToShownWindows(QCoreApplication::instance());
  GivePicturesToShownWindows(QCoreApplication::instance());
  QWidget w;
  auto* early = new QToolButton(&w);
  early->setObjectName(QStringLiteral("ToolButtonMoveUp"));
  early->setText(QStringLiteral("\u2191"));
  EXPECT_EQ(ToolButtonsLeftBare(&w), QStringList{}) << "listed: it will show one";
  EXPECT_EQ(ToolButtonsWithoutPicture(&w), QStringList{QStringLiteral("ToolButtonMoveUp")});
  auto* late = new QToolButton(&w);
  late->setObjectName(QStringLiteral("ToolButtonZoomIn"));
  auto* bare = new QToolButton(&w);
  bare->setObjectName(QStringLiteral("ToolButtonNobodyListed"));
  EXPECT_EQ(ToolButtonsLeftBare(&w), QStringList{QStringLiteral("ToolButtonNobodyListed")});
  w.show();
  EXPECT_FALSE(early->icon().isNull());
  EXPECT_FALSE(late->icon().isNull());
  EXPECT_TRUE(bare->icon().isNull());
  EXPECT_EQ(ToolButtonsWithoutPicture(&w), QStringList{QStringLiteral("ToolButtonNobodyListed")});
  EXPECT_EQ(QCoreApplication::instance()
                ->findChildren<QObject*>(QStringLiteral("ToolPicturesOnShow"), Qt::FindDirectChildrenOnly)
                .size(),
            1);
}

namespace {
QImage Face(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); }
}  // namespace

// Another style chosen while a window is open: its buttons' pictures are
// drawn again in the new style's colours (dark strokes on a light ground,
// light ones on a dark ground).
TEST(ToolPictures, AnotherStyleDrawsTheShownPicturesInItsColours) {
  GivePicturesToShownWindows(QCoreApplication::instance());
  const QString before = ActiveStyleName();
  QString dark, light;
  for (const QString& name : RegisteredStyleNames()) {
    ApplyVclStyle(nullptr, name);
    QString& slot = GetStyleIsDark() ? dark : light;
    if (slot.isEmpty()) slot = name;
    if (!dark.isEmpty() && !light.isEmpty()) break;
  }
  ASSERT_FALSE(dark.isEmpty());
  ASSERT_FALSE(light.isEmpty());
  ApplyVclStyle(nullptr, light);
  QWidget w;
  auto* b = new QToolButton(&w);
  b->setObjectName(QStringLiteral("ToolButtonZoomIn"));
  w.show();
  const QImage onLight = Face(b->icon());
  ApplyVclStyle(nullptr, dark);
  QCoreApplication::processEvents();
  const QImage onDark = Face(b->icon());
  EXPECT_NE(onLight, onDark) << "drawn again for the dark style";
  ApplyVclStyle(nullptr, light);
  QCoreApplication::processEvents();
  EXPECT_EQ(Face(b->icon()), onLight) << "and back";
  ApplyVclStyle(nullptr, before);
}

// A toggle that follows its state with the common pictures shows the one of
// its state as it goes down and up (the listed picture of its name never put
// over it), also when released by a call, and in the colours of a style
// chosen while its window is open.
TEST(ToolPictures, AToggleShowsThePictureOfItsStateInEveryStyle) {
  GivePicturesToShownWindows(QCoreApplication::instance());
  const QString before = ActiveStyleName();
  QString dark, light;
  for (const QString& name : RegisteredStyleNames()) {
    ApplyVclStyle(nullptr, name);
    QString& slot = GetStyleIsDark() ? dark : light;
    if (slot.isEmpty()) slot = name;
  }
  ASSERT_FALSE(dark.isEmpty());
  ASSERT_FALSE(light.isEmpty());
  ApplyVclStyle(nullptr, light);
  QWidget w;
  auto* b = new QToolButton(&w);
  b->setObjectName(QStringLiteral("ToolButtonZoomIn"));  // listed: another picture
  b->setText(QStringLiteral("Dreapta"));
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setCheckable(true);
  FollowStateWithCommonPictures(b, 12, 13);
  w.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(Face(b->icon()), Face(CommonPicture(13)));
  EXPECT_NE(Face(b->icon()), Face(ToolPicture(ToolPictureName(b->objectName())))) << "not the listed one";
  EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
  b->click();
  EXPECT_EQ(Face(b->icon()), Face(CommonPicture(12)));
  const QImage downOnLight = Face(b->icon());
  ApplyVclStyle(nullptr, dark);
  QCoreApplication::processEvents();
  EXPECT_EQ(Face(b->icon()), Face(CommonPicture(12))) << "drawn again for the dark style";
  EXPECT_NE(Face(b->icon()), downOnLight);
  b->setChecked(false);
  EXPECT_EQ(Face(b->icon()), Face(CommonPicture(13)));
  ApplyVclStyle(nullptr, before);
}

// A menu gives its listed items their pictures before it shows, without a
// call of its own: named after they were added, in a sub-menu, or added
// after the first showing. An item with a picture of its own keeps it; a
// check item keeps its check mark alone.
TEST(ToolPictures, AShownMenuGivesItsListedItemsTheirPictures) {
  GivePicturesToShownWindows(QCoreApplication::instance());
  QMenu menu;
  QAction* cut = menu.addAction(QStringLiteral("Decupaţi"));
  cut->setObjectName(QStringLiteral("Cut1"));
  QPixmap own(16, 16);
  own.fill(Qt::red);
  QAction* copy = menu.addAction(QIcon(own), QStringLiteral("Copiaţi"));
  copy->setObjectName(QStringLiteral("Copy1"));
  QAction* other = menu.addAction(QStringLiteral("Altceva"));
  other->setObjectName(QStringLiteral("NobodyListed"));
  QAction* check = menu.addAction(QStringLiteral("Ştergeţi"));
  check->setObjectName(QStringLiteral("Delete1"));
  check->setCheckable(true);
  menu.addSeparator();
  QMenu* fit = menu.addMenu(QStringLiteral("Potrivire"));
  fit->menuAction()->setObjectName(QStringLiteral("AutoFit1"));
  QMenu* byMenu = menu.addMenu(QStringLiteral("Registru"));
  byMenu->setObjectName(QStringLiteral("MenuRegLucr"));  // an unnamed item: the sub-menu's name
  fit->addAction(QStringLiteral("După conţinut"))->setObjectName(QStringLiteral("AutoFitToContents1"));
  EXPECT_TRUE(cut->icon().isNull());
  menu.popup(QPoint(10, 10));
  EXPECT_EQ(Face(cut->icon()), Face(ToolPicture(QStringLiteral("edit-cut"))));
  EXPECT_EQ(Face(copy->icon()), own.toImage()) << "its own picture kept";
  EXPECT_TRUE(other->icon().isNull());
  EXPECT_TRUE(check->icon().isNull()) << "a check item shows its check mark alone";
  EXPECT_FALSE(fit->menuAction()->icon().isNull());
  EXPECT_FALSE(byMenu->menuAction()->icon().isNull());
  EXPECT_EQ(MenuItemsWithoutPicture(&menu), QStringList{QStringLiteral("NobodyListed")})
      << "the sub-menu's item too";
  menu.hide();
  QAction* late = menu.addAction(QStringLiteral("Lipiţi"));
  late->setObjectName(QStringLiteral("Paste1"));
  menu.popup(QPoint(10, 10));
  EXPECT_EQ(Face(late->icon()), Face(ToolPicture(QStringLiteral("edit-paste"))));
  menu.hide();
}

// A listed tree's nodes carry their kind's picture: the nodes there when it
// shows, the ones added later (a branch at once too), a node whose kind
// changes; a kind not listed shows none, and an unlisted tree is left alone.
TEST(ToolPictures, ATreesNodesCarryTheirKindsPicture) {
  GivePicturesToShownWindows(QCoreApplication::instance());
  const QString tree = QStringLiteral("TreeViewOpt");
  ASSERT_TRUE(TreeHasNodePictures(tree));
  EXPECT_FALSE(TreeHasNodePictures(QStringLiteral("TreeNobodyListed")));
  QTreeWidget t;
  t.setObjectName(tree);
  auto* first = new QTreeWidgetItem(&t, {QStringLiteral("General")});
  first->setData(0, ImageIndexRole, 0);
  auto* unknown = new QTreeWidgetItem(first, {QStringLiteral("?")});
  unknown->setData(0, ImageIndexRole, 9999);
  auto* plain = new QTreeWidgetItem(&t, {QStringLiteral("fără fel")});
  t.show();
  const auto picture = [&](int kind) { return Face(ToolPicture(TreeNodePictureName(tree, kind))); };
  EXPECT_EQ(Face(first->icon(0)), picture(0));
  EXPECT_TRUE(unknown->icon(0).isNull());
  EXPECT_TRUE(plain->icon(0).isNull());
  auto* later = new QTreeWidgetItem(first, {QStringLiteral("Autorizat")});
  later->setData(0, ImageIndexRole, 1);
  EXPECT_EQ(Face(later->icon(0)), picture(1));
  auto* branch = new QTreeWidgetItem({QStringLiteral("Cadastre multiple")});
  branch->setData(0, ImageIndexRole, 13);
  auto* leaf = new QTreeWidgetItem(branch, {QStringLiteral("Filtru mesaje")});
  leaf->setData(0, ImageIndexRole, 14);
  t.addTopLevelItem(branch);
  EXPECT_EQ(Face(branch->icon(0)), picture(13));
  EXPECT_EQ(Face(leaf->icon(0)), picture(14));
  first->setData(0, ImageIndexRole, 16);
  EXPECT_EQ(Face(first->icon(0)), picture(16)) << "its new kind's picture";
  EXPECT_NE(picture(16), picture(0));
  EXPECT_EQ(GiveTreeNodesPictures(&t), 4);

  QTreeWidget other;
  other.setObjectName(QStringLiteral("TreeNobodyListed"));
  auto* node = new QTreeWidgetItem(&other, {QStringLiteral("x")});
  node->setData(0, ImageIndexRole, 0);
  other.show();
  EXPECT_TRUE(node->icon(0).isNull());
}

// A handle column's edit sign shows the edit picture in its place, in the
// header and on a row; an empty handle cell stays empty.
TEST(ToolPictures, AHandleColumnsEditSignShowsTheEditPicture) {
  plovit::TXStringGrid g;
  g.SetColCount(3);
  g.SetRowCount(4);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  g.Columns(0)->SetWidth(28);
  g.Columns(1)->SetWidth(28);
  g.Columns(2)->SetWidth(28);
  g.SetCells(0, 0, plovit::kEditSign);
  g.SetCells(0, 1, plovit::kEditSign);
  g.SetRow(3);
  g.resize(240, 160);
  g.show();
  const QImage shot = g.viewport()->grab().toImage();
  const QIcon edit = ToolPicture(QStringLiteral("document-edit"));
  ASSERT_FALSE(edit.isNull());
  // What a cell shows: the same cell without the sign, the picture centred on it.
  const auto withPicture = [&](const QRect& bare) {
    QImage out = shot.copy(bare);
    QPainter p(&out);
    const int side = std::min({16, bare.width() - 2, bare.height() - 2});
    edit.paint(&p, QRect((bare.width() - side) / 2, (bare.height() - side) / 2, side, side));
    return out;
  };
  EXPECT_EQ(shot.copy(g.CellRect(0, 1)), withPicture(g.CellRect(0, 2))) << "on a row";
  EXPECT_EQ(shot.copy(g.CellRect(0, 0)), withPicture(g.CellRect(2, 0))) << "in the header";
  EXPECT_NE(shot.copy(g.CellRect(0, 2)), withPicture(g.CellRect(0, 2)));
}
