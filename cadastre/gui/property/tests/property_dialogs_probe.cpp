// Shows one of the property dialogs under a real X server and reports, for
// each of its named controls, whether it is visible, inside the window and
// wide enough for its text, and the text; saves the window as a PNG.
//   property_dialogs_probe LANGUAGE_FILE DIALOG PNG_FILE
// DIALOG: intui, mentteren or mentconstr. Output lines: "CONTROL name visible
// inside fits text", then "WINDOW w h".
//   property_dialogs_probe --type OUT_FILE SETTINGS_FILE COL,ROW,TEXT...
// Opens the units dialog over one unit as ShowFormIntUI does, clicks each
// cell with xdotool, types the text and Enter, clicks "Salvaţi" and writes the
// units and common parts handed back into OUT_FILE; prints "SAVED".
//   property_dialogs_probe --type-year YEAR
// Opens the building mention dialog as ShowFormMakeMentConstr does, ticks
// "Anul construirii", types YEAR into the year picker, steps it up once with
// the Up key and saves; prints "MENTION " and the mention handed back.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QCheckBox>
#include <QDateEdit>

#include <cstdio>
#include <functional>
#include <memory>

#include "WindowFrame.h"
#include "FrmIntUI.h"
#include "FrmMakeMentConstr.h"
#include "FrmMakeMentTeren.h"
#include "LangFile.h"
#include "XStringGrid.h"
#include "WindowProbe.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
using namespace plovit::test::probe;

namespace {


// The room a control gives its text, and the text.
void Report(QWidget* form, QWidget* w) {
  QString text;
  int need = 0, room = 0;
  const QFontMetrics fm(w->font());
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    text = b->text();
    need = fm.horizontalAdvance(QString(text).remove(u'&'));
    room = need + b->width() - b->sizeHint().width();
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    text = l->text();
    need = fm.horizontalAdvance(QString(text).remove(u'&'));
    room = l->wordWrap() ? need : l->contentsRect().width();
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    text = g->title();
    need = fm.horizontalAdvance(text);
    room = g->width() - 16;
  }
  const QRect inForm(w->mapTo(form, QPoint(0, 0)), w->size());
  std::printf("CONTROL %s %d %d %d %s\n", qPrintable(w->objectName()), w->isVisible() ? 1 : 0,
              form->rect().contains(inForm) ? 1 : 0, need <= room ? 1 : 0, qPrintable(text));
}

int TypeUnits(const QString& out, const QString& settings, const QStringList& steps) {
  FormIntUISettingsFile() = settings;
  TIUinfo u;
  u.Identifier = 1, u.NrAp = QStringLiteral("1"), u.Sutila = 50, u.TipCota = 0;
  u.CotaPartCom = QStringLiteral("1/2"), u.Mentiuni = QStringLiteral("ap. 1");
  TLstIUinfo units{u};
  TLstPartiComInfo parts{{QStringLiteral("acoperis")}};
  bool changed = false;
  // The dialog is modal: it is typed into from inside its own loop, once it
  // is the active modal window; each cell is typed into once it is current.
  TModalSteps modal;
  modal.Push([&](QWidget* m) {
    auto* shown = static_cast<TFormIntUI*>(m);
    TXStringGrid* grid = shown->XStringGridUI;
    for (const QString& step : steps) {
      const QStringList f = step.split(u',');
      if (f.size() < 3) continue;
      const int col = f[0].toInt(), row = f[1].toInt();
      const QString text = f.mid(2).join(u',');
      if (row >= grid->RowCount()) grid->SetRowCount(row + 1);
      grid->SetLeftCol(1);
      if (col > 8) grid->SetLeftCol(col - 4);
      SyncX();
      XClickIn(grid->viewport(), grid->CellRect(col, row).center());
      if (!WaitUntil([&] {
            QWidget* k = QApplication::focusWidget();
            return grid->Col() == col && grid->Row() == row && k && (k == grid || grid->isAncestorOf(k));
          }, 15000))
        std::fprintf(stderr, "TIMEOUT waiting for cell %d,%d to be current after the click\n", col, row);
      XType(text);
      // Enter is handled once xdotool has ended and the events it made are
      // answered (a round trip to the X server): a share typed into a
      // fraction row is stored in its own form, which may be what it was.
      XKeyFocused(shown, QStringLiteral("Return"));
    }
    XClick(shown->ButtonSave);
  }, [](QWidget* m) { return dynamic_cast<TFormIntUI*>(m) != nullptr; });
  const bool ok = ShowFormIntUI(nullptr, 0, QStringLiteral("12"), QStringLiteral("C1"), units, parts, changed);
  QFile f(out);
  if (!f.open(QIODevice::WriteOnly)) return 2;
  for (const TIUinfo& x : units)
    f.write(QStringLiteral("UNIT %1|%2|%3|%4|%5|%6|%7\n")
                .arg(x.Identifier)
                .arg(x.NrAp)
                .arg(x.Sutila)
                .arg(x.TipCota)
                .arg(x.CotaPartCom, x.CotaTerenIndiv, x.Mentiuni)
                .toUtf8());
  for (const TPartiComInfo& p : parts) f.write(("PART " + p.TipParteCom + "\n").toUtf8());
  f.write(changed ? "CHANGED\n" : "UNCHANGED\n");
  f.close();
  if (ok) std::printf("SAVED\n");
  std::fflush(stdout);
  return 0;
}

int TypeYear(const QString& year) {
  QString mention;
  QTimer::singleShot(0, [&] {
    TFormMakeMentConstr* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = dynamic_cast<TFormMakeMentConstr*>(w)) shown = f;
    // Each step waits for what it did: a click or a key on a loaded machine
    // lands late, and the next one must not overtake it.
    const auto step = [&](const char* what, const std::function<bool()>& done) {
      if (WaitUntil(done, 20000)) return true;
      std::fprintf(stderr, "TIMEOUT after 20 s waiting for %s\n", what);
      shown->reject();
      return false;
    };
    if (!shown) return;
    shown->activateWindow();
    if (!WaitReady(shown)) return shown->reject();
    XClickIn(shown->CheckAn, QPoint(8, shown->CheckAn->height() / 2));
    if (!step("the year box ticked", [&] { return shown->CheckAn->isChecked() && shown->DateAn->isEnabled(); })) return;
    XClickIn(shown->DateAn, QPoint(12, shown->DateAn->height() / 2));
    if (!step("the year picker to have the focus", [&] { return shown->DateAn->hasFocus(); })) return;
    XKeyFocused(shown, QStringLiteral("ctrl+a"));
    XType(year);
    if (!step("the typed year in the picker", [&] { return shown->DateAn->text() == year; })) return;
    XKeyFocused(shown, QStringLiteral("Up"));
    if (!step("the year stepped up", [&] { return shown->DateAn->text() == QString::number(year.toInt() + 1); }))
      return;
    XClick(shown->ButtonSave);
  });
  const bool ok = ShowFormMakeMentConstr(nullptr, 1, 0, QStringLiteral("80"), QString(), mention);
  std::printf("MENTION %s\n", ok ? qPrintable(mention) : "");
  std::fflush(stdout);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc >= 4 && QLatin1String(argv[1]) == QLatin1String("--type"))
    return TypeUnits(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), app.arguments().mid(4));
  if (argc >= 3 && QLatin1String(argv[1]) == QLatin1String("--type-year"))
    return TypeYear(QString::fromLocal8Bit(argv[2]));
  if (argc < 4) return 2;
  frame::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[1]));
  QTemporaryDir dir;
  FormIntUISettingsFile() = dir.filePath(QStringLiteral("Plovit.ini"));
  const QString which = QString::fromLocal8Bit(argv[2]);
  std::unique_ptr<QDialog> form;
  if (which == QLatin1String("intui")) {
    auto* f = new TFormIntUI(nullptr);
    f->SetValues(0, QStringLiteral("12"), QStringLiteral("C1"), 1, {}, {});
    form.reset(f);
  } else if (which == QLatin1String("mentteren")) {
    form.reset(new TFormMakeMentTeren(nullptr, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
  } else if (which == QLatin1String("mentconstr")) {
    auto* f = new TFormMakeMentConstr(nullptr);
    f->Preset(2, 4, QStringLiteral("120.5"), QStringLiteral("240"));
    form.reset(f);
  } else {
    return 2;
  }
  // Measured once the server shows the window and what its showing queued
  // (layouts, column widths) is handled.
  form->show();
  if (!WaitFramed(form.get())) return 3;
  HandleQueued();
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (w->objectName().isEmpty()) continue;
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w))
      Report(form.get(), w);
  }
  std::printf("WINDOW %d %d\n", form->width(), form->height());
  std::fflush(stdout);
  form->grab().save(QString::fromLocal8Bit(argv[3]));
  return 0;
}
