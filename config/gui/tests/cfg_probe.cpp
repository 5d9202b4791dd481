// The probe of the configuration dialog's real-window tests, run under a
// real X server:
//   cfg_probe LANGUAGE_FILE CONTROL_LIST PNG_PREFIX
//     shows every page at the dialog's size and reports each listed control
//     ("CTL page name visible inside fits text") and each page ("PAGE page w
//     h room sideways"), saving the page as PNG_PREFIX-pageN.png;
//   cfg_probe type PROGDIR PAGE,CONTROL,TEXT...
//     the dialog on the program folder: each step shows its page, clicks the
//     control, selects its text and types TEXT with xdotool; then a click on
//     OK; prints SAVED when the dialog closed with OK.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>

#include "CfgPageKit.h"
#include "FisInstr.h"
#include "FormCfgPlov.h"
#include "FormNivCul.h"
#include "LangFile.h"
#include "WindowProbe.h"

using namespace plovit::config;
using namespace plovit::config::gui;
using namespace plovit::test::probe;

namespace {

QString TextOf(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  return {};
}

bool Fits(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap()) return true;
  if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)) return w->width() >= w->sizeHint().width();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return QFontMetrics(g->font()).horizontalAdvance(g->title()) + 16 <= g->width();
  return true;
}

int Screens(const QString& lng, const QString& listFile, const QString& prefix) {
  plovit::frame::LangFile().LoadLangFromFile(lng);
  QTemporaryDir dir;
  const QString prog = dir.path() + QLatin1Char('/');
  plovit::InstrumentDefFileName() = prog + QStringLiteral("Instrument.def");
  TFormCfgPlov form(nullptr, prog, prog + QStringLiteral("Plovit.cfg"), prog + QStringLiteral("Plovit.ini"));
  form.show();
  WaitFramed(&form);
  SyncX();
  QFile list(listFile);
  if (!list.open(QIODevice::ReadOnly)) return 3;
  QList<QPair<int, QString>> controls;
  for (const QString& raw : QString::fromUtf8(list.readAll()).split(u'\n')) {
    const QStringList p = raw.simplified().split(u' ');
    if (p.size() < 2 || raw.startsWith(u'#')) continue;
    controls.append({p[0].toInt(), p[1]});
  }
  for (int page = 0; page < kCfgPageCount; ++page) {
    form.SelectCfgPage(page);
    // The page laid out (its posted layout and resize events handled).
    SyncX();
    QScrollArea* box = form.PageScrollBox(page);
    QWidget* content = box->widget();
    for (const auto& [p, name] : controls) {
      if (p != page) continue;
      auto* w = content->findChild<QWidget*>(name);
      if (!w) {
        std::printf("CTL %d %s 0 0 0 -\n", page, qPrintable(name));
        continue;
      }
      const QRect r(w->mapTo(content, QPoint(0, 0)), w->size());
      std::printf("CTL %d %s %d %d %d %s\n", page, qPrintable(name), w->isVisible() ? 1 : 0,
                  content->rect().contains(r) ? 1 : 0, Fits(w) ? 1 : 0, qPrintable(TextOf(w)));
    }
    std::printf("PAGE %d %d %d %d %d\n", page, content->width(), content->height(), box->viewport()->width(),
                box->horizontalScrollBar()->maximum() > 0 ? 1 : 0);
    content->grab().save(prefix + QStringLiteral("-page%1.png").arg(page));
    if (page == 0) form.grab().save(prefix + QStringLiteral("-dialog.png"));
  }
  std::fflush(stdout);
  return 0;
}

int Type(const QString& progDir, const QStringList& steps) {
  const QString prog = progDir + QLatin1Char('/');
  plovit::InstrumentDefFileName() = prog + QStringLiteral("Instrument.def");
  TFormCfgPlov form(nullptr, prog, prog + QStringLiteral("Plovit.cfg"), prog + QStringLiteral("Plovit.ini"));
  form.show();
  if (!WaitFramed(&form)) std::printf("NOFRAME\n");
  form.activateWindow();
  WaitReady(&form);
  for (const QString& step : steps) {
    const int page = step.section(u',', 0, 0).toInt();
    const QString name = step.section(u',', 1, 1), text = step.section(u',', 2);
    form.SelectCfgPage(page);
    WaitUntil([&] { return form.Page(page)->isVisible(); }, 10000);
    QWidget* c = form.Page(page)->findChild<QWidget*>(name);
    if (!c) {
      std::printf("NOCONTROL %s\n", qPrintable(name));
      continue;
    }
    form.PageScrollBox(page)->ensureWidgetVisible(c);
    // Scrolled into sight and painted there before the click.
    SyncX();
    ClickAt(c, c->rect().center());
    // A step without text is a click (a tool button): what it does happens
    // in its handler, done once the click's events are.
    if (text.isEmpty()) continue;
    const auto inside = [c] { return c->hasFocus() || c->isAncestorOf(QApplication::focusWidget()); };
    WaitUntil(inside, 10000);
    auto* edit = qobject_cast<QLineEdit*>(c);
    if (!edit) edit = c->findChild<QLineEdit*>();
    KeyUntil(&form, QStringLiteral("ctrl+a"), [edit] { return !edit || edit->selectedText() == edit->text(); },
             "the control's text selected");
    XTypeFocused(&form, text);
    WaitUntil([edit] { return !edit || !edit->text().isEmpty(); }, 10000);
    KeyUntil(&form, QStringLiteral("Tab"), [inside] { return !inside(); }, "the focus past the control");
  }
  auto* ok = form.findChild<QPushButton*>(QStringLiteral("ButtonOK"));
  ClickAt(ok, ok->rect().center());
  WaitUntil([&] { return !form.isVisible(); }, 10000);
  if (form.isVisible()) {
    std::printf("STILLOPEN %d %s\n", form.LastFault().Msg, qPrintable(form.LastFault().Ctl));
    form.reject();
  }
  if (form.Accepted()) std::printf("SAVED\n");
  std::fflush(stdout);
  return 0;
}

}  // namespace

// The colour-levels editor on its own: three levels shown, the first one's
// colour chosen by typing its name into the cell's list, OK; the levels it
// gives back printed as numbers.
int Levels(const QString& shot) {
  plovit::config::gui::TFormNivCul form(nullptr);
  form.SetLevels(QByteArray("\x01\x02\x03", 3));
  form.show();
  if (!WaitFramed(&form)) std::printf("NOFRAME\n");
  form.activateWindow();
  WaitReady(&form);
  if (!shot.isEmpty()) form.grab().save(shot);
  QTableWidget* grid = form.Grid();
  const QRect cell = grid->visualItemRect(grid->item(0, 0));
  ClickAt(grid->viewport(), cell.center());
  WaitUntil([grid] { return grid->currentRow() == 0 && grid->currentColumn() == 0 && grid->hasFocus(); }, 10000);
  // F2 opens the cell's list, the typed name picks the colour, Return
  // leaves it with the focus back on the grid.
  KeyUntil(&form, QStringLiteral("F2"), [grid] { return QApplication::focusWidget() && QApplication::focusWidget() != grid; },
           "the cell's list");
  XTypeFocused(&form, QStringLiteral("blue"));
  KeyUntil(&form, QStringLiteral("Return"), [grid] { return QApplication::focusWidget() == grid; }, "the list closed");
  auto* ok = form.findChild<QPushButton*>(QStringLiteral("ButtonOK"));
  ClickAt(ok, ok->rect().center());
  WaitUntil([&] { return !form.isVisible(); }, 10000);
  if (form.result() == QDialog::Accepted) {
    QStringList out;
    for (char c : form.Levels()) out << QString::number(quint8(c));
    std::printf("LEVELS %s\n", qPrintable(out.join(u' ')));
  } else {
    std::printf("NOTACCEPTED\n");
  }
  std::fflush(stdout);
  return 0;
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() >= 2 && args[0] == QLatin1String("type")) return Type(args[1], args.mid(2));
  if (!args.isEmpty() && args[0] == QLatin1String("levels")) return Levels(args.value(1));
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: cfg_probe LANGUAGE_FILE CONTROL_LIST PNG_PREFIX | type PROGDIR PAGE,CONTROL,TEXT...\n");
    return 2;
  }
  return Screens(args[0], args[1], args[2]);
}
