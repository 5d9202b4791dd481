// The probe of the calculation options dialog's real-window tests, run
// under a real X server:
//   calc_rad_opt_probe shots LANGUAGE_FILE PNG
//     the dialog at its default size; each named control reported as
//     "CTL name visible inside fits text", the dialog as "DLG w h", the
//     picture saved to PNG;
//   calc_rad_opt_probe window LANGUAGE_FILE PNG WORK_FOLDER
//     the radiated-points window at its default size over a small job (its
//     grids, station list, boxes and buttons reported as above), then Tab
//     and the grid keys tried: "KEYS ..." says where they went;
//   calc_rad_opt_probe screen LANGUAGE_FILE PNG WORK_FOLDER
//     the radiated-points window as it first opens on the screen it is
//     given: the geometry check's problems (testsupport/LayoutCheck.h), one
//     a line, then "SCREEN w h", "FRAME x y w h" and "DONE"; the whole
//     screen saved to PNG;
//   calc_rad_opt_probe type INI
//     station code, increment and orientation tolerance typed with xdotool,
//     the cm/km entry chosen by the keyboard and 10 typed, OK clicked; the
//     options written to "CalcRad setting" of INI; SAVED when OK closed it.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cstdio>

#include "CalcRadDoc.h"
#include "FormCalcRad.h"
#include "FormCalcRadOpt.h"
#include "XStringGrid.h"
#include "LangFile.h"
#include "LayoutCheck.h"
#include "MyIniFis.h"
#include "WindowProbe.h"

using namespace plovit::survey;
using namespace plovit::test::probe;

namespace {

QString TextOf(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  return {};
}

bool Fits(QWidget* w) {
  if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)) return w->width() >= w->sizeHint().width();
  if (auto* g = qobject_cast<QGroupBox*>(w))
    return QFontMetrics(g->font()).horizontalAdvance(g->title()) + 16 <= g->width();
  return w->width() > 0 && w->height() > 0;
}

void Report(QWidget& form);

int Shots(const QString& lng, const QString& png) {
  plovit::frame::LangFile().LoadLangFromFile(lng);
  gui::TFormCalcRadOpt form;
  form.SetAllValue(0, OptGenCalcRadRec{}, OptCalcRadRec{});
  form.show();
  WaitFramed(&form);
  SyncX();
  Report(form);
  form.grab().save(png);
  std::fflush(stdout);
  return 0;
}

int Window(const QString& lng, const QString& png, const QString& work) {
  plovit::frame::LangFile().LoadLangFromFile(lng);
  TMas m;
  m.AddPnt("S", 1000, 2000, 50, "ST");
  m.AddPnt("B", 1100, 2000, 0, "ST");
  m.AddStn("S");
  m.StnSetHs(0, 1.5);
  m.StnAddViz(0, "B", 0, 100);
  m.StnAddMas(0, "7", 10, 100, 100, 1.5, "gard");
  m.StnAddMas(0, "8", 20, 200, 100, 1.5, "");
  const QString job = work + QStringLiteral("/site.rad");
  if (!m.SaveToFile(job)) return 3;
  gui::TCalcRadSetup s;
  s.Mode = TRadMode::Cad;
  s.Param = work + QStringLiteral("/site.dwg");
  s.CodSt = QStringLiteral("ST");
  gui::TFormCalcRad form(s);
  form.Ask = [](int, const QString&) { return TRadAnswer::No; };
  form.show();
  WaitFramed(&form);
  form.activateWindow();
  WaitReady(&form);
  form.CalculateClick();
  SyncX();
  Report(form);
  form.grab().save(png);
  // Keys: Tab from the station list reaches another control; in the
  // measurement grid the arrow keys move the cell and typing edits it. The
  // clicks go to the screen's pixels (any scale).
  QWidget* stations = form.StationList();
  ClickScaled(stations, QPoint(20, 10));
  WaitUntil([stations] { return stations->hasFocus(); }, 10000);
  KeyUntil(&form, QStringLiteral("Tab"), [stations] { return QApplication::focusWidget() != stations; },
           "the focus out of the station list");
  QWidget* f = QApplication::focusWidget();
  std::printf("KEYS tab %s\n", f && f != form.StationList() ? "moved" : "stayed");
  plovit::TXStringGrid* g = form.GridMas();
  ClickScaled(g->viewport(), g->CellRect(1, 1).center());
  WaitUntil([g] { return g->Row() == 1 && g->Col() == 1 && (g->hasFocus() || g->isAncestorOf(QApplication::focusWidget())); },
            10000);
  KeyUntil(&form, QStringLiteral("Down"), [g] { return g->Row() == 2; }, "the grid's second row");
  std::printf("KEYS down %d\n", g->Row());
  XTypeFocused(&form, QStringLiteral("Q1"));
  KeyUntil(&form, QStringLiteral("Return"), [g] { return g->Cells(1, 2) == QLatin1String("Q1"); },
           "Q1 in the grid's cell");
  std::printf("KEYS typed %s\n", qPrintable(g->Cells(1, 2)));
  // Ctrl+Z on the station list takes an added station back.
  form.AddStationClick();
  const int added = form.StationList()->count();
  ClickScaled(stations, QPoint(20, 10));
  WaitUntil([stations] { return stations->hasFocus(); }, 10000);
  KeyUntil(&form, QStringLiteral("ctrl+z"), [&] { return form.StationList()->count() < added; },
           "the added station taken back");
  std::printf("KEYS undo %d %d\n", added, form.StationList()->count());
  std::fflush(stdout);
  return 0;
}

int Screen(const QString& lng, const QString& png, const QString& work) {
  plovit::frame::LangFile().LoadLangFromFile(lng);
  TMas m;
  m.AddPnt("S", 1000, 2000, 50, "ST");
  m.AddPnt("B", 1100, 2000, 0, "ST");
  m.AddStn("S");
  m.StnAddViz(0, "B", 0, 100);
  m.StnAddMas(0, "7", 10, 100, 100, 1.5, "gard");
  const QString job = work + QStringLiteral("/site.rad");
  if (!m.SaveToFile(job)) return 3;
  gui::TCalcRadSetup s;
  s.Mode = TRadMode::Standalone;
  s.Param = job;
  s.IniFile = work + QStringLiteral("/Plovit.ini");
  s.CodSt = QStringLiteral("ST");
  gui::TFormCalcRad form(s);
  form.Ask = [](int, const QString&) { return TRadAnswer::No; };
  if (!ShowFramed(&form)) return 4;
  for (const QString& l : LayoutProblems(&form)) std::printf("%s\n", qPrintable(l));
  const QRect avail = form.screen()->availableGeometry(), frame = plovit::WindowFrameGeometry(&form);
  std::printf("SCREEN %d %d\nFRAME %d %d %d %d\nDONE\n", avail.width(), avail.height(), frame.x(), frame.y(),
              frame.width(), frame.height());
  std::fflush(stdout);
  form.screen()->grabWindow(0).save(png);
  return 0;
}

void Report(QWidget& form) {
  const QRect inside = form.rect();
  for (QWidget* w : form.findChildren<QWidget*>()) {
    if (w->isWindow()) continue;  // a popup menu shows only on its request
    if (w->objectName().isEmpty() && !qobject_cast<QLabel*>(w) && !qobject_cast<QGroupBox*>(w)) continue;
    if (!qobject_cast<QLabel*>(w) && !qobject_cast<QGroupBox*>(w) && !qobject_cast<QAbstractButton*>(w) &&
        w->objectName().isEmpty())
      continue;
    const QRect r(w->mapTo(&form, QPoint(0, 0)), w->size());
    QString name = w->objectName();
    if (name.isEmpty()) name = QStringLiteral("(%1)").arg(QLatin1String(w->metaObject()->className()));
    if (name.startsWith(u"qt_")) continue;
    std::printf("CTL %s %d %d %d %s\n", qPrintable(name), w->isVisible() ? 1 : 0, inside.contains(r) ? 1 : 0,
                Fits(w) ? 1 : 0, qPrintable(TextOf(w)));
  }
  // Controls of one box that cover each other (a unit drawn over a label).
  const QList<QWidget*> all = form.findChildren<QWidget*>();
  for (int i = 0; i < all.size(); ++i)
    for (int j = i + 1; j < all.size(); ++j) {
      QWidget *a = all[i], *b = all[j];
      if (a->parentWidget() != b->parentWidget() || !a->isVisible() || !b->isVisible()) continue;
      if (qobject_cast<QGroupBox*>(a) || qobject_cast<QGroupBox*>(b)) continue;
      // An empty label draws nothing.
      auto blank = [](QWidget* w) { return qobject_cast<QLabel*>(w) && TextOf(w).isEmpty(); };
      if (blank(a) || blank(b)) continue;
      if (a->objectName().startsWith(u"qt_") || b->objectName().startsWith(u"qt_")) continue;
      if (a->geometry().intersects(b->geometry()))
        std::printf("OVERLAP %s|%s %s|%s\n", a->metaObject()->className(), qPrintable(TextOf(a) + a->objectName()),
                    b->metaObject()->className(), qPrintable(TextOf(b) + b->objectName()));
    }
  std::printf("DLG %d %d\n", form.width(), form.height());
}

// Clicked, its text selected and typed over, then Tab: each step once the
// last one has come about.
void TypeInto(QWidget* c, const QString& text) {
  QWidget* form = c->window();
  ClickAt(c, c->rect().center());
  WaitUntil([c] { return c->hasFocus(); }, 10000);
  auto* edit = qobject_cast<QLineEdit*>(c);
  if (!edit) edit = c->findChild<QLineEdit*>();
  KeyUntil(form, QStringLiteral("ctrl+a"), [edit] { return !edit || edit->selectedText() == edit->text(); },
           "the edit's text selected");
  XTypeFocused(form, text);
  WaitUntil([edit, text] { return !edit || edit->text().contains(text); }, 10000);
  KeyUntil(form, QStringLiteral("Tab"), [c] { return !c->hasFocus(); }, "the focus past the edit");
}

int Type(const QString& iniFile) {
  gui::TFormCalcRadOpt form;
  form.SetAllValue(0, OptGenCalcRadRec{}, OptCalcRadRec{});
  form.show();
  if (!WaitFramed(&form)) std::printf("NOFRAME\n");
  form.activateWindow();
  WaitReady(&form);
  TypeInto(form.findChild<QWidget*>(QStringLiteral("CodSt")), QStringLiteral("PS"));
  TypeInto(form.findChild<QWidget*>(QStringLiteral("IncRad")), QStringLiteral("5"));
  TypeInto(form.findChild<QWidget*>(QStringLiteral("TolHz")), QStringLiteral("0.03"));
  // The cm/km entry: focus its radio button, choose it with the space bar,
  // Tab into its edit.
  QWidget* radio = form.findChild<QWidget*>(QStringLiteral("OptRD1"));
  ClickAt(radio, QPoint(6, radio->height() / 2));
  if (auto* b = qobject_cast<QAbstractButton*>(radio)) WaitUntil([b] { return b->isChecked(); }, 10000);
  TypeInto(form.findChild<QWidget*>(QStringLiteral("RdCmKm")), QStringLiteral("10"));
  auto* ok = form.findChild<QPushButton*>(QStringLiteral("Ok"));
  ClickAt(ok, ok->rect().center());
  WaitUntil([&] { return !form.isVisible(); }, 10000);
  if (form.result() == QDialog::Accepted) {
    plovit::TIniFis ini(iniFile, false);
    RadWriteOptions(ini, form.GetGenValue(), form.GetRadValue());
    if (ini.UpdateFile()) std::printf("SAVED\n");
  } else {
    std::printf("NOTACCEPTED\n");
  }
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() == 2 && args[0] == QLatin1String("type")) return Type(args[1]);
  if (args.size() == 3 && args[0] == QLatin1String("shots")) return Shots(args[1], args[2]);
  if (args.size() == 4 && args[0] == QLatin1String("window")) return Window(args[1], args[2], args[3]);
  if (args.size() == 4 && args[0] == QLatin1String("screen")) return Screen(args[1], args[2], args[3]);
  std::fprintf(stderr, "usage: calc_rad_opt_probe shots LANGUAGE_FILE PNG | type INI\n");
  return 2;
}
