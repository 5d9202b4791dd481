// The probe of the registration dialog and the registrations window under a
// real X server.
//   regs_probe shots LANG.lng OTHER.lng LIST OUTDIR PREFIX
//     shows the dialog (normal and model mode) and the window of a fixture
//     table row at their default size, saves a picture of each and checks the
//     controls of the list: visible, inside, buttons and labels whole, no
//     text of the other language ("SHOT file", "BAD window what").
//   regs_probe type FILE APPNO QUOTA [VALUE]
//     opens the dialog on an ownership without quota, types the request
//     number, the quota and the value with xdotool, clicks OK and writes the
//     accepted registration into FILE ("SAVED");
//   regs_probe window FILE QUOTA
//     opens the window of a fixture table row, clicks the edit icon of its
//     part II row, types the quota into the dialog with xdotool, clicks OK,
//     then "Salvaţi", and writes the row's registrations cell into FILE
//     ("EDITED", "SAVED");
//   regs_probe read FILE
//     opens the dialog on the registration of FILE and prints its fields.
//   regs_probe deedfont [FAMILY]
//     makes the dialog with FAMILY (or the default) as the window font of the
//     program's font settings and prints its deed list's family ("DEEDFONT").
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "FormInfoDosar.h"
#include "EditReal.h"
#include "FormIntReg.h"
#include "IniFonts.h"
#include "FormLstReg.h"
#include "LangFile.h"
#include "PersonList.h"
#include "RecordsKit.h"
#include "RegistrationList.h"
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

struct TFixture {
  TPersonList persons;
  TDeedList deeds;
  TRegistrationList list;
  TFixture() {
    TPerson a;
    a.PersType = pkFizica, a.SetLastName(U("Popescu")), a.SetFirstName(U("Ion")), a.CnpCui = U("1800101221144");
    TPerson b = a;
    b.SetLastName(U("Ilie")), b.SetFirstName(U("Ana")), b.CnpCui = U("2950315400123");
    persons.Add(a), persons.Add(b);
    TDeed d;
    d.FDeedType = 0, d.Number = U("1234"), d.Data = 43500, d.Authority = U("BNP Pop Ana");
    deeds.Add(d, false);
    list.SetPersStrList(persons.SaveToCsvString(u','));
    list.SetDeedStrList(deeds.SaveToCsvString(u','));
  }
  TRegistration Owner(const QString& quota) const {
    TRegistration r;
    r.LBPartType = 2, r.RegType = kRegIntab, r.RightIndex = 3, r.TitleType = 3, r.QuotaType = 0, r.Quota = quota;
    r.Position = 1;
    r.AddRefParc(U("TEREN"));
    r.RefDeedIndex = 0, r.RefDeedChkSum = deeds.GetDeed(0).GetIdChkSum();
    r.AddRefPers(0, list.LstRefPersChkSum[0]);
    r.AddRefPers(1, list.LstRefPersChkSum[1]);
    return r;
  }
  void Show(TFormIntReg& f, const TRegistration& r) const {
    f.Ctl().SetLists(1, 1, U("1234"), {U("TEREN"), U("C1"), U("C1-U1")}, {U("SM=500"), U("SM=100"), U("SU=41")},
                     {500, 100, 41}, list.LstRefDeedReg, list.StrLstFileScan, list.LstRefPersReg,
                     list.LstRefPersChkSum);
    f.Ctl().SetAllCfgValue(r);
    f.ShowState(false);
  }
};

int Shots(const QStringList& a) {
  const QString lng = a[0], otherLng = a[1], list = a[2], out = a[3], prefix = a[4];
  // The default size: no placement of an earlier run.
  QTemporaryDir settings;
  RecordsSettingsFileOverride() = settings.filePath(QStringLiteral("regs_probe.ini"));
  frame::LangFile().LoadLangFromFile(lng);
  frame::TLangFile here(5000), there(5000);
  here.LoadLangFromFile(lng);
  there.LoadLangFromFile(otherLng);
  QSet<QString> hereAll, other;
  // The registrations windows' lines and the file progress window's.
  QList<int> lines;
  for (int i = 4270; i < 4300; ++i) lines << i;
  for (int i = 4400; i < 4600; ++i) lines << i;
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
  auto shot = [&](const QString& name, QWidget* w) {
    const QString file = QDir(out).filePath(prefix + u'-' + name + QStringLiteral(".png"));
    if (w->grab().save(file)) std::printf("SHOT %s\n", qPrintable(file));
    Check(name, w, controls.value(name), other);
  };
  const TFixture fx;
  {
    TFormIntReg d(nullptr);
    fx.Show(d, fx.Owner(U("1/2")));
    d.show();
    WaitFramed(&d);
    shot(QStringLiteral("reg"), &d);
  }
  {
    TFormIntReg d(nullptr);
    d.Ctl().SetModelMode({U("TEREN"), U("C1"), U("C2")});
    d.Ctl().SetAllCfgValue(TRegistration());
    d.ShowState(true);
    d.show();
    WaitFramed(&d);
    shot(QStringLiteral("regmodel"), &d);
  }
  {
    TXStringGrid grid;
    grid.SetColCount(14);
    grid.SetRowCount(2);
    grid.SetCells(2, 1, U("1234"));
    TRegistration enc = fx.Owner(QString());
    enc.LBPartType = 3, enc.RightIndex = 6, enc.CurrencyType = 0, enc.CurrencyAmount = 1000, enc.QuotaType = 255;
    TRegistrationList regs;
    regs.Add(fx.Owner(U("1/2")));
    regs.Add(enc);
    grid.SetCells(13, 1, regs.SaveToCsvString(u','));
    TFormLstReg* w = ShowFormLstReg(&grid, U("7"), U("1234"), QString(), fx.persons.SaveToCsvString(u','),
                                    fx.deeds.SaveToCsvString(u','), grid.Cells(13, 1), 1, {});
    WaitFramed(w);
    shot(QStringLiteral("lstreg"), w);
    w->SetModified(false);
    delete w;
  }
  {
    TXStringGrid grid;
    grid.SetColCount(15);
    grid.SetRowCount(2);
    grid.SetCells(2, 1, U("1234"));
    TInfoDosar r;
    r.NrDosDep = U("18233"), r.DataDosDep = 45000, r.NrIE = U("50012"), r.NrCF = U("50012"), r.NrCad = U("50012");
    TFormInfoDosar* w = ShowFormInfoDosar(&grid, r.SaveToCsvString(u','), U("1234"), 1, {});
    WaitFramed(w);
    shot(QStringLiteral("infodos"), w);
    w->SetModified(false);
    delete w;
  }
  return 0;
}

// Clicks into the box and, once it has the keyboard, types the text; the
// typed letters are in once xdotool has ended and its events are handled.
void TypeInto(QLineEdit* e, const QString& text) {
  XClickIn(e, e->rect().center());
  if (!WaitUntil([e] { return e->hasFocus(); }, 15000))
    std::fprintf(stderr, "TIMEOUT waiting for %s to have the keyboard after the click\n", qPrintable(e->objectName()));
  XType(text);
}

// Waits until the window has closed (15 s at most, named on stderr).
void WaitGone(QWidget* w) {
  const QPointer<QWidget> p = w;
  if (!WaitUntil([&] { return !p || !p->isVisible(); }, 15000))
    std::fprintf(stderr, "TIMEOUT waiting for '%s' to close\n", qPrintable(p->windowTitle()));
}

int Type(const QString& file, const QString& appNo, const QString& quota, const QString& value) {
  const TFixture fx;
  QTemporaryDir settings;
  RecordsSettingsFileOverride() = settings.filePath(QStringLiteral("regs_probe.ini"));
  GShowMsgComplNrCerSC = false;  // the request-number warning would cover the field
  TFormIntReg form(nullptr);
  fx.Show(form, fx.Owner(QString()));
  form.show();
  if (!WaitFramed(&form)) std::printf("NOFRAME\n");
  if (!WaitReady(&form)) std::printf("NOTREADY\n");
  TypeInto(form.AppNoEdit(), appNo);
  TypeInto(form.QuotaEdit(), quota);
  if (!value.isEmpty()) TypeInto(form.ValueEdit(), value);
  XClick(form.OkButton());
  WaitGone(&form);
  if (form.result() != QDialog::Accepted) {
    std::printf("REFUSED\n");
    return 1;
  }
  TRegistrationList l;
  l.Add(form.Ctl().Registration());
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly)) return 1;
  f.write(l.SaveToCsvString(u',').toUtf8());
  std::printf("SAVED\n");
  return 0;
}

int Window(const QString& file, const QString& quota) {
  const TFixture fx;
  QTemporaryDir settings;
  RecordsSettingsFileOverride() = settings.filePath(QStringLiteral("regs_probe.ini"));
  TXStringGrid grid;
  grid.SetColCount(14);
  grid.SetRowCount(2);
  grid.SetCells(2, 1, U("1234"));
  TRegistrationList regs;
  regs.Add(fx.Owner(U("1/2")));
  grid.SetCells(13, 1, regs.SaveToCsvString(u','));
  QPointer<TFormLstReg> w = ShowFormLstReg(&grid, U("7"), U("1234"), QString(), fx.persons.SaveToCsvString(u','),
                                           fx.deeds.SaveToCsvString(u','), grid.Cells(13, 1), 1, {});
  w->Ctl().List.StrLstRefParc = {U("TEREN")};
  w->Ctl().List.StrLstSupParc = {U("SM=500")};
  w->Ctl().List.ValLstSupParc = {500};
  w->Refresh();
  if (!WaitFramed(w)) std::printf("NOFRAME\n");
  if (!WaitReady(w)) std::printf("NOTREADY\n");
  // The dialog is modal: it is typed into from inside its own loop, once it
  // is the active modal window with the keyboard in it.
  TModalSteps modal;
  modal.Push([&quota](QWidget* m) {
    auto* d = static_cast<TFormIntReg*>(m);
    QLineEdit* e = d->QuotaEdit();
    XClickIn(e, e->rect().center());
    if (!WaitUntil([e] { return e->hasFocus(); }, 15000))
      std::fprintf(stderr, "TIMEOUT waiting for the quota box to have the keyboard after the click\n");
    XKeyFocused(d, QStringLiteral("ctrl+a"));
    XType(quota);
    XClick(d->OkButton());
  }, [](QWidget* m) { return dynamic_cast<TFormIntReg*>(m) != nullptr; });
  TXStringGrid* g2 = w->GridOf(2);
  XClickIn(g2->viewport(), g2->CellRect(0, 1).center());
  WaitUntil([&] { return w->Modified() && modal.Idle(); }, 20000);
  if (!modal.Idle()) std::printf("NODIALOG\n");
  if (w->Modified()) std::printf("EDITED\n");
  QPushButton* save = w->findChild<QPushButton*>(QStringLiteral("ButtonSave"));
  XClick(save);
  WaitGone(w);
  if (w && w->isVisible()) return 1;
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly)) return 1;
  f.write(grid.Cells(13, 1).toUtf8());
  std::printf("SAVED\n");
  return 0;
}

// The file progress window of a row: the immovable number typed (copied
// into the other two), "Ok" clicked; the row's cell written to the file.
int InfoDos(const QString& file, const QString& nrIE) {
  QTemporaryDir settings;
  RecordsSettingsFileOverride() = settings.filePath(QStringLiteral("regs_probe.ini"));
  TXStringGrid grid;
  grid.SetColCount(15);
  grid.SetRowCount(2);
  grid.SetCells(2, 1, U("1234"));
  QPointer<TFormInfoDosar> w = ShowFormInfoDosar(&grid, QString(), U("1234"), 1, {});
  if (!WaitFramed(w)) std::printf("NOFRAME\n");
  if (!WaitReady(w)) std::printf("NOTREADY\n");
  TypeInto(w->EditNrIE, nrIE);
  XClick(w->ButtonOk);
  WaitGone(w);
  if (w && w->isVisible()) return 1;
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly)) return 1;
  f.write(grid.Cells(14, 1).toUtf8());
  std::printf("SAVED\n");
  return 0;
}

int Read(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return 1;
  TRegistrationList l;
  if (!l.LoadFromCsvString(QString::fromUtf8(f.readAll()), u',') || l.Count() != 1) return 1;
  const TFixture fx;
  TFormIntReg form(nullptr);
  fx.Show(form, l.GetRegistration(0));
  std::printf("APPNO %s\nQUOTA %s\nPERSONS %d\nDEED %s\nVALUE %s\n", qPrintable(form.AppNoEdit()->text()),
              qPrintable(form.QuotaEdit()->text()), l.GetRegistration(0).CountRefPers(),
              qPrintable(form.DeedCombo()->currentText()), qPrintable(form.ValueEdit()->text()));
  return 0;
}

int DeedFont(const QString& family) {
  QTemporaryDir settings;
  RecordsSettingsFileOverride() = settings.filePath(QStringLiteral("regs_probe.ini"));
  if (!family.isEmpty()) frame::IniFonts().winFontName = family;
  TFormIntReg form(nullptr);
  std::printf("DEEDFONT %s\n", qPrintable(form.DeedCombo()->font().family()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  const QString mode = args.value(0);
  if (mode == QLatin1String("shots") && args.size() >= 6) return Shots(args.mid(1));
  if (mode == QLatin1String("type") && args.size() >= 4) return Type(args[1], args[2], args[3], args.value(4));
  if (mode == QLatin1String("read") && args.size() >= 2) return Read(args[1]);
  if (mode == QLatin1String("window") && args.size() >= 3) return Window(args[1], args[2]);
  if (mode == QLatin1String("deedfont")) return DeedFont(args.value(1));
  if (mode == QLatin1String("infodos") && args.size() >= 3) return InfoDos(args[1], args[2]);
  std::fprintf(stderr, "usage: regs_probe shots LANG OTHER LIST OUTDIR PREFIX | type FILE APPNO QUOTA | window FILE QUOTA | infodos FILE NRIE | read FILE | deedfont [FAMILY]\n");
  return 2;
}
