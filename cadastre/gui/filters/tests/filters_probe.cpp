// The probe of the filter dialogs under a real X server.
//   filters_probe shots LANG.lng OTHER.lng LIST OUTDIR PREFIX
//     shows the two pickers (over small synthetic tables) and the two filter
//     editors at their default size, saves a picture of each and checks the
//     controls of the list: visible, inside the dialog, buttons and labels
//     whole, no text of the other language ("SHOT file", "BAD dialog what").
//   filters_probe type PROGDIR COL,ROW,TEXT...
//     opens the authority editor on filter 8, clicks each cell and types the
//     text with xdotool, selects all and copies with Ctrl+A and Ctrl+C
//     ("COPIED text", tabs and line ends as | and /), then clicks OK ("SAVED"
//     when it closed accepted);
//   filters_probe read PROGDIR
//     opens the editor again and prints "CELL col row text" for filter 8.
//   filters_probe type-imob PROGDIR
//     opens the property search of the sector editor, types tarla numbers
//     and a person into their memos, picks "ŞI" and clicks "Căutaţi"
//     ("SAVED" when it closed accepted);
//   filters_probe type-tarla PROGDIR
//     the same in the tarla search: both memos and a derived box.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QThread>

#include <cstdio>
#include <functional>
#include <memory>

#include "FiltersKit.h"
#include "DesktopClipboard.h"
#include "UtilClipbrd.h"
#include "FormFilterRef.h"
#include "FormFiltreAct.h"
#include "FormFilterDelActe.h"
#include "FormFilterDelReg.h"
#include "FormFilterImob.h"
#include "FormFilterImobTarla.h"
#include "FormFilterVUD.h"
#include "VudGlobals.h"
#include "LangFile.h"
#include "OptVUDLang.h"
#include "XStringGrid.h"
#include "WindowProbe.h"

using namespace plovit;
using namespace plovit::cadastre::gui;
using namespace plovit::cadastre;

namespace {

using namespace plovit::test::probe;

QString Plain(QString t) { return t.remove(u'&'); }

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

// Synthetic tables (no real names) so that the pickers show rows.
void WriteTables(const QString& dir) {
  WriteFile(QDir(dir).filePath(QStringLiteral("Notari (2025).csv")),
            "\xEF\xBB\xBFNr;Cod;Nume;Camera;Judet;Circ;Loc;Alt\r\n"
            "1;a;Alfa Test;Camera A;Judet Unu;Circ U1;Loc 1;x\r\n2;b;Beta Test;Camera B;Judet Doi;Circ D1;Loc 2;x\r\n");
  WriteFile(QDir(dir).filePath(QStringLiteral("Executori Jud (2025).csv")),
            "\xEF\xBB\xBFNr;Nume;Camera;Judet;Circ;Asociat;Sediu;Tel;Email;Suspendat\r\n"
            "1;Gama Test;Camera X;Judet Unu;Circ 1;SCPEJ Gama;S1;T1;E1;\r\n");
}

QStringList VisibleTexts(QWidget* d) {
  QStringList t;
  for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(d)) t << Plain(b->text());
  for (QLabel* l : d->findChildren<QLabel*>())
    if (l->isVisibleTo(d)) t << Plain(l->text());
  for (QTabWidget* tabs : d->findChildren<QTabWidget*>())
    for (int i = 0; i < tabs->count(); ++i) t << tabs->tabText(i);
  for (QAbstractScrollArea* a : d->findChildren<QAbstractScrollArea*>())
    if (auto* g = dynamic_cast<TXStringGrid*>(a))
      for (int c = 1; c < g->ColCount(); ++c) t << g->Cells(c, 0);
  t << d->windowTitle();
  return t;
}

void Check(const QString& name, QWidget* d, const QStringList& controls, const QSet<QString>& other) {
  for (const QString& c : controls) {
    QWidget* w = d->findChild<QWidget*>(c);
    if (!w) {
      std::printf("BAD %s %s missing\n", qPrintable(name), qPrintable(c));
      continue;
    }
    if (!w->isVisibleTo(d)) std::printf("BAD %s %s hidden\n", qPrintable(name), qPrintable(c));
    const QRect r(w->mapTo(d, QPoint(0, 0)), w->size());
    if (!d->rect().contains(r))
      std::printf("BAD %s %s outside (%d,%d %dx%d in %dx%d)\n", qPrintable(name), qPrintable(c), r.x(), r.y(), r.width(),
                  r.height(), d->width(), d->height());
    if (w->width() < 4 || w->height() < 4) std::printf("BAD %s %s empty\n", qPrintable(name), qPrintable(c));
  }
  for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(d) && !b->text().isEmpty() && b->width() < b->sizeHint().width())
      std::printf("BAD %s cut %s\n", qPrintable(name), qPrintable(Plain(b->text())));
  for (QLabel* l : d->findChildren<QLabel*>())
    if (l->isVisibleTo(d) && !l->wordWrap() && l->width() < l->sizeHint().width() && l->objectName() != QStringLiteral("LabelNota4") &&
        !l->objectName().startsWith(QStringLiteral("LabelFiltru")))
      std::printf("BAD %s label-cut %s\n", qPrintable(name), qPrintable(Plain(l->text())));
  for (const QString& t : VisibleTexts(d))
    if (!t.isEmpty() && other.contains(t)) std::printf("BAD %s other-language %s\n", qPrintable(name), qPrintable(t));
}

// The property search with a few streets of a work.
QDialog* Imob(int mode) {
  auto* d = new gui::TFormFilterImob(nullptr, mode, mode == gui::fimCM ? gui::kSecFormFilterCM : gui::kSecFormFilterSC);
  TFilterImob f;
  f.LstNrTarla = {QStringLiteral("12"), QStringLiteral("7a")};
  f.LstLocStr = {QString::fromUtf8("Bârlad,Ştefan cel Mare")};
  d->SetFilterToForm(f, {QString::fromUtf8("Bârlad,Ştefan cel Mare"), QString::fromUtf8("Bârlad,Unirii"),
                         QString::fromUtf8("Tutova,Gării")});
  return d;
}

QDialog* Attach() {
  auto* d = new gui::TFormFilterAttachDeed(nullptr);
  TFilterAttDeed f;
  f.LstDeedAtt = {{2, QStringLiteral("Notar Test")}, {-1, QStringLiteral("Primaria Test")}};
  d->SetAllCfgValue(IsSystematicMode ? kSecFilterAttDeedSC : kSecFilterAttDeedCM, f);
  return d;
}

int Shots(const QStringList& a) {
  const QString lng = a[0], otherLng = a[1], list = a[2], out = a[3], prefix = a[4];
  frame::LangFile().LoadLangFromFile(lng);
  frame::TLangFile here(4000), there(4000);
  here.LoadLangFromFile(lng);
  there.LoadLangFromFile(otherLng);
  QSet<QString> hereAll, other;
  for (int i = 2000; i < 3500; ++i) hereAll << Plain(here.GetLangCapt(i)).trimmed();
  for (int i : [] {
         QList<int> l;
         for (int k = 3000; k < 3081; ++k) l << k;
         for (int k = 2650; k < 2700; ++k) l << k;
         for (int k = 3400; k < 3500; ++k) l << k;
         return l;
       }()) {
    const QString t = Plain(there.GetLangCapt(i)).trimmed();
    if (!t.isEmpty() && !hereAll.contains(t)) other << t;
  }
  QHash<QString, QStringList> controls;
  QFile f(list);
  if (!f.open(QIODevice::ReadOnly)) return 3;
  for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
    if (line.startsWith(u'#') || line.trimmed().isEmpty()) continue;
    QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
    controls[parts.takeFirst()] = parts;
  }
  const std::vector<std::pair<QString, std::function<QDialog*()>>> makers = {
      {"notar", [] { return new TFormFilterRef(nullptr, TRefKind::Notar, true); }},
      {"exjud", [] { return new TFormFilterRef(nullptr, TRefKind::ExJud, false); }},
      {"filtreaut", [] { return new TFormFiltreAutAct(nullptr); }},
      {"filtrenr", [] { return new TFormFiltreNrAct(nullptr); }},
      {"delactesc", [] { cadastre::IsSystematicMode = true; auto* d = new TFormFilterDelActe(nullptr); d->SetAllCfgValue({}); return d; }},
      {"delactecm", [] { cadastre::IsSystematicMode = false; auto* d = new TFormFilterDelActe(nullptr); d->SetAllCfgValue({}); return d; }},
      {"delreg", [] { auto* d = new TFormFilterDelReg(nullptr); d->SetAllCfgValue({}); return d; }},
      {"tarla", [] { return new TFormFilterImobTarla(nullptr); }},
      {"imobcm", [] { IsSystematicMode = false; return Imob(gui::fimCM); }},
      {"imobsc", [] { IsSystematicMode = true; return Imob(gui::fimSC); }},
      {"imobuat", [] { IsSystematicMode = true; return Imob(gui::fimUAT); }},
      {"attachsc", [] { IsSystematicMode = true; return Attach(); }},
      {"attachcm", [] { IsSystematicMode = false; return Attach(); }},
      {"updimob", [] {
         IsSystematicMode = true;
         auto* d = new gui::TFormFilterUpdImob(nullptr);
         TFilterUpdImob f;
         f.LstDeedIdx = {{QStringLiteral("12/2001"), 37000, true}, {QStringLiteral("7"), 0, false}};
         d->SetAllCfgValue(f);
         return d;
       }},
  };
  for (const auto& [name, make] : makers) {
    std::unique_ptr<QDialog> d(make());
    d->show();
    WaitFramed(d.get());
    const QString file = QDir(out).filePath(prefix + u'-' + name + QStringLiteral(".png"));
    if (d->grab().save(file)) std::printf("SHOT %s\n", qPrintable(file));
    Check(name, d.get(), controls.value(name), other);
    d->hide();
  }
  return 0;
}

int Type(const QStringList& steps) {
  TFormFiltreAutAct form(nullptr);
  form.show();
  if (!WaitFramed(&form)) std::printf("NOFRAME\n");
  form.PageControlFiltre->setCurrentIndex(7);
  if (!WaitReady(&form)) std::printf("NOTREADY\n");
  TXStringGrid* g = form.GetGridFiltru(8);
  for (const QString& step : steps) {
    const QStringList f = step.split(u',');
    if (f.size() < 3) continue;
    const int col = f[0].toInt(), row = f[1].toInt();
    const QString text = f.mid(2).join(u',');
    XClickIn(g->viewport(), g->CellRect(col, row).center());
    if (!WaitUntil([&] { return g->Col() == col && g->Row() == row && g->hasFocus(); }, 15000))
      std::fprintf(stderr, "TIMEOUT waiting for cell %d,%d to be current after the click\n", col, row);
    XType(text);
    XKeyFocused(&form, QStringLiteral("Return"));
    if (!WaitUntil([&] { return g->Cells(col, row) == text; }, 15000))
      std::fprintf(stderr, "TIMEOUT waiting for cell %d,%d to hold '%s'\n", col, row, qPrintable(text));
  }
  // The grid menu's keys while the grid has the keyboard.
  ClipboardSetText(QString());
  g->setFocus(Qt::OtherFocusReason);
  if (!WaitUntil([&] { return form.isActiveWindow() && g->hasFocus(); }, 15000))
    std::fprintf(stderr, "TIMEOUT waiting for the grid to have the keyboard\n");
  XKeyFocused(&form, QStringLiteral("ctrl+a"));
  XKeyFocused(&form, QStringLiteral("ctrl+c"));
  if (!WaitUntil([] { return !ClipboardGetText().isEmpty(); }, 15000))
    std::fprintf(stderr, "TIMEOUT waiting for Ctrl+C to fill the clipboard\n");
  QString copied = ClipboardGetText();
  copied.replace(u'\t', u'|').replace(QStringLiteral("\r\n"), QStringLiteral("/")).replace(u'\n', u'/');
  std::printf("COPIED %s\n", qPrintable(copied));
  XClick(form.ButtonOK);
  if (!WaitUntil([&] { return !form.isVisible(); }, 15000))
    std::fprintf(stderr, "TIMEOUT waiting for OK to close the editor\n");
  if (form.result() == QDialog::Accepted) std::printf("SAVED\n");
  if (!form.LastRefusal().isEmpty()) std::printf("REFUSED\n");
  return 0;
}

// Clicks into the widget and types the text, line by line. A letter that
// the X keyboard map lacks (a Romanian one on the test server's map) is
// typed by xdotool through a key code it remaps for the moment, which a
// loaded machine can deliver after the map went back: such a memo is
// cleared and typed again, a few times at most.
void TypeInto(QWidget* w, const QStringList& lines) {
  auto* memo = qobject_cast<QPlainTextEdit*>(w);
  const QString want = lines.join(QLatin1Char('\n'));
  for (int attempt = 0; attempt < 3; ++attempt) {
    XClickIn(w, QPoint(20, 10));
    if (!WaitUntil([w] { return w->hasFocus(); }, 15000))
      std::fprintf(stderr, "TIMEOUT waiting for %s to have the keyboard after the click\n", qPrintable(w->objectName()));
    if (attempt > 0) {
      XdoNow({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
      WaitUntil([memo] { return !memo || memo->toPlainText().isEmpty(); }, 5000);
      std::printf("RETYPED\n");
    }
    for (int i = 0; i < lines.size(); ++i) {
      if (i > 0) XKeyFocused(w->window(), QStringLiteral("Return"));
      XType(lines[i]);
    }
    // The typed text is in once xdotool has ended and its events are handled;
    // a letter delivered late still comes within the bound.
    if (!memo || WaitUntil([&] { return memo->toPlainText() == want; }, 3000)) return;
  }
}

void WaitClosed(QDialog& d) {
  if (!WaitUntil([&] { return !d.isVisible(); }, 15000))
    std::fprintf(stderr, "TIMEOUT waiting for '%s' to close\n", qPrintable(d.windowTitle()));
  if (d.result() == QDialog::Accepted) std::printf("SAVED\n");
}

int TypeImob() {
  IsSystematicMode = true;
  gui::TFormFilterImob form(nullptr, gui::fimSC, gui::kSecFormFilterSC);
  form.SetFilterToForm({}, {});
  form.show();
  if (!WaitFramed(&form)) std::printf("NOFRAME\n");
  if (!WaitReady(&form)) std::printf("NOTREADY\n");
  TypeInto(form.Memo(QStringLiteral("LstNrTarla")), {QStringLiteral("12"), QStringLiteral(" 12 "), QStringLiteral("7a")});
  TypeInto(form.Memo(QStringLiteral("LstPers")), {QString::fromUtf8("Popescu Ştefan")});
  XClickIn(form.RadioLogicAnd, QPoint(8, form.RadioLogicAnd->height() / 2));
  if (!WaitUntil([&] { return form.RadioLogicAnd->isChecked(); }, 15000))
    std::fprintf(stderr, "TIMEOUT waiting for the AND choice to be picked\n");
  XClick(form.ButtonSearch);
  WaitClosed(form);
  return 0;
}

int TypeTarla() {
  TFormFilterImobTarla form(nullptr);
  form.show();
  if (!WaitFramed(&form)) std::printf("NOFRAME\n");
  if (!WaitReady(&form)) std::printf("NOTREADY\n");
  TypeInto(form.MemoTarla, {QStringLiteral("3"), QStringLiteral("3"), QStringLiteral(" 5 ")});
  TypeInto(form.MemoParc, {QStringLiteral("41")});
  const bool derived = form.CheckBoxInclDerivParc->isChecked();
  XClickIn(form.CheckBoxInclDerivParc, QPoint(8, form.CheckBoxInclDerivParc->height() / 2));
  if (!WaitUntil([&] { return form.CheckBoxInclDerivParc->isChecked() != derived; }, 15000))
    std::fprintf(stderr, "TIMEOUT waiting for the derived box to change\n");
  XClick(form.ButtonSearch);
  WaitClosed(form);
  return 0;
}

int Read() {
  TFormFiltreAutAct form(nullptr);
  TXStringGrid* g = form.GetGridFiltru(8);
  for (int r = 1; r < g->RowCount(); ++r)
    for (int c = 1; c < g->ColCount(); ++c) std::printf("CELL %d %d %s\n", c, r, qPrintable(g->Cells(c, r)));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  QApplication app(argc, argv);
  InstallDesktopClipboard();
  const QStringList args = app.arguments().mid(1);
  const QString mode = args.value(0);
  if (mode == QLatin1String("shots") && args.size() >= 6) {
    const QString prog = QDir(args[4]).filePath(QStringLiteral("prog-") + args[5]);
    QDir().mkpath(prog);
    WriteTables(prog);
    FiltersFiles() = {prog, QString(), QDir(prog).filePath(QStringLiteral("Plovit.ini")), {}};
    return Shots(args.mid(1));
  }
  if ((mode == QLatin1String("type") || mode == QLatin1String("read")) && args.size() >= 2) {
    FiltersFiles() = {args[1], QString(), QDir(args[1]).filePath(QStringLiteral("Plovit.ini")), {}};
    return mode == QLatin1String("type") ? Type(args.mid(2)) : Read();
  }
  if ((mode == QLatin1String("type-imob") || mode == QLatin1String("type-tarla")) && args.size() >= 2) {
    FiltersFiles() = {args[1], QString(), QDir(args[1]).filePath(QStringLiteral("Plovit.ini")), {}};
    return mode == QLatin1String("type-imob") ? TypeImob() : TypeTarla();
  }
  std::fprintf(stderr, "usage: filters_probe shots LANG OTHER LIST OUTDIR PREFIX | type PROGDIR STEP... | read PROGDIR | "
                       "type-imob PROGDIR | type-tarla PROGDIR\n");
  return 2;
}
