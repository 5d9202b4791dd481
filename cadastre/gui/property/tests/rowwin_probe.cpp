// The probe of the per-row windows of the persons, the deeds and the property
// description under a real X server.
//   rowwin_probe shots LANG.lng OTHER.lng LIST OUTDIR PREFIX
//     shows the persons window, the deeds window of a sector and of a
//     multiple-cadastre row, the description windows of both and the bulk
//     windows of a table at their default size, saves a picture of each and checks the controls of the
//     list: visible, inside, buttons and labels whole, no text of the other
//     language ("SHOT file", "BAD window what").
//   rowwin_probe pers FILE TEXT
//     types TEXT into the scanned-file cell of the first person, clicks
//     "Salvaţi" and writes the row's persons cell into FILE ("SAVED");
//   rowwin_probe acte FILE TEXT
//     types TEXT into the authority cell of the first deed, saves, and writes
//     the row's deeds cell into FILE;
//   rowwin_probe descsc FILE TEXT
//     types TEXT as the scanned data sheet of a sector row's property, saves,
//     and writes the row's description cell into FILE;
//   rowwin_probe desccm FILE
//     picks "Prima înregistrare imobil" in the operation list by typing, saves,
//     and writes the row's description cell into FILE;
//   rowwin_probe deldeed FILE NUMBER
//     finds the deed NUMBER by typing it into the deed deletion window's
//     search box, deletes it, and writes the row's deeds cell into FILE.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

#include "FormBulk.h"
#include "FormDescImob.h"
#include "FormLstActe.h"
#include "FormLstPers.h"
#include "FrameActe.h"
#include "FramePers.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "PersonList.h"
#include "RecordsKit.h"
#include "VudGlobals.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

using namespace plovit::test::probe;

QString U(const char* s) { return QString::fromUtf8(s); }
QString Plain(QString t) { return t.remove(u'&'); }

QStringList VisibleTexts(QWidget* d) {
  QStringList t;
  for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(d)) t << Plain(b->text());
  for (QLabel* l : d->findChildren<QLabel*>())
    if (l->isVisibleTo(d)) t << Plain(l->text());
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
    if (!d->rect().contains(r)) std::printf("BAD %s %s outside\n", qPrintable(name), qPrintable(c));
    if (w->width() < 4 || w->height() < 4) std::printf("BAD %s %s empty\n", qPrintable(name), qPrintable(c));
  }
  for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(d) && !b->text().isEmpty() && b->width() < b->sizeHint().width())
      std::printf("BAD %s cut %s\n", qPrintable(name), qPrintable(Plain(b->text())));
  for (QLabel* l : d->findChildren<QLabel*>())
    if (l->isVisibleTo(d) && !l->wordWrap() && l->width() < l->sizeHint().width())
      std::printf("BAD %s label-cut %s\n", qPrintable(name), qPrintable(Plain(l->text())));
  for (const QString& t : VisibleTexts(d))
    if (!t.isEmpty() && other.contains(t)) std::printf("BAD %s other-language %s\n", qPrintable(name), qPrintable(t));
}

TPerson Pers(const char* last, const char* first, const char* cnp) {
  TPerson p;
  p.PersType = pkFizica, p.SetLastName(U(last)), p.SetFirstName(U(first)), p.CnpCui = U(cnp);
  p.Address.IsOutRomania = true, p.Address.Description = U("Germania, Berlin"), p.Address.IsForPerson = true;
  return p;
}

// A table of one row: identifier 1234, two persons, two deeds, an outline.
struct TTable {
  TXStringGrid grid;
  TParcela outline;
  TTable() {
    grid.SetColCount(15);
    grid.SetRowCount(2);
    grid.SetCells(1, 1, U("2A4"));
    grid.SetCells(2, 1, U("1234"));
    TPersonList p;
    p.Add(Pers("Popescu", "Ion", "1800101221144"));
    p.Add(Pers("Ilie", "Ana", "2950315400123"));
    grid.SetCells(11, 1, p.SaveToCsvString(u','));
    TDeedList d;
    TDeed a;
    a.FDeedType = 0, a.Number = U("1234"), a.Data = 43500, a.Authority = U("BNP Pop Ana");
    TDeed b = a;
    b.Number = U("77"), b.Data = 0, b.Authority = U("Primăria Cluj-Napoca");
    d.Add(a, false), d.Add(b, false);
    grid.SetCells(12, 1, d.SaveToCsvString(u','));
    outline.SetIsTeren(true);
    const double xs[4] = {0, 0, 20, 20}, ys[4] = {0, 25, 25, 0};
    for (int i = 0; i < 4; ++i) {
      TParcPoint pt;
      pt.FNoPt = QString::number(i + 1), pt.X = xs[i] + 400000, pt.Y = ys[i] + 500000;
      outline.AddPoint(pt);
    }
    outline.SetMinMaxForAllPoints();
    grid.SetObjects(1, 1, TCellObject::Ptr(&outline));
  }
};

TFormLstPers* OpenPers(TTable& t) {
  return ShowFormLstPers(&t.grid, true, U("7"), U("1234"), t.grid.Cells(11, 1), QString(), -1, 0, 1, {});
}
TFormLstActe* OpenActe(TTable& t) {
  return ShowFormLstActe(&t.grid, IsSystematicMode ? 8 : 5, U("Cluj"), IsSystematicMode ? U("7") : QString(), U("1234"),
                         t.grid.Cells(12, 1), 1, {});
}
TDescImobOpen DescOpen() {
  TDescImobOpen o;
  o.SectorNo = U("7"), o.DefCategFol = U("A"), o.NrLucr = 1234;
  return o;
}

int Shots(const QStringList& a) {
  const QString lng = a[0], otherLng = a[1], list = a[2], out = a[3], prefix = a[4];
  QTemporaryDir settings;
  RecordsSettingsFileOverride() = settings.filePath(QStringLiteral("rowwin_probe.ini"));
  frame::LangFile().LoadLangFromFile(lng);
  frame::TLangFile here(7000), there(7000);
  here.LoadLangFromFile(lng);
  there.LoadLangFromFile(otherLng);
  QSet<QString> hereAll, other;
  QList<int> lines;
  for (int i = 4000; i < 4300; ++i) lines << i;  // the property frame and its coordinates panel
  for (int i = 6500; i < 6600; ++i) lines << i;
  for (int i : lines) hereAll << Plain(here.GetLangCapt(i)).trimmed();
  for (int i : lines) {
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
  auto shot = [&](const QString& name, TRowWindow* w) {
    WaitFramed(w);
    const QString file = QDir(out).filePath(prefix + u'-' + name + QStringLiteral(".png"));
    if (w->grab().save(file)) std::printf("SHOT %s\n", qPrintable(file));
    Check(name, w, controls.value(name), other);
    w->SetModified(false);
    delete w;
  };
  IsSystematicMode = true;
  {
    TTable t;
    shot(QStringLiteral("lstpers"), OpenPers(t));
  }
  {
    TTable t;
    shot(QStringLiteral("lstactesc"), OpenActe(t));
  }
  {
    TTable t;
    shot(QStringLiteral("descsc"), ShowFormDescImobSC(&t.grid, DescOpen(), 1, {}));
  }
  auto bulk = [&](const QString& name, TFormBulk* w) {
    WaitFramed(w);
    const QString file = QDir(out).filePath(prefix + u'-' + name + QStringLiteral(".png"));
    if (w->grab().save(file)) std::printf("SHOT %s\n", qPrintable(file));
    Check(name, w, controls.value(name), other);
    delete w;
  };
  {
    TTable t;
    bulk(QStringLiteral("deldeed"), ShowFormDelDeed(&t.grid));
  }
  {
    TTable t;
    bulk(QStringLiteral("repldeed"), ShowFormReplaceDeed(&t.grid, U("Cluj")));
  }
  {
    TTable t;
    bulk(QStringLiteral("replpers"), ShowFormReplacePers(&t.grid, true, -1, 0));
  }
  {
    TFormInpAutTip d(nullptr);
    d.EditFindAut->setText(U("Primăria*"));
    d.EditNewAut->setText(U("Primăria municipiului Cluj-Napoca"));
    d.show();
    WaitFramed(&d);
    const QString file = QDir(out).filePath(prefix + QStringLiteral("-inpauttip.png"));
    if (d.grab().save(file)) std::printf("SHOT %s\n", qPrintable(file));
    Check(QStringLiteral("inpauttip"), &d, controls.value(QStringLiteral("inpauttip")), other);
  }
  IsSystematicMode = false;
  {
    TTable t;
    SectionFormLstActe() = QStringLiteral("FormLstActeCM setting");
    shot(QStringLiteral("lstactecm"), OpenActe(t));
  }
  {
    TTable t;
    shot(QStringLiteral("desccm"), ShowFormDescImobCM(&t.grid, DescOpen(), 1, {}));
  }
  return 0;
}

void TypeKeys(const QString& text) { XType(text); }

// Whether the control (or a child of it, a cell's editor) has the keyboard.
bool HasKeyboard(const QWidget* w) {
  const QWidget* f = QApplication::focusWidget();
  return f && (f == w || w->isAncestorOf(f));
}

// Clicks into the control and waits until it has the keyboard (15 s at most,
// named on stderr).
void ClickForKeyboard(QWidget* w) {
  XClickIn(w, w->rect().center());
  if (!WaitUntil([w] { return HasKeyboard(w); }, 15000))
    std::fprintf(stderr, "TIMEOUT waiting for %s to have the keyboard after the click\n", qPrintable(w->objectName()));
}

// Clicks "Salvaţi" and waits for the window to close; the cell into the file.
int SaveAndWrite(QPointer<TRowWindow> w, TTable& t, int col, const QString& file) {
  QPushButton* save = w->findChild<QPushButton*>(QStringLiteral("ButtonSave"));
  XClick(save);
  WaitUntil([&] { return !w || !w->isVisible(); }, 15000);
  if (w && w->isVisible()) {
    std::printf("NOTCLOSED\n");
    return 1;
  }
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly)) return 1;
  f.write(t.grid.Cells(col, 1).toUtf8());
  std::printf("SAVED\n");
  return 0;
}

// Types into a cell of a frame's grid: a click on the cell, Enter for the
// cell's editor, the text, Enter.
// Each key waits on the one before: the cell current, its editor open, the
// text in the cell.
void TypeIntoCell(TXStringGrid* g, int col, int row, const QString& text) {
  XClickIn(g->viewport(), g->CellRect(col, row).center());
  if (!WaitUntil([&] { return g->Col() == col && g->Row() == row && HasKeyboard(g); }, 15000))
    std::fprintf(stderr, "TIMEOUT waiting for cell %d,%d to be current after the click\n", col, row);
  XKeyFocused(g->window(), QStringLiteral("Return"));
  if (!WaitUntil([g] { return g->EditorMode(); }, 15000))
    std::fprintf(stderr, "TIMEOUT waiting for the cell's editor after Enter\n");
  XKeyFocused(g->window(), QStringLiteral("ctrl+a"));
  TypeKeys(text);
  XKeyFocused(g->window(), QStringLiteral("Return"));
  if (!WaitUntil([&] { return g->Cells(col, row) == text; }, 15000))
    std::fprintf(stderr, "TIMEOUT waiting for the typed text to be in cell %d,%d after Enter\n", col, row);
}

int Typing(const QString& mode, const QString& file, const QString& text) {
  QTemporaryDir settings;
  RecordsSettingsFileOverride() = settings.filePath(QStringLiteral("rowwin_probe.ini"));
  TTable t;
  IsSystematicMode = mode != QLatin1String("desccm");
  QPointer<TRowWindow> w;
  int col = 0;
  if (mode == QLatin1String("pers")) w = OpenPers(t), col = kLstPersCol;
  else if (mode == QLatin1String("acte")) w = OpenActe(t), col = kLstActeCol;
  else if (mode == QLatin1String("descsc")) w = ShowFormDescImobSC(&t.grid, DescOpen(), 1, {}), col = kDescImobCol;
  else w = ShowFormDescImobCM(&t.grid, DescOpen(), 1, {}), col = kDescImobCol;
  if (!WaitFramed(w)) std::printf("NOFRAME\n");
  if (!WaitReady(w)) std::printf("NOTREADY\n");
  if (mode == QLatin1String("pers")) {
    TypeIntoCell(static_cast<TFormLstPers*>(w.data())->FramePers1->XStringGridPers, kPersColScan, 1, text);
  } else if (mode == QLatin1String("acte")) {
    TypeIntoCell(static_cast<TFormLstActe*>(w.data())->FrameActe1->XStringGridActe, kActeColAuthority, 1, text);
  } else if (mode == QLatin1String("descsc")) {
    QLineEdit* e = static_cast<TFormDescImobSC*>(w.data())->EditScanFile;
    ClickForKeyboard(e);
    TypeKeys(text);
  } else {
    QComboBox* c = static_cast<TFormDescImobCM*>(w.data())->ComboBoxTipOperCad;
    XClickIn(c, c->rect().center());
    // The click opens the combo's list (or gives it the keyboard).
    if (!WaitUntil([c] { return (c->view() && c->view()->isVisible()) || HasKeyboard(c); }, 15000))
      std::fprintf(stderr, "TIMEOUT waiting for the operation list after the click\n");
    TypeKeys(QStringLiteral("Prima"));
    XKey(QStringLiteral("Return"));
    if (!WaitUntil([c] { return !c->view() || !c->view()->isVisible(); }, 15000))
      std::fprintf(stderr, "TIMEOUT waiting for the operation list to close after Enter\n");
  }
  if (mode == QLatin1String("descsc") || mode == QLatin1String("desccm")) WaitUntil([&] { return w->Modified(); }, 5000);
  if (w->Modified() || (mode != QLatin1String("descsc") && mode != QLatin1String("desccm"))) std::printf("EDITED\n");
  return SaveAndWrite(w, t, col, file);
}

// The deed deletion window: the number typed into the search box and Enter
// select that deed, "Ştergeţi" deletes it (the rows question answered Yes);
// the row's deeds cell into the file.
int DelDeed(const QString& file, const QString& number) {
  QTemporaryDir settings;
  RecordsSettingsFileOverride() = settings.filePath(QStringLiteral("rowwin_probe.ini"));
  struct TYes : TMsgSink {
    int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
      std::printf("ASKED %s\n", qPrintable(text));
      return mrYes;
    }
    bool TakesFormlessMessages() const override { return true; }
  } yes;
  SetMsgSink(&yes);
  IsSystematicMode = false;
  TTable t;
  QPointer<TFormDelDeed> w = ShowFormDelDeed(&t.grid);
  if (!WaitFramed(w)) std::printf("NOFRAME\n");
  if (!WaitReady(w)) std::printf("NOTREADY\n");
  ClickForKeyboard(w->EditFind);
  TypeKeys(number);
  XKeyFocused(w, QStringLiteral("Return"));
  const auto found = [&] { return w->List->currentItem() && w->List->currentItem()->text(0) == number; };
  if (!WaitUntil(found, 15000)) std::fprintf(stderr, "TIMEOUT waiting for Enter to select the deed\n");
  if (found()) std::printf("FOUND\n");
  const QString before = t.grid.Cells(12, 1);
  XClick(w->ButtonDelete);
  if (!WaitUntil([&] { return t.grid.Cells(12, 1) != before; }, 15000))
    std::fprintf(stderr, "TIMEOUT waiting for the deletion to reach the row\n");
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly)) return 1;
  f.write(t.grid.Cells(12, 1).toUtf8());
  std::printf("SAVED\n");
  delete w;
  SetMsgSink(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  const QString mode = args.value(0);
  if (mode == QLatin1String("shots") && args.size() >= 6) return Shots(args.mid(1));
  if ((mode == QLatin1String("pers") || mode == QLatin1String("acte") || mode == QLatin1String("descsc") ||
       mode == QLatin1String("desccm")) &&
      args.size() >= 2)
    return Typing(mode, args[1], args.value(2));
  if (mode == QLatin1String("deldeed") && args.size() >= 3) return DelDeed(args[1], args[2]);
  std::fprintf(stderr, "usage: rowwin_probe shots LANG OTHER LIST OUTDIR PREFIX | pers|acte|descsc FILE TEXT | desccm FILE\n");
  return 2;
}
