// Shows the supplementary-information dialog or the fee dialog under a real
// X server and reports, for each of its listed controls, whether it is
// visible, inside the window and wide enough for its text, and the text; one
// picture per tab.
//   infosupl_probe LANGUAGE_FILE infosupl TYPE PNG_PREFIX
//     every tab in turn (PNG_PREFIX-tabN.png); lines "CONTROL name visible
//     inside fits text" for the controls of the tab shown, "ENABLED group 0/1"
//     for the operation-bound groups, then "WINDOW w h".
//   infosupl_probe LANGUAGE_FILE calctarif PNG_FILE
//   infosupl_probe --type SETTINGS_FILE
//     the modal dialog over a record: a click into the east neighbour, typed
//     text, the contract number typed, Enter; prints "SAVED" with the record's
//     fields, or "CANCELLED".
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include "DesktopClipboard.h"
#include "FormCalcTarif.h"
#include "FormInfoSupl.h"
#include "LangFile.h"
#include "ModelSettings.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
using namespace plovit::test::probe;

namespace {

void Line(const QString& name, bool visible, bool inside, bool fits, const QString& text) {
  std::printf("CONTROL %s %d %d %d %s\n", qPrintable(name), visible ? 1 : 0, inside ? 1 : 0, fits ? 1 : 0,
              qPrintable(text));
}

bool Inside(QWidget* form, QWidget* w) {
  return form->rect().contains(QRect(w->mapTo(form, QPoint(0, 0)), w->size()));
}

// A button, check box or label: its text within its width (check boxes and
// buttons keep room for their box and margins, as their size hint says).
void Report(QWidget* form, const QString& name, QWidget* w) {
  QString text;
  int need = 0, have = w->width();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    text = b->text();
    need = b->sizeHint().width();
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    text = l->text();
    need = l->wordWrap() ? 0 : QFontMetrics(l->font()).horizontalAdvance(QString(text).remove(u'&'));
    have = l->contentsRect().width();
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    text = g->title();
    need = QFontMetrics(g->font()).horizontalAdvance(text) + 16;
  }
  Line(name, w->isVisible(), Inside(form, w), need <= have, text);
}

int ShowInfoSupl(int type, const QString& prefix) {
  QTemporaryDir dir;
  InfoSuplFiles() = {dir.filePath("Plovit.ini"), dir.filePath("Plovit.$$$"), dir.path(), {dir.path()}};
  TFormInfoSupl f(nullptr, false);
  TInfoSuplLucr rec;
  rec.VecNord = QStringLiteral("drum de exploatare");
  rec.InfoSuplPV.AddVecPers({"Popescu", "Ion", "", "", "", ""});
  f.SetAllCfgValue(nullptr, uint8_t(type), QString(), QString(), 2, nullptr, nullptr, rec);
  f.show();
  WaitFramed(&f);  // without a window manager: until the server shows it
  Line(QStringLiteral("Caption"), true, true, true, f.windowTitle());
  Report(&f, QStringLiteral("ButtonVerif"), f.ButtonVerif);
  Report(&f, QStringLiteral("ButtonOK"), f.ButtonOK);
  Report(&f, QStringLiteral("ButtonCancel"), f.ButtonCancel);
  const struct {
    int tab;
    const char* name;
    QWidget* w;
  } controls[] = {{0, "CheckInscr2", f.CheckInscr[2]},     {0, "ButtonSelVec", f.ButtonSelVec},
                  {0, "ButtonCalcTarif", f.ButtonCalcTarif}, {1, "CheckComplCerInfo", f.CheckComplCerInfo},
                  {4, "ButtonPickVec", f.ButtonPickVec},     {7, "CheckZonaStud", f.CheckZonaStud},
                  {7, "ButtonEditZona", f.ButtonEditZona},   {7, "ButtonSelZona", f.ButtonSelZona},
                  {9, "CheckComplCerCU", f.CheckComplCerCU}};
  for (int t = 0; t < f.PageControlOpt->count(); ++t) {
    f.PageControlOpt->setCurrentIndex(t);
    // The page shown and its list's item laid out.
    WaitUntil([&] { return f.PageControlOpt->currentIndex() == t && f.PageControlOpt->List()->visualItemRect(f.PageControlOpt->List()->item(t)).isValid(); }, 3000);
    SyncX();
    QListWidget* list = f.PageControlOpt->List();
    const QRect item = list->visualItemRect(list->item(t));
    Line(QStringLiteral("Tab%1").arg(t), item.isValid(), list->viewport()->rect().contains(item),
         QFontMetrics(list->font()).horizontalAdvance(f.PageControlOpt->tabText(t)) + 4 <= item.width(),
         f.PageControlOpt->tabText(t));
    for (const auto& c : controls)
      if (c.tab == t) Report(&f, QString::fromLatin1(c.name), c.w);
    f.grab().save(QStringLiteral("%1-tab%2.png").arg(prefix).arg(t));
  }
  std::printf("ENABLED verif %d\n", f.ButtonVerif->isEnabled() ? 1 : 0);
  std::printf("ENABLED pv %d\n", f.GridVecPV->isEnabled() ? 1 : 0);
  std::printf("ENABLED ui %d\n", f.EditLocAmpl->isEnabled() ? 1 : 0);
  std::printf("ENABLED rt %d\n", f.ComboTipProi->isEnabled() ? 1 : 0);
  std::printf("ENABLED inscr %d\n", f.CheckInscr[0]->isEnabled() ? 1 : 0);
  std::printf("ENABLED obs %d\n", f.CheckObs->isEnabled() ? 1 : 0);
  std::printf("ENABLED act %d\n", f.ListObiectAct->isEnabled() ? 1 : 0);
  std::printf("ENABLED rectif %d\n", f.MemoMotivRectif->isEnabled() ? 1 : 0);
  std::printf("ENABLED cu %d\n", f.CheckComplCerCU->isEnabled() ? 1 : 0);
  std::printf("WINDOW %d %d\n", f.width(), f.height());
  std::fflush(stdout);
  InfoSuplFiles() = {};
  return 0;
}

int ShowCalcTarif(const QString& png) {
  TFormCalcTarif d(nullptr);
  d.SetValues(QStringLiteral("211;231;241"));
  d.show();
  WaitFramed(&d);
  Line(QStringLiteral("Caption"), true, true, true, d.windowTitle());
  Report(&d, QStringLiteral("PanelServSec"), d.PanelServSec);
  Report(&d, QStringLiteral("CheckBoxUrgent"), d.CheckBoxUrgent);
  Report(&d, QStringLiteral("LabelPlafon"), d.LabelPlafon);
  Report(&d, QStringLiteral("ButtonOK"), d.ButtonOK);
  Report(&d, QStringLiteral("ButtonCancel"), d.ButtonCancel);
  std::printf("WINDOW %d %d\n", d.width(), d.height());
  std::fflush(stdout);
  d.grab().save(png);
  return 0;
}

int TypeIntoDialog(const QString& settings) {
  InfoSuplFiles() = {settings, settings + QStringLiteral(".$$$"), QString(), {}};
  TInfoSuplLucr rec;
  rec.NrLucr = QStringLiteral("17");
  rec.VecNord = QStringLiteral("drum");
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* f = dynamic_cast<TFormInfoSupl*>(w);
      if (!f) continue;
      if (!WaitFramed(f)) return;
      f->activateWindow();
      WaitReady(f);
      // Each text typed once its box holds the focus, and arrived before the next step.
      XClickIn(f->EditEst, f->EditEst->rect().center());
      WaitUntil([f] { return f->EditEst->hasFocus(); }, 5000);
      XdoNow({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("Padure Mare")});
      WaitUntil([f] { return f->EditEst->text() == QStringLiteral("Padure Mare"); }, 5000);
      XClickIn(f->EditNrContrServ, f->EditNrContrServ->rect().center());
      WaitUntil([f] { return f->EditNrContrServ->hasFocus(); }, 5000);
      XdoNow({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("123")});
      WaitUntil([f] { return f->EditNrContrServ->text() == QStringLiteral("123"); }, 5000);
      XKey(QStringLiteral("Tab"));
      WaitUntil([f] { return !f->EditNrContrServ->hasFocus(); }, 5000);
      XKey(QStringLiteral("Return"));
      return;
    }
  });
  const bool ok = ShowFormInfoSupl(nullptr, 0, QStringLiteral("17"), 2, 2, nullptr, nullptr, nullptr, rec);
  if (!ok) {
    std::printf("CANCELLED\n");
    return 0;
  }
  std::printf("SAVED VecEst=%s|VecNord=%s|NrContrServ=%s|NrLucr=%s\n", qPrintable(rec.VecEst), qPrintable(rec.VecNord),
              qPrintable(rec.NrContrServ), qPrintable(rec.NrLucr));
  std::fflush(stdout);
  return 0;
}

// A table row's window: the file rows shown (a picture of the page), a full
// path typed into the first one by xdotool and Tab pressed; what the row
// keeps of it and whether its open button works are printed.
int TypeFileRow(const QString& docDir, const QString& png) {
  InfoSuplFiles() = {docDir + QStringLiteral("/Plovit.ini"), docDir + QStringLiteral("/Plovit.$$$"), docDir,
                     {docDir}};
  TXStringGrid table;
  table.SetColCount(20);
  table.SetRowCount(2);
  table.SetFixedRows(1);
  table.SetCells(2, 1, QStringLiteral("17"));
  TInfoSuplLucr rec;
  rec.NrLucr = QStringLiteral("17");
  TFormInfoSupl* f = ShowFormInfoSuplCM(&table, 0, QString(), rec.SaveToCsvString(ChCsvGrid, false),
                                        QStringLiteral("17"), 1, 2, 2, nullptr, nullptr, nullptr,
                                        [](QObject*, int, int, const QString&) {}, 0);
  if (!f || !WaitFramed(f)) {
    std::printf("NOT FRAMED\n");
    return 1;
  }
  f->activateWindow();
  for (QWidget* p = f->EditFiles[2]->parentWidget(); p; p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p)) {
      area->ensureWidgetVisible(f->EditFiles[2]);
      break;
    }
  WaitReady(f);
  Line(QStringLiteral("Caption"), true, true, true, f->windowTitle());
  for (int i = 0; i < 3; ++i) {
    Report(f, f->EditFiles[size_t(i)]->objectName(), f->EditFiles[size_t(i)]);
    Report(f, f->FileRowSelectButton(i)->objectName(), f->FileRowSelectButton(i));
  }
  f->grab().save(png);
  // The keyboard goes to the first file row (the window manager's frame
  // offsets of a table window are not reliable for a click).
  f->EditFiles[0]->setFocus(Qt::OtherFocusReason);
  WaitUntil([f] { return f->EditFiles[0]->hasFocus() && XFocusWindow() == f->winId(); }, 5000);
  XdoNow({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
       docDir + QStringLiteral("/acte/chitanta.pdf")});
  WaitUntil([&] { return f->EditFiles[0]->text() == docDir + QStringLiteral("/acte/chitanta.pdf"); }, 5000);
  XKey(QStringLiteral("Tab"));
  WaitUntil([f] { return !f->EditFiles[0]->hasFocus(); }, 5000);
  std::printf("FILEROW text=%s open=%d record=%s\n", qPrintable(f->EditFiles[0]->text()),
              f->FileRowOpenAction(0)->isEnabled() ? 1 : 0, qPrintable(f->GetAllCfgValue().FileDovAchit));
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallDesktopClipboard();
  if (argc >= 3 && QLatin1String(argv[1]) == QLatin1String("--type")) return TypeIntoDialog(QString::fromLocal8Bit(argv[2]));
  if (argc >= 4 && QLatin1String(argv[1]) == QLatin1String("--filerow"))
    return TypeFileRow(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  if (argc < 4) return 2;
  frame::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[1]));
  const QString which = QString::fromLocal8Bit(argv[2]);
  if (which == QLatin1String("infosupl") && argc >= 5) return ShowInfoSupl(atoi(argv[3]), QString::fromLocal8Bit(argv[4]));
  if (which == QLatin1String("calctarif")) return ShowCalcTarif(QString::fromLocal8Bit(argv[3]));
  return 2;
}
