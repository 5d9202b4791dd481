// A tool window docked into its owner's panel and floating again: the panel
// taken by one window of the kind, the controls of each state, the floating
// window's place and size, and the hiding the re-parenting brings.
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

#include "PanelDock.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

struct THideWatch : QObject {
  const TPanelDock* Site = nullptr;
  std::vector<bool> MovingAtHide;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Hide) MovingAtHide.push_back(Site->Moving());
    return QObject::eventFilter(o, e);
  }
};

struct TDockFixture {
  QMainWindow host;
  QWidget* panel = new QWidget;
  QWidget window{nullptr, Qt::Tool};
  QWidget* dockedOnly = new QWidget(&window);
  QWidget* floatingOnly = new QWidget(&window);
  bool canDock = true;
  std::vector<QWidget*> docked;
  int floated = 0;
  TPanelDock site;
  explicit TDockFixture(bool floatsAlone)
      : site(&window, {.KindName = QStringLiteral("FormKind"),
                       .FloatsAlone = floatsAlone,
                       .CanDock = [this] { return canDock; },
                       .DockedOnly = {dockedOnly},
                       .FloatingOnly = {floatingOnly},
                       .Docked = [this](QWidget* p) { docked.push_back(p); },
                       .Floated = [this] { ++floated; }}) {
    window.setObjectName(QStringLiteral("FormKindA"));
    host.setCentralWidget(panel);
    host.resize(500, 300);
    host.show();
    window.show();
  }
};

TEST(PanelDock, DocksIntoAFreePanelOnlyAndOnce) {
  TDockFixture f(true);
  f.canDock = false;
  EXPECT_FALSE(f.site.Dock(f.panel)) << "docking switched off";
  EXPECT_FALSE(f.site.Dock(nullptr));
  f.canDock = true;
  QWidget other(f.panel);
  other.setObjectName(QStringLiteral("FormKindB"));
  EXPECT_FALSE(f.site.Dock(f.panel)) << "the panel holds another window of the kind";
  other.setParent(nullptr);
  ASSERT_TRUE(f.site.Dock(f.panel));
  EXPECT_EQ(f.window.parentWidget(), f.panel);
  EXPECT_FALSE(f.window.isWindow());
  ASSERT_NE(f.panel->layout(), nullptr) << "a panel without a layout gets one";
  EXPECT_GE(f.panel->layout()->indexOf(&f.window), 0);
  EXPECT_TRUE(f.window.isVisible());
  EXPECT_TRUE(f.dockedOnly->isVisibleTo(&f.window));
  EXPECT_FALSE(f.floatingOnly->isVisibleTo(&f.window));
  EXPECT_TRUE(f.site.Dock(f.panel)) << "the panel it is in already";
  EXPECT_EQ(f.docked, std::vector<QWidget*>{f.panel}) << "docked once, told once";
}

TEST(PanelDock, FloatsWhereItWasWithItsPanelsSize) {
  for (const bool alone : {true, false}) {
    SCOPED_TRACE(alone ? "a window of its own" : "over the owner");
    TDockFixture f(alone);
    EXPECT_FALSE(f.site.Float()) << "not docked";
    THideWatch watch;
    watch.Site = &f.site;
    f.window.installEventFilter(&watch);
    ASSERT_TRUE(f.site.Dock(f.panel));
    const QPoint at = f.window.mapToGlobal(QPoint(0, 0));
    const QSize size = f.panel->size();
    ASSERT_TRUE(f.site.Float());
    EXPECT_FALSE(f.site.IsDocked());
    EXPECT_TRUE(f.window.isWindow());
    EXPECT_EQ(f.window.windowType(), Qt::Tool);
    EXPECT_EQ(f.window.parentWidget(), alone ? nullptr : &f.host);
    EXPECT_EQ(f.panel->layout()->indexOf(&f.window), -1);
    EXPECT_EQ(f.window.size(), size);
    EXPECT_EQ(f.window.pos(), at);
    EXPECT_TRUE(f.window.isVisible());
    EXPECT_FALSE(f.dockedOnly->isVisibleTo(&f.window));
    EXPECT_TRUE(f.floatingOnly->isVisibleTo(&f.window));
    EXPECT_EQ(f.floated, 1);
    ASSERT_FALSE(watch.MovingAtHide.empty());
    for (bool moving : watch.MovingAtHide) EXPECT_TRUE(moving) << "each hiding came from the re-parenting";
    EXPECT_FALSE(f.site.Moving());
  }
}

TEST(PanelDock, PanelUnderThePointer) {
  TDockFixture f(true);
  const QRect r(f.panel->mapToGlobal(QPoint(0, 0)), f.panel->size());
  EXPECT_EQ(TPanelDock::PanelUnder(f.panel, r.center()), f.panel);
  EXPECT_EQ(TPanelDock::PanelUnder(f.panel, r.bottomRight() + QPoint(1, 1)), nullptr);
  EXPECT_EQ(TPanelDock::PanelUnder(nullptr, r.center()), nullptr);
  f.host.hide();
  EXPECT_EQ(TPanelDock::PanelUnder(f.panel, r.center()), nullptr) << "a panel out of view";
}

}  // namespace
}  // namespace plovit::cadastre::gui
