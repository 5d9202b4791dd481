// Placement of forms on fake monitors at 96 and 144 DPI with work areas.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <QWindow>

#include <functional>
#include <optional>

#include "FormPlace.h"
#include "UiTestUtil.h"

using namespace plovit::ui;

namespace plovit::ui {
void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}
}  // namespace plovit::ui

namespace {

struct Screens : ::testing::Test {
  plovit::ScopedScreenProvider screens{uitest::TwoMonitors()};
  void TearDown() override {
    SetCadCentre(false, {});
    SetMainForm(nullptr);
  }
};

// A dialog designed at 96 DPI, 400 x 300.
std::unique_ptr<QDialog> Dialog(QWidget* owner = nullptr) {
  auto d = std::make_unique<QDialog>(owner);
  d->resize(400, 300);
  return d;
}

TEST(FormPlaceMath, MulDivRoundsHalvesAwayFromZero) {
  struct C { int a, b, c, want; };
  for (auto [a, b, c, want] : {C{40, 144, 96, 60}, C{1, 144, 96, 2}, C{3, 1, 2, 2}, C{-3, 1, 2, -2},
                               C{5, 1, 4, 1}, C{7, 1, 4, 2}, C{10, 3, 0, -1}, C{-7, -1, 4, 2}})
    EXPECT_EQ(MulDiv(a, b, c), want) << a << "*" << b << "/" << c;
}

TEST(FormPlaceMath, FitRectToWorkArea) {
  const TRect wa{0, 0, 1920, 1040};
  struct C { TRect in, want; const char* what; };
  const C cases[] = {
      {{100, 100, 500, 400}, {100, 100, 500, 400}, "inside stays"},
      {{1700, 100, 2100, 400}, {1520, 100, 1920, 400}, "off the right edge moves left just enough"},
      {{-50, -20, 350, 280}, {0, 0, 400, 300}, "off the left and top"},
      {{-100, 10, 2100, 300}, {0, 10, 1920, 300}, "wider than the work area takes its edges"},
      {{10, 900, 210, 1100}, {10, 840, 210, 1040}, "under the task bar moves up"},
  };
  for (const auto& c : cases) EXPECT_EQ(FitFormRectToWorkArea(nullptr, c.in, wa), c.want) << c.what;
}

TEST_F(Screens, MonitorsAndScreenValues) {
  EXPECT_EQ(MonitorOfPoint({2000, 10}).PixelsPerInch, 144);
  EXPECT_EQ(MonitorOfPoint({-500, -500}).PixelsPerInch, 96);  // nearest
  EXPECT_EQ(MonitorOfRect({1800, 0, 2300, 100}).PixelsPerInch, 144);  // most of it
  EXPECT_EQ(FormCascadeStep(), 40);
  EXPECT_EQ(WindowCascadeStep(), 28);
  EXPECT_EQ(CenterRectInWorkArea(nullptr, {0, 0, 3000, 200}), (TRect{0, 420, 1920, 620}));
}

TEST_F(Screens, SavedRectOn144DpiMonitorScalesTheForm) {
  auto d = Dialog();
  d->setFont(QFont("DejaVu Sans", 9));
  int px96 = QFontInfo(d->font()).pixelSize();
  TRect r{2000, 100, 2600, 550};  // saved at 144 DPI: 600 x 450
  PlaceFormAtRect(d.get(), TWindowState::wsNormal, r);
  EXPECT_EQ(FormDpi(d.get()), 144);
  EXPECT_EQ(FormBounds(d.get()), (TRect{2000, 100, 2600, 550}));
  EXPECT_GT(QFontInfo(d->font()).pixelSize(), px96);
}

TEST_F(Screens, OwnerCentredFormOnOtherMonitorIsRescaledFirst) {
  QWidget owner;
  owner.setGeometry(2400, 200, 1200, 900);
  auto d = Dialog(&owner);
  SetFormPosition(d.get(), TPosition::poOwnerFormCenter);
  TRect r{100, 100, 500, 400};  // 400 x 300 on the 96-DPI monitor
  PlaceFormAtRect(d.get(), TWindowState::wsNormal, r);
  TRect b = FormBounds(d.get());
  EXPECT_EQ(b.Width(), 600);
  EXPECT_EQ(b.Height(), 450);
  EXPECT_EQ(b.CenterPoint(), QPoint(3000, 650));
  EXPECT_EQ(FormPosition(d.get()), TPosition::poDesigned);
}

TEST_F(Screens, OverCadWithAndWithoutKnownCentre) {
  // Without a CAD centre: CenterFormOverCad leaves the form, PlaceFormOverCad
  // centres the rectangle on the owner form.
  QDialog owner;
  owner.setGeometry(200, 100, 800, 600);
  auto d = Dialog(&owner);
  d->move(10, 20);
  CenterFormOverCad(d.get());
  EXPECT_EQ(d->pos(), QPoint(10, 20));
  PlaceFormOverCad(d.get(), {0, 0, 400, 300});
  EXPECT_EQ(FormBounds(d.get()).CenterPoint(), QPoint(600, 400));
  EXPECT_EQ(GetDefaultFormDpi(), 96);

  // With the CAD centre on the 144-DPI monitor a rectangle taken at 96 DPI
  // grows by 144/96 and lands on the centre.
  SetCadCentre(true, {3360, 800});
  auto e = Dialog();
  PlaceFormOverCad(e.get(), {100, 100, 500, 400});
  TRect b = FormBounds(e.get());
  EXPECT_EQ(b, (TRect{3360 - 300, 800 - 225, 3360 + 300, 800 + 225}));
  EXPECT_EQ(FormDpi(e.get()), 144);
  EXPECT_EQ(GetDefaultFormDpi(), 144);

  // CenterFormOnPoint near the work area's edge keeps the form inside it.
  auto f = Dialog();
  CenterFormOnPoint(f.get(), {4790, 1550});
  EXPECT_EQ(FormBounds(f.get()), (TRect{4800 - 600, 1560 - 450, 4800, 1560}));
}

TEST_F(Screens, BesideControlDockAndDpiHelpers) {
  auto d = Dialog();
  d->move(1500, 900);
  PlaceFormBesideControl(d.get(), nullptr, {0, 0});  // = FitFormToWorkArea
  EXPECT_EQ(FormBounds(d.get()), (TRect{1500, 740, 1900, 1040}));

  QWidget host;
  host.setGeometry(300, 500, 600, 400);
  auto* ctrl = new QWidget(&host);
  ctrl->setGeometry(50, 60, 200, 30);
  PlaceFormBesideControl(d.get(), ctrl, {0, 0});
  // Right and bottom edges 2 pixels beyond the control's.
  EXPECT_EQ(FormBounds(d.get()), (TRect{350 + 200 - 400 - 2, 560 + 30 - 300 - 2, 350 + 200 - 2, 560 + 30 - 2}));
  EXPECT_EQ(GetFormOffsetFromControl(d.get(), ctrl), QPoint(0, 0));

  DockFormRight(d.get());
  EXPECT_EQ(FormBounds(d.get()), (TRect{1520, 0, 1920, 1040}));

  TRect saved{5, 5, 100, 100};
  EXPECT_EQ(ScaleRectFromControlDpi(d.get(), saved, {0, 0, 400, 300}), (TRect{0, 0, 400, 300}));
  SetFormDpi(d.get(), 144);
  EXPECT_EQ(ScaleRectFromControlDpi(d.get(), {}, {10, 10, 410, 310}), (TRect{10, 10, 610, 460}));
  EXPECT_EQ(ScaleToFormDpi(d.get(), 8), 12);
  EXPECT_EQ(MulDivScale(100, 96, 144), 150);
  EXPECT_EQ(ScalePointToMonitorDpi(nullptr, {2020, 100}), QPoint(1920 + 150, 150));
}

// The stay-on-top style follows the main form's: before the window exists
// and while it is shown (it stays shown, the window system told the same),
// never on top without a main form or as its own main form.
TEST_F(Screens, FollowMainFormOnTopTakesTheMainFormsStyle) {
  QWidget main;
  main.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  auto d = Dialog();
  struct C { QWidget* mainForm; bool mainOnTop, shown, want; };
  for (auto [mainForm, mainOnTop, shown, want] :
       {C{&main, true, false, true}, C{nullptr, true, false, false}, C{&main, true, false, true},
        C{d.get(), true, false, false}, C{&main, true, true, true}, C{&main, false, true, false},
        C{&main, true, true, true}, C{nullptr, true, true, false}, C{&main, true, true, true},
        C{d.get(), true, true, false}}) {
    main.setWindowFlag(Qt::WindowStaysOnTopHint, mainOnTop);
    SetMainForm(mainForm);
    // As its own main form the dialog starts on top, to be taken off.
    if (mainForm == d.get()) d->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (shown) d->show();
    FollowMainFormOnTop(d.get());
    const QString at = QStringLiteral("%1 %2 %3").arg(mainForm == &main ? "main" : mainForm ? "self" : "none")
                           .arg(mainOnTop).arg(shown);
    EXPECT_EQ(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint), want) << at.toStdString();
    EXPECT_EQ(d->isVisible(), shown) << at.toStdString();
    if (shown) {
      ASSERT_NE(d->windowHandle(), nullptr);
      EXPECT_EQ(d->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), want) << at.toStdString();
    }
  }
  FollowMainFormOnTop(nullptr);
}

// A watch for a window's frame waits as long as it was told and no longer: a
// window without a frame never runs the routine, a short patience ends long
// before a fit's, and an empty routine cancels a watch.
TEST_F(Screens, AFrameWatchEndsAfterItsPatienceWithoutRunningItsRoutine) {
  auto d = Dialog();
  d->setWindowFlag(Qt::FramelessWindowHint, true);
  d->show();
  ASSERT_FALSE(FormIsFramed(d.get()));
  const auto watching = [&](const char* key) {
    return d->findChild<QObject*>(QStringLiteral("plovitWhenFramed-") + QLatin1String(key),
                                  Qt::FindDirectChildrenOnly) != nullptr;
  };
  bool ran = false;
  CallWhenFramed(d.get(), QStringLiteral("brief"), [&] { ran = true; }, std::chrono::milliseconds(100));
  FitFormToWorkArea(d.get());
  EXPECT_TRUE(watching("brief"));
  EXPECT_TRUE(watching("fitToWorkArea"));
  // The program's events until the short watch is gone (10 s at most).
  QElapsedTimer t;
  t.start();
  while (watching("brief") && t.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QThread::msleep(5);
  }
  EXPECT_FALSE(watching("brief"));
  EXPECT_FALSE(ran);
  EXPECT_TRUE(watching("fitToWorkArea"));
  CallWhenFramed(d.get(), QStringLiteral("fitToWorkArea"), nullptr, kFitFramePatience);
  EXPECT_FALSE(watching("fitToWorkArea"));
}

// A stored frame rectangle set before the window is framed comes back as the
// frame once the frame is known: however late, fitted onto the work area, and
// not at all when the window was resized in between. The rule itself, then
// a dialog on the offscreen platform (which frames a window when it is shown)
// with a fit waiting for the same frame.
TEST_F(Screens, AStoredFrameComesBackOnceFramedUnlessResizedSince) {
  const QMargins frame(1, 23, 1, 1);
  const TRect wa{0, 0, 1366, 720};
  struct C { TRect rect; QRect set, now; std::optional<QRect> want; const char* what; };
  const C cases[] = {
      {{100, 50, 528, 818}, QRect(100, 50, 428, 768), QRect(100, 50, 428, 768), QRect(101, 23, 426, 696),
       "taller than the work area: fitted, the frame on it"},
      {{100, 50, 528, 550}, QRect(100, 50, 428, 500), QRect(101, 73, 428, 500), QRect(101, 73, 426, 476),
       "moved by the window manager's frame: still put back"},
      {{1200, 600, 1500, 700}, QRect(1200, 600, 300, 100), QRect(1200, 600, 300, 100), QRect(1067, 623, 298, 76),
       "off the bottom right: moved onto the work area"},
      {{100, 50, 528, 550}, QRect(100, 50, 428, 500), QRect(100, 50, 428, 720), std::nullopt,
       "resized since (a fit, a layout): left as it is"},
  };
  for (const auto& c : cases) EXPECT_EQ(FramedBoundsClient(nullptr, c.set, c.now, frame, c.rect, wa), c.want) << c.what;

  const auto settle = [](QWidget* w) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000 &&
           (!w->findChildren<QObject*>(QRegularExpression("^plovitWhenFramed-"), Qt::FindDirectChildrenOnly).isEmpty() ||
            !FormIsFramed(w))) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QThread::msleep(5);
    }
    QCoreApplication::processEvents();
  };
  {
    auto d = Dialog();
    SetFormBoundsRect(d.get(), {300, 200, 900, 650});
    FitFormToWorkAreaWhenFramed(d.get());
    d->show();
    settle(d.get());
    ASSERT_TRUE(FormIsFramed(d.get()));
    EXPECT_EQ(FormBounds(d.get()), (TRect{300, 200, 900, 650})) << "the stored frame, before the fit";
  }
  {
    auto d = Dialog();
    SetFormBoundsRect(d.get(), {300, 900, 900, 1350});
    d->show();
    settle(d.get());
    EXPECT_EQ(FormBounds(d.get()), (TRect{300, 590, 900, 1040})) << "fitted onto the work area";
  }
  {
    auto d = Dialog();
    SetFormBoundsRect(d.get(), {300, 200, 900, 650});
    d->resize(500, 400);
    d->show();
    settle(d.get());
    EXPECT_EQ(d->size(), QSize(500, 400)) << "resized before the frame came";
  }
}

// A window's first work waits until the window lies where it stays: never at
// once, only once it is shown, after the stored rectangle and the fit waiting
// for its frame (the offscreen platform frames a window when it is shown); a
// window that gets no frame runs it once shown; a call replaces the one
// before under its key, an empty one cancels it; a window never shown gets
// it only once shown, at the latest after its patience.
TEST_F(Screens, TheFirstWorkRunsOnceTheWindowIsPlaced) {
  const auto pumpUntil = [](const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(5);
    }
    return done();
  };
  {
    auto d = Dialog();
    SetFormBoundsRect(d.get(), {300, 900, 900, 1350});
    FitFormToWorkAreaWhenFramed(d.get());
    std::optional<TRect> seen;
    bool framed = false, pendingWhileRunning = false;
    CallWhenPlaced(d.get(), QStringLiteral("start"), [&] {
      seen = FormBounds(d.get());
      framed = FormIsFramed(d.get());
      pendingWhileRunning = PlacedWorkPending(d.get(), QStringLiteral("start"));
    });
    d->show();
    EXPECT_FALSE(seen) << "run at once";
    EXPECT_TRUE(PlacedWorkPending(d.get(), QStringLiteral("start"))) << "not pending before it ran";
    ASSERT_TRUE(pumpUntil([&] { return seen.has_value(); })) << "not run within 10 s of showing";
    EXPECT_TRUE(pendingWhileRunning) << "done before the work had returned";
    EXPECT_FALSE(PlacedWorkPending(d.get(), QStringLiteral("start"))) << "still pending once run";
    EXPECT_TRUE(framed);
    EXPECT_EQ(*seen, (TRect{300, 590, 900, 1040})) << "run before the stored frame and its fit";
  }
  {
    auto d = Dialog();
    d->setWindowFlag(Qt::FramelessWindowHint, true);
    int first = 0, second = 0, cancelled = 0;
    CallWhenPlaced(d.get(), QStringLiteral("start"), [&] { ++first; });
    CallWhenPlaced(d.get(), QStringLiteral("start"), [&] { ++second; });
    CallWhenPlaced(d.get(), QStringLiteral("other"), [&] { ++cancelled; });
    CallWhenPlaced(d.get(), QStringLiteral("other"), nullptr);
    EXPECT_FALSE(PlacedWorkPending(d.get(), QStringLiteral("other"))) << "a cancelled routine pending";
    d->show();
    ASSERT_TRUE(pumpUntil([&] { return second > 0; })) << "a window without a frame: not run once shown";
    EXPECT_FALSE(PlacedWorkPending(d.get(), QStringLiteral("start"))) << "the replacing routine ran, still pending";
    EXPECT_EQ(first, 0) << "the replaced routine ran";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(cancelled, 0) << "the cancelled routine ran";
  }
  {
    auto d = Dialog();
    bool ran = false;
    CallWhenPlaced(d.get(), QStringLiteral("start"), [&] { ran = true; }, std::chrono::milliseconds(100));
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran) << "run before the window was shown";
    d->showMinimized();
    EXPECT_TRUE(pumpUntil([&] { return ran; })) << "shown minimised: not run after its patience";
  }
}

}  // namespace
