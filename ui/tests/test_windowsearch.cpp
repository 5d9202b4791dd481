// Searches for other windows of the program on the window message bus,
// instance numbers, asking the windows of a class, the CAD window's centre.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FormPlace.h"
#include "WindowBus.h"

using namespace plovit::ui;

namespace {

struct Bus : ::testing::Test {
  QTemporaryDir dir;
  void SetUp() override { qputenv("PLOVIT_BUS_DIR", dir.path().toUtf8()); }
  void TearDown() override {
    qunsetenv("PLOVIT_BUS_DIR");
    SetCadCentre(false, {});
  }
  std::unique_ptr<plovit::BusWindow> Win(const QString& cls, const QString& title, qint64 number = 0) {
    auto w = plovit::BusWindow::Register(cls, title);
    EXPECT_NE(w, nullptr);
    if (number) w->SetUserData(number);
    return w;
  }
};

TEST_F(Bus, InstanceNumbersAndClassSearches) {
  auto a = Win("TFormCoord", "Coordinates 1", 1);
  auto b = Win("TFormCoord", "Coordinates 2", 2);
  auto d = Win("TFormCoord", "Coordinates 4", 4);
  auto other = Win("TFormOther", "Other");
  qint64 n = 0;
  WindowHandle first = 0;
  FindFreeInstanceNumber(0, "TFormCoord", n, first);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(first, a->Handle());
  EXPECT_EQ(FindLastWindowOfClass("TFormCoord"), d->Handle());
  EXPECT_EQ(FindWindowByInstanceNumber(0, "TFormCoord", 2), b->Handle());
  EXPECT_EQ(FindWindowByInstanceNumber(b->Handle(), "TFormCoord", 2), 0u);

  auto mine = Win("TFormCoord", "Coordinates new");
  MarkWindowInstanceNumber(true, mine.get(), "TFormCoord");
  EXPECT_EQ(plovit::BusWindowInfo(mine->Handle())->userData, 3);

  std::vector<WindowHandle> list;
  FindWindowsOfClass(a->Handle(), "TFormCoord", d->Handle(), list);
  EXPECT_EQ(list.size(), 2u);  // b and mine

  // Of two matches the later one in enumeration order; hidden ones never match.
  std::vector<WindowHandle> order;
  for (const auto& w : plovit::EnumBusWindows())
    if (w.className == "TFormCoord" && w.title.contains("COORDINATES 1", Qt::CaseInsensitive)) order.push_back(w.handle);
  EXPECT_EQ(FindWindowByClassAndTitle("TFormCoord", "coordinates 1"), order.back());
  auto twin = Win("TFormCoord", "Coordinates 1 copy");
  std::vector<WindowHandle> order2;
  for (const auto& w : plovit::EnumBusWindows())
    if (w.className == "TFormCoord" && w.title.toUpper().contains("COORDINATES 1")) order2.push_back(w.handle);
  ASSERT_EQ(order2.size(), 2u);
  EXPECT_EQ(FindWindowByClassAndTitle("TFormCoord", "coordinates 1"), order2.back());
  plovit::BusWindow* last = order2.back() == a->Handle() ? a.get() : twin.get();
  last->SetVisible(false);
  EXPECT_EQ(FindWindowByClassAndTitle("TFormCoord", "coordinates 1"), order2.front());

  EXPECT_EQ(FindWindowByTitleWords(0, ""), 0u);
  EXPECT_EQ(FindWindowByTitleWords(0, "other"), other->Handle());
  EXPECT_EQ(GetWindowTitle(other->Handle()), "Other");
  EXPECT_EQ(GetWindowProcessId(other->Handle()), QCoreApplication::applicationPid());
  EXPECT_EQ(GetProcessExeName(QCoreApplication::applicationPid()), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
  const QString exe = GetProcessExeName(QCoreApplication::applicationPid());
  EXPECT_EQ(FindWindowByTitleAndExe(0, {"oth"}, {exe.toLower()}), other->Handle());
  EXPECT_EQ(FindWindowByTitleAndExe(0, {"oth"}, {}), 0u);  // unequal lists
  EXPECT_EQ(FindWindowByTitleAndExe(0, {"oth"}, {"cad.exe"}), 0u);
}

TEST_F(Bus, AskWindowsOfClassAsksEveryWindow) {
  bool answered = true;
  AskWindowsOfClass(0, "TFormAsk", "x", 77, 1, false, answered);
  EXPECT_FALSE(answered);  // nobody there

  auto a = Win("TFormAsk", "A");
  auto b = Win("TFormAsk", "B");
  int asked = 0;
  QString seen;
  a->SetHandler([&](const plovit::CopyDataMessage& m) { ++asked; seen = m.text; return qint64(0); });
  b->SetHandler([&](const plovit::CopyDataMessage&) { ++asked; return qint64(1); });
  AskWindowsOfClass(0, "TFormAsk", "open 12.cpxml", 77, 1, false, answered);
  EXPECT_TRUE(answered);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(seen, "open 12.cpxml");

  int sent = 0;
  a->SetHandler([&](const plovit::CopyDataMessage&) { ++sent; return qint64(0); });
  b->SetHandler([&](const plovit::CopyDataMessage&) { ++sent; return qint64(0); });
  SetMainFormWindow(b->Handle());  // the main form never gets its own kind's messages
  SendTextToWindowsOfClass(0, "TFormAsk", 5, "refresh", 1000);
  SetMainFormWindow(0);
  EXPECT_EQ(sent, 1);
}

TEST_F(Bus, CadCentreFromTheCadWindow) {
  auto cad = Win("CadMainWindow", "Drawing1");
  cad->SetPlacement(QRect(100, 50, 1200, 800), plovit::WindowShowState::Normal);
  EXPECT_TRUE(StoreCadWindowCentre(cad->Handle()));
  EXPECT_TRUE(CadCentreKnown);
  EXPECT_EQ(CadCentre, QPoint(700, 450));
  cad->SetVisible(false);
  EXPECT_FALSE(StoreCadWindowCentre(cad->Handle()));
  EXPECT_FALSE(CadCentreKnown);
  EXPECT_FALSE(StoreCadWindowCentre(0));

  TRect r;
  TWindowState st;
  auto f = Win("TFormLast", "x", 3);
  f->SetPlacement(QRect(10, 20, 300, 200), plovit::WindowShowState::Maximized);
  EXPECT_TRUE(GetLastWindowPlacement("TFormLast", r, st));
  EXPECT_EQ(r, (TRect{10, 20, 310, 220}));
  EXPECT_EQ(st, TWindowState::wsMaximized);
  EXPECT_FALSE(GetLastWindowPlacement("TFormNone", r, st));
}

// A minimized window is restored, a normal one left alone; a new normal
// rectangle comes with the normal show state; a window that is gone is
// neither.
TEST_F(Bus, RestoreIfMinimizedAndSetWindowNormalRect) {
  auto w = Win("TCad", "Drawing1");
  std::vector<plovit::WindowShowState> shown;
  w->SetShowHandler([&](plovit::WindowShowState s) { shown.push_back(s); });
  EXPECT_FALSE(RestoreIfMinimized(w->Handle())) << "not minimized";
  EXPECT_TRUE(shown.empty());
  w->SetPlacement(QRect(10, 20, 300, 200), plovit::WindowShowState::Minimized);
  EXPECT_TRUE(RestoreIfMinimized(w->Handle()));
  EXPECT_EQ(shown, std::vector<plovit::WindowShowState>{plovit::WindowShowState::Normal});
  EXPECT_EQ(plovit::BusWindowInfo(w->Handle())->state, plovit::WindowShowState::Normal);
  EXPECT_EQ(plovit::BusWindowInfo(w->Handle())->normalRect, QRect(10, 20, 300, 200));

  w->SetPlacement(QRect(10, 20, 300, 200), plovit::WindowShowState::Maximized);
  EXPECT_TRUE(SetWindowNormalRect(w->Handle(), TRect{100, 50, 900, 650}));
  EXPECT_EQ(plovit::BusWindowInfo(w->Handle())->normalRect, QRect(100, 50, 800, 600));
  EXPECT_EQ(plovit::BusWindowInfo(w->Handle())->state, plovit::WindowShowState::Normal);
  TRect back;
  ASSERT_TRUE(GetWindowNormalRect(w->Handle(), back));
  EXPECT_EQ(back, (TRect{100, 50, 900, 650}));

  const WindowHandle gone = w->Handle();
  w.reset();
  EXPECT_FALSE(RestoreIfMinimized(gone));
  EXPECT_FALSE(SetWindowNormalRect(gone, TRect{0, 0, 10, 10}));
  EXPECT_FALSE(SetWindowNormalRect(0, TRect{0, 0, 10, 10}));
}

// The text sits with its top-left corner at the point and paints nothing
// outside its own extent.
TEST(DrawTextAt, TheTextStaysInsideItsExtentFromThePoint) {
  QImage img(200, 60, QImage::Format_ARGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  QFont f = p.font();
  f.setPixelSize(20);
  p.setFont(f);
  p.setPen(Qt::black);
  const QString text = QStringLiteral("WgMy");
  DrawTextAt(p, 30, 15, text);
  const QFontMetrics m(f);
  const QRect extent(30, 15, m.horizontalAdvance(text), m.height());
  p.end();
  int inside = 0, outside = 0;
  QRect inked;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) {
        (extent.contains(x, y) ? inside : outside) += 1;
        inked |= QRect(x, y, 1, 1);
      }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
  EXPECT_LT(inked.left() - extent.left(), 6) << "starts at the point";
  EXPECT_LT(inked.top() - extent.top(), m.ascent()) << "below the point, not above it";
}

}  // namespace
