// The probe of the street-name window under a real X server, over a sector
// table of three properties in the unit 100 of the register fixture.
//   street_probe shots REGDIR LANG.lng OTHER.lng OUTDIR PREFIX
//     shows the window at its default size, saves a picture and checks its
//     controls: visible, inside the window, buttons and labels whole, no
//     text of the other language ("SHOT file", "BAD what").
//   street_probe type REGDIR NEWNAME
//     types NEWNAME with xdotool beside "Str. Unirii", presses Enter, clicks
//     "Înlocuiţi" and prints the streets the table then holds ("STREET s").
//   street_probe notice REGDIR LANG.lng first|other [SHOT.png]
//     in the language of LANG.lng, with the program's own message boxes,
//     types a name without a street type beside "Str. Unirii": for the
//     notice that comes it prints its title and buttons ("TITLE t", "BUTTON
//     b" for each shown), ticks its box and clicks the first or the other
//     button with xdotool; then types another such name beside "Str.
//     Libertăţii" (a notice that comes again is answered the same way) and
//     prints how many notices came ("NOTICES n") and the documentation
//     options' switch ("SWITCH true|false|none").
#include <QAbstractButton>
#include <QCheckBox>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>

#include "CodPostVUD.h"
#include "FormReplaceStr.h"
#include "FrmMsgCont.h"
#include "LangTexts.h"
#include "MsgBoxSink.h"
#include "MyIniFis.h"
#include "Imobile.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "OcpiInfoVUD.h"
#include "RecordsKit.h"
#include "SirutaVUD.h"
#include "VudGlobals.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
using namespace plovit::test::probe;

namespace {

QString Plain(QString t) { return t.remove(u'&'); }

// Questions answered Yes and notices OK, so that no box waits for a user.
struct TYesSink : TMsgSink {
  int ShowConfirmMsg(const QString&, bool, bool, bool, bool) override { return mrYes; }
  int ShowMsgCont(bool, bool, const QString&, bool, bool& checked) override {
    checked = false;
    return mrYes;
  }
  void ShowErrMsg(const QString& t, bool, bool, bool) override { std::printf("ERROR %s\n", qPrintable(t)); }
  bool TakesFormlessMessages() const override { return true; }
};

bool LoadRegisters(const QString& dir) {
  ResetVocabRegisters();
  ResetVudGlobals();
  SetTextSeparators(QStringLiteral(","), QStringLiteral(","), QString::fromUtf8("şi"), {}, {});
  const QString d = dir + u'/';
  return ObjSiruta().LoadFromFile(d + QString::fromUtf16(kSirutaFileName), u';') &&
         ObjCodPost().LoadFromFile(d + QString::fromUtf16(kCodPostFileName), u';') &&
         ObjOcpiInfo().LoadOcpiInfoFromFile(d + QString::fromUtf16(kOcpiInfoFileName), u';');
}

QString Imob(const char* street, const char* building = nullptr) {
  auto set = [](TAddress& a, const char* name) {
    a.SetAddressSiruta(101);
    a.StreetType = 13;
    a.SetStreetName(QString::fromUtf8(name));
  };
  TImobil im;
  set(im.FAddress, street);
  if (building) {
    auto* c = new TParcela;
    c->FNumar = 1;
    set(c->EditAddress(), building);
    im.Parcele.Add(c);
  }
  return im.SaveToCsvString(u',');
}

void Fill(TXStringGrid& grid) {
  grid.SetColCount(15);
  grid.SetRowCount(4);
  grid.SetCells(10, 1, Imob("Unirii", "Horea"));
  grid.SetCells(10, 2, Imob("Libertăţii"));
  grid.SetCells(10, 3, Imob("Horea", "Libertatii"));
}

int Shots(const QStringList& a) {
  const QString regs = a[0], lng = a[1], otherLng = a[2], out = a[3], prefix = a[4];
  if (!LoadRegisters(regs)) return 3;
  QTemporaryDir settings;
  RecordsSettingsFileOverride() = settings.filePath(QStringLiteral("street_probe.ini"));
  frame::LangFile().LoadLangFromFile(lng);
  frame::TLangFile here(6000), there(6000);
  here.LoadLangFromFile(lng);
  there.LoadLangFromFile(otherLng);
  QSet<QString> hereAll, other;
  for (int i = 5500; i < 5600; ++i) hereAll << Plain(here.GetLangCapt(i)).trimmed();
  for (int i = 5500; i < 5600; ++i) {
    const QString t = Plain(there.GetLangCapt(i)).trimmed();
    if (!t.isEmpty() && !hereAll.contains(t)) other << t;
  }
  TXStringGrid grid;
  Fill(grid);
  TFormReplaceStr* d = ShowFormReplaceStr(&grid, TStreetTable::Sector, 100, false);
  WaitFramed(d);
  SyncX();
  const QString file = QDir(out).filePath(prefix + QStringLiteral("-street.png"));
  if (d->grab().save(file)) std::printf("SHOT %s\n", qPrintable(file));
  const QStringList controls = {"LabelListStr", "EditFindStr", "ButtonFindStr", "ToolButtonReloadStr", "ToolButtonAddRow", "ToolButtonDelRow",
                                "ToolButtonMoveUp", "ToolButtonMoveDown", "XStringGridStr", "GroupBoxMsg", "ToolButtonFindErr",
                                "LabelCountMsg", "ListBoxMsg", "LabelNota", "SizeCheckBoxModifAdrPers",
                                "SizeCheckConfirmStrPers", "ButtonReplace", "ButtonClose"};
  for (const QString& c : controls) {
    QWidget* w = d->findChild<QWidget*>(c);
    if (!w) {
      std::printf("BAD %s missing\n", qPrintable(c));
      continue;
    }
    if (!w->isVisibleTo(d)) std::printf("BAD %s hidden\n", qPrintable(c));
    if (!d->rect().contains(QRect(w->mapTo(d, QPoint(0, 0)), w->size()))) std::printf("BAD %s outside\n", qPrintable(c));
  }
  QStringList texts{d->windowTitle()};
  for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(d)) {
      texts << Plain(b->text());
      if (!b->text().isEmpty() && b->width() < b->sizeHint().width()) std::printf("BAD cut %s\n", qPrintable(b->text()));
    }
  for (QLabel* l : d->findChildren<QLabel*>())
    if (l->isVisibleTo(d)) {
      texts << Plain(l->text());
      if (!l->wordWrap() && l->width() < l->sizeHint().width()) std::printf("BAD label-cut %s\n", qPrintable(l->text()));
    }
  for (int c = 1; c < 3; ++c) texts << d->GridStr->Cells(c, 0);
  for (const QString& t : texts)
    if (!t.isEmpty() && other.contains(t.trimmed())) std::printf("BAD other-language %s\n", qPrintable(t));
  if (d->RowCountData() != 4) std::printf("BAD streets %d\n", d->RowCountData());
  if (d->ListBoxMsg->count() < 1) std::printf("BAD no check message\n");
  d->close();
  SyncX();
  return 0;
}

int Type(const QString& regs, const QString& name) {
  if (!LoadRegisters(regs)) return 3;
  QTemporaryDir settings;
  RecordsSettingsFileOverride() = settings.filePath(QStringLiteral("street_probe.ini"));
  TYesSink sink;
  SetMsgSink(&sink);
  TXStringGrid grid;
  Fill(grid);
  TFormReplaceStr* d = ShowFormReplaceStr(&grid, TStreetTable::Sector, 100, false);
  if (!WaitFramed(d)) std::printf("NOFRAME\n");
  if (!WaitReady(d)) std::printf("NOTREADY\n");
  int row = -1;
  for (int r = 0; r < d->RowCountData(); ++r)
    if (d->OldName(r) == QStringLiteral("Str. Unirii")) row = r;
  if (row < 0) {
    std::printf("NOROW\n");
    return 1;
  }
  const QRect cell = d->GridStr->CellRect(2, row + 1);
  const QString before = d->NewName(row);
  XClickIn(d->GridStr->viewport(), cell.center());
  // The table or the cell's editor, which the click may open, has the keyboard.
  const auto tableHasKeyboard = [&] {
    QWidget* f = QApplication::focusWidget();
    return f && (f == d->GridStr || d->GridStr->isAncestorOf(f));
  };
  if (!WaitUntil([&] { return d->GridStr->Row() == row + 1 && d->GridStr->Col() == 2 && tableHasKeyboard(); }, 15000))
    std::fprintf(stderr, "TIMEOUT waiting for the street's new-name cell to be current after the click\n");
  // An editor the click opened holds the old text: all of it replaced.
  if (QApplication::focusWidget() != d->GridStr) XKeyFocused(d, QStringLiteral("ctrl+a"));
  XType(name);
  XKeyFocused(d, QStringLiteral("Return"));
  // The name is in once the cell's editor has closed (the keyboard back on
  // the table) and the cell changed
  // (the table writes it in its own form).
  if (!WaitUntil([&] {
        return QApplication::focusWidget() == d->GridStr && !d->NewName(row).isEmpty() && d->NewName(row) != before &&
               d->ButtonReplace->isEnabled();
      }, 15000))
    std::fprintf(stderr, "TIMEOUT waiting for the typed name to be in its cell\n");
  std::printf("TYPED %s\n", qPrintable(d->NewName(row)));
  XClick(d->ButtonReplace);
  const auto streets = [&] {
    TRowHost h;
    h.RowCount = [&] { return grid.RowCount(); };
    h.Cell = [&](int c, int r) { return grid.Cells(c, r); };
    return GatherStreets(h, TStreetTable::Sector, false, 100);
  };
  // The replacement reaches the rows' addresses.
  if (!WaitUntil([&] { return !streets().contains(QStringLiteral("Str. Unirii")); }, 15000))
    std::fprintf(stderr, "TIMEOUT waiting for the replacement to reach the rows\n");
  for (const QString& s : streets()) std::printf("STREET %s\n", qPrintable(s));
  d->close();
  SyncX();
  SetMsgSink(nullptr);
  return 0;
}

// Types `name` into the new-name cell of the street `old` and waits for it
// to be in (a notice it brings is answered meanwhile by the watch).
bool TypeNewName(TFormReplaceStr* d, const QString& old, const QString& name) {
  int row = -1;
  for (int r = 0; r < d->RowCountData(); ++r)
    if (d->OldName(r) == old) row = r;
  if (row < 0) return false;
  const QString before = d->NewName(row);
  XClickIn(d->GridStr->viewport(), d->GridStr->CellRect(2, row + 1).center());
  const auto tableHasKeyboard = [&] {
    QWidget* f = QApplication::focusWidget();
    return f && (f == d->GridStr || d->GridStr->isAncestorOf(f));
  };
  if (!WaitUntil([&] { return d->GridStr->Row() == row + 1 && d->GridStr->Col() == 2 && tableHasKeyboard(); }, 15000))
    return false;
  if (QApplication::focusWidget() != d->GridStr) XKeyFocused(d, QStringLiteral("ctrl+a"));
  XType(name);
  XKeyFocused(d, QStringLiteral("Return"));
  return WaitUntil([&] {
    return !QApplication::activeModalWidget() && QApplication::focusWidget() == d->GridStr &&
           !d->NewName(row).isEmpty() && d->NewName(row) != before;
  }, 20000);
}

int Notice(const QString& regs, const QString& lng, bool first, const QString& shot) {
  if (!LoadRegisters(regs)) return 3;
  QTemporaryDir settings;
  RecordsSettingsFileOverride() = settings.filePath(QStringLiteral("street_probe.ini"));
  VudIniFileName = settings.filePath(QStringLiteral("VUD.ini"));
  frame::LangFile().LoadLangFromFile(lng);
  frame::LoadCommonLangTexts();
  ui::InstallMsgBoxSink();
  TXStringGrid grid;
  Fill(grid);
  TFormReplaceStr* d = ShowFormReplaceStr(&grid, TStreetTable::Sector, 100, false);
  if (!WaitFramed(d)) std::printf("NOFRAME\n");
  if (!WaitReady(d)) std::printf("NOTREADY\n");
  int notices = 0;
  QPointer<QWidget> answered;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* m = qobject_cast<ui::TFormMsgCont*>(QApplication::activeModalWidget());
    if (!m || m == answered || !m->isActiveWindow() || !Framed(m)) return;
    answered = m;
    ++notices;
    std::printf("TITLE %s\n", qPrintable(m->windowTitle()));
    for (QAbstractButton* b : {m->ButtonYes, m->ButtonNo, m->ButtonCancel})
      if (b->isVisible()) {
        std::printf("BUTTON %s\n", qPrintable(Plain(b->text())));
        if (b->width() < b->sizeHint().width() || !m->rect().contains(QRect(b->mapTo(m, QPoint()), b->size())))
          std::printf("BAD cut %s\n", qPrintable(b->text()));
      }
    if (!shot.isEmpty() && notices == 1) {
      Settle(300);
      QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot});
    }
    XClickIn(m->CheckBoxNoShow, QPoint(6, m->CheckBoxNoShow->height() / 2));
    if (!WaitUntil([m] { return m->CheckBoxNoShow->isChecked(); }, 5000)) std::printf("BAD box not ticked\n");
    XClick(first ? m->ButtonYes : m->ButtonNo);
  });
  watch.start(50);
  if (!TypeNewName(d, QStringLiteral("Str. Unirii"), QStringLiteral("Eroilor"))) std::printf("BAD first name\n");
  if (!TypeNewName(d, QString::fromUtf8("Str. Libertăţii"), QStringLiteral("Zorilor"))) std::printf("BAD second name\n");
  watch.stop();
  std::printf("NOTICES %d\n", notices);
  const TIniFis ini(VudIniFileName, true);
  const QString key = QStringLiteral("ShowMsgNotIdStrada");
  std::printf("SWITCH %s\n", !ini.ValueExists(QStringLiteral("ShowMsg"), key)                       ? "none"
                              : ini.ReadBool(QStringLiteral("ShowMsg"), key, true) ? "true"
                                                                                   : "false");
  d->close();
  SyncX();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  const QString mode = args.value(0);
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  if (mode == QLatin1String("shots") && args.size() >= 6) return Shots(args.mid(1));
  if (mode == QLatin1String("type") && args.size() >= 3) return Type(args[1], args[2]);
  if (mode == QLatin1String("notice") && args.size() >= 4)
    return Notice(args[1], args[2], args[3] == QLatin1String("first"), args.value(4));
  std::fprintf(stderr, "usage: street_probe shots REGDIR LANG OTHER OUTDIR PREFIX | type REGDIR NEWNAME | notice REGDIR LANG first|other [SHOT]\n");
  return 2;
}
