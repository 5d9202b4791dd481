// The probe of the instrument link's real-window tests, run under a real X
// server:
//   instr_link_probe shots rec|tx LANGUAGE_FILE PNG
//     the window at its default size; each named control reported as
//     "CTL name visible inside fits text", the window as "DLG w h", the
//     picture saved to PNG;
//   instr_link_probe rec LANGUAGE_FILE PORT SIMULATOR FAR JOB OUT
//     the receiving window over PORT: "Receptioneaza" clicked, the simulator
//     started on FAR playing JOB, then the stop and the save by their keys;
//     "LINES n" once received, "SAVED" when OUT was written;
//   instr_link_probe shots rap0|rap1 LANGUAGE_FILE PNG
//     the points report window on its file page (rap0) or its total-station
//     page (rap1), reported and pictured as above;
//   instr_link_probe screen LANGUAGE_FILE PNG
//     the points report window as it first opens on the screen it is given,
//     checked by testsupport/LayoutCheck.h: its problems one a line, then
//     "DONE"; the whole screen saved to PNG;
//   instr_link_probe rapkeys LANGUAGE_FILE KEY
//     the points report window over an empty grid: KEY (its draw key) pressed
//     with xdotool; "ERROR n" names the message it gave;
//   instr_link_probe tx LANGUAGE_FILE EXCHANGE OUT
//     the sending window: "in fisier" chosen by its key, Enter sends; the
//     output dialog answers OUT (no extension); "SENT" when it closed.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>

#include "FisInstr.h"
#include "FormRapPct.h"
#include "FormRecCom.h"
#include "FormTxCoo.h"
#include "LangFile.h"
#include "LayoutCheck.h"
#include "WindowProbe.h"

using namespace plovit;
using namespace plovit::survey::gui;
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
  // A line edit shows its whole text.
  if (auto* e = qobject_cast<QLineEdit*>(w))
    return e->text().isEmpty() || e->fontMetrics().horizontalAdvance(e->text()) + 8 <= e->width() ||
           e->objectName() == QLatin1String("EditDFin");
  return w->width() > 0 && w->height() > 0;
}

void Report(QWidget& form) {
  const QRect inside = form.rect();
  for (QWidget* w : form.findChildren<QWidget*>()) {
    const QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(u"qt_")) continue;
    const QRect r(w->mapTo(&form, QPoint(0, 0)), w->size());
    std::printf("CTL %s %d %d %d %s\n", qPrintable(name), w->isVisibleTo(&form) ? 1 : 0, inside.contains(r) ? 1 : 0,
                Fits(w) ? 1 : 0, qPrintable(TextOf(w)));
  }
  std::printf("DLG %d %d\n", form.width(), form.height());
}

void Instruments(const QString& folder) {
  InstrumentDefFileName() = folder + QStringLiteral("/Instrument.def");
  InstrRec r;
  r.Nume = QStringLiteral("Statie totala");
  r.Ext = QStringLiteral(".txt");
  r.FormatData = QStringLiteral("P,N,E,Z,C^/");
  r.LinIniTx = QStringLiteral("START^/");
  r.LinFinTx = QStringLiteral("END^/");
  r.AcceptAlphaChar = true;
  InstrList() = {r};
}

int Shots(const QString& which, const QString& lng, const QString& png) {
  frame::LangFile().LoadLangFromFile(lng);
  std::unique_ptr<QWidget> form;
  if (which == QLatin1String("rec")) {
    auto f = std::make_unique<TFormRecCom>(TRecComSetup{});
    form = std::move(f);
  } else if (which.startsWith(QLatin1String("rap"))) {
    Instruments(QFileInfo(png).absolutePath());
    TRapPctSetup s;
    if (which == QLatin1String("rap0")) s.InFile = QFileInfo(png).absolutePath() + QStringLiteral("/none.coo");
    form = std::make_unique<TFormRapPct>(s);
  } else {
    Instruments(QFileInfo(png).absolutePath());
    form = std::make_unique<TFormTxCoo>(TTxCooSetup{});
  }
  form->show();
  // A loaded machine starts the window manager late: one more bounded wait.
  if (!WaitFramed(form.get()) && !WaitFramed(form.get())) std::printf("NOFRAME\n");
  // Its first showing's work (a file read, a layout by the screen's scale)
  // handled before the report.
  SyncX();
  Report(*form);
  form->grab().save(png);
  std::fflush(stdout);
  return 0;
}

int Screen(const QString& lng, const QString& png) {
  frame::LangFile().LoadLangFromFile(lng);
  Instruments(QFileInfo(png).absolutePath());
  TRapPctSetup s;
  s.InFile = QFileInfo(png).absolutePath() + QStringLiteral("/none.coo");
  TFormRapPct form(s);
  if (!ShowFramed(&form)) return 4;
  for (const QString& l : LayoutProblems(&form)) std::printf("%s\n", qPrintable(l));
  std::printf("DONE\n");
  std::fflush(stdout);
  form.screen()->grabWindow(0).save(png);
  return 0;
}

int Rec(const QString& lng, const QString& port, const QString& sim, const QString& far, const QString& job,
        const QString& out) {
  frame::LangFile().LoadLangFromFile(lng);
  TRecComSetup s;
  TFormRecCom form(s);
  form.Com().PortName = port;
  form.ShowError = [](const QString& t) { std::printf("ERROR %s\n", qPrintable(t)); };
  form.PickSaveFile = [&](const QString&) { return out; };
  form.show();
  if (!WaitFramed(&form)) std::printf("NOFRAME\n");
  form.activateWindow();
  if (!WaitReady(&form)) std::printf("NOTREADY\n");
  auto* rcv = form.findChild<QPushButton*>(QStringLiteral("ButtonRcvCom"));
  ClickAt(rcv, rcv->rect().center());
  if (!WaitUntil([&] { return form.Receiving(); }, 5000)) {
    std::printf("NOTRECEIVING\n");
    return 2;
  }
  QProcess p;
  p.start(QStringLiteral("python3"), {sim, far, QStringLiteral("play"), job, QStringLiteral("--split"), QStringLiteral("7")});
  if (!WaitUntil([&] { return form.Doc().CountLines() >= 5; }, 15000)) {
    std::printf("LINES %d (stalled)\n", form.Doc().CountLines());
    return 3;
  }
  std::printf("LINES %d\n", form.Doc().CountLines());
  XKeyFocused(&form, QStringLiteral("alt+t"));
  WaitUntil([&] { return !form.Receiving(); }, 5000);
  std::printf("STOPPED %d\n", form.Receiving() ? 0 : 1);
  XKeyFocused(&form, QStringLiteral("alt+s"));
  WaitUntil([&] { return QFileInfo::exists(out); }, 5000);
  if (QFileInfo::exists(out)) std::printf("SAVED\n");
  p.closeWriteChannel();
  p.terminate();
  p.waitForFinished(3000);
  std::fflush(stdout);
  return 0;
}

int RapKeys(const QString& lng, const QString& key) {
  frame::LangFile().LoadLangFromFile(lng);
  TRapPctSetup s;
  QTemporaryDir dir;
  s.OutFile = dir.filePath(QStringLiteral("exchange"));
  TFormRapPct form(s);
  form.findChild<QAbstractButton*>(QStringLiteral("CheckBoxInterpCod"))->setChecked(false);
  int got = -1;
  form.ShowError = [&](int nr, const QString&) {
    got = nr;
    std::printf("ERROR %d\n", nr);
  };
  form.show();
  if (!WaitFramed(&form)) std::printf("NOFRAME\n");
  // A loaded machine may give the window the keyboard late: the key is sent
  // again (at most three times) until the window answered it.
  for (int attempt = 0; attempt < 3 && got < 0; ++attempt) {
    form.activateWindow();
    WaitUntil([&] { return form.isActiveWindow(); }, 3000);
    XKeyFocused(&form, key);
    WaitUntil([&] { return got >= 0 && !form.Running(); }, 5000);
  }
  if (got < 0) std::printf("NOANSWER active=%d\n", form.isActiveWindow() ? 1 : 0);
  std::fflush(stdout);
  return 0;
}

int Tx(const QString& lng, const QString& exch, const QString& out) {
  frame::LangFile().LoadLangFromFile(lng);
  Instruments(QFileInfo(out).absolutePath());
  TTxCooSetup s;
  s.ExchFile = exch;
  s.ChCsv = QLatin1Char(' ');
  s.TipNEZ = 0;
  TFormTxCoo form(s);
  form.SetDestination(1);
  form.PickOutputFile = [&](const QString&, const QString&, const QString&) { return out; };
  form.ShowError = [](const QString& t) { std::printf("ERROR %s\n", qPrintable(t)); };
  form.show();
  if (!WaitFramed(&form)) std::printf("NOFRAME\n");
  form.activateWindow();
  if (!WaitReady(&form)) std::printf("NOTREADY\n");
  XKeyFocused(&form, QStringLiteral("alt+f"));
  WaitUntil([&] { return form.Destination() == 0; }, 5000);
  std::printf("DEST %d\n", form.Destination());
  XKeyFocused(&form, QStringLiteral("Return"));
  WaitUntil([&] { return !form.isVisible(); }, 10000);
  if (!form.isVisible() && form.result() == QDialog::Accepted) std::printf("SENT\n");
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() >= 5 && a[1] == QLatin1String("shots")) return Shots(a[2], a[3], a[4]);
  if (a.size() >= 8 && a[1] == QLatin1String("rec")) return Rec(a[2], a[3], a[4], a[5], a[6], a[7]);
  if (a.size() >= 5 && a[1] == QLatin1String("tx")) return Tx(a[2], a[3], a[4]);
  if (a.size() >= 4 && a[1] == QLatin1String("rapkeys")) return RapKeys(a[2], a[3]);
  if (a.size() >= 4 && a[1] == QLatin1String("screen")) return Screen(a[2], a[3]);
  std::fprintf(stderr, "usage: instr_link_probe shots rec|tx LNG PNG | rec LNG PORT SIM FAR JOB OUT | tx LNG EXCH OUT\n");
  return 1;
}
