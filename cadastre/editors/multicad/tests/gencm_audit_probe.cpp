// The multiple-cadastre editor's row filter and land-title comparison under a
// real X server, used as a new user would: the filter button clicked, a tarla
// number typed into the search dialog and "Căutaţi" clicked, the report read
// from the message window; then the DDAPT menu's comparison clicked, the
// parcel choice answered with its check-all box and Enter, a second run's
// choice shut with Escape. Pictures at the window's default size.
//   gencm_audit_probe WORK.CMxml EXTRACT.mdb OUTDIR SUFFIX RESULT.txt LANGFILE
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>

#include "CMProbeStart.h"
#include "DlgTextsVUD.h"
#include "FormCheckTabCM.h"
#include "FrmGenCMParts.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "TypingWaits.h"
#include "WindowProbe.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using cmprobe::Click;
using cmprobe::Note;

// Every line of the message window, children indented by two blanks.
QStringList Lines(TFormGenCM* form) {
  QStringList out;
  auto* tree = form->CheckWindow() ? form->CheckWindow()->findChild<QTreeWidget*>() : nullptr;
  if (!tree) return out;
  std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* it, int depth) {
    out << QString(depth * 2, u' ') + it->text(0);
    for (int i = 0; i < it->childCount(); ++i) walk(it->child(i), depth + 1);
  };
  for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i), 0);
  return out;
}

QWidget* Modal(const char* name) {
  QWidget* box = QApplication::activeModalWidget();
  return box && box->objectName() == QLatin1String(name) && probe::Framed(box) ? box : nullptr;
}

QMenu* OpenMenu(TFormGenCM* form) {
  auto* b = form->findChild<QToolButton*>(QStringLiteral("ToolButtonDDAPT"));
  QMenu* m = b ? b->menu() : nullptr;
  return m && m->isVisible() ? m : nullptr;  // a popup has no frame of the window manager
}

// The menu open and on the screen, its items ready for a click.
QMenu* ShownMenu(TFormGenCM* form) {
  QMenu* m = OpenMenu(form);
  if (m) cmprobe::PopupTakesKeys(m);
  return m;
}

void ClickAction(QMenu* m, const char* name) {
  for (QAction* a : m->actions())
    if (a->objectName() == QLatin1String(name)) Click(m, m->actionGeometry(a).center());
}

void ClickCheckBox(QCheckBox* all) {
  QStyleOptionButton opt;
  opt.initFrom(all);
  Click(all, all->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, all).center());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 7) {
    std::fprintf(stderr, "usage: gencm_audit_probe WORK.CMxml EXTRACT.mdb OUTDIR SUFFIX RESULT.txt LANGFILE\n");
    return 2;
  }
  frame::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[6]));
  frame::LoadCommonLangTexts();
  InitDlgTextsVUD();
  cmprobe::StartCommon(QString::fromLocal8Bit(argv[5]), 60000);
  const QString work = QString::fromLocal8Bit(argv[1]), mdb = QString::fromLocal8Bit(argv[2]),
                outDir = QString::fromLocal8Bit(argv[3]), suffix = QString::fromLocal8Bit(argv[4]);
  QTemporaryDir prog;
  // A box that stays open names itself on stderr (a probe must say what it saw).
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m) return;
    QString texts;
    for (QLabel* l : m->findChildren<QLabel*>()) texts += l->text() + u'|';
    std::fprintf(stderr, "open box: %s %s\n", qPrintable(m->objectName()), qPrintable(texts));
  });
  watch.start(3000);
  TFormGenCM* form = cmprobe::OpenCMWindow(cmprobe::FilesIn(prog), work);
  if (!form) return 3;

  // Each step waits for its window (a dialog's or menu's own event loop runs
  // meanwhile, so the steps are driven by a timer) and then acts on it.
  struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
  };
  auto* ddapt = form->findChild<QToolButton*>(QStringLiteral("ToolButtonDDAPT"));
  auto* filter = form->findChild<QToolButton*>(QStringLiteral("ToolButtonFiltreCM"));
  auto idle = [form](const char* text) {
    return !QApplication::activeModalWidget() && !Lines(form).filter(QString::fromUtf8(text)).isEmpty();
  };
  QList<Step> steps = {
      {[] { return true; }, [&] {
         cmprobe::Activate(form);
         Click(filter, filter->rect().center());
       }},
      {[] { return Modal("FormFilterImob") != nullptr; }, [&] {
         QWidget* dlg = Modal("FormFilterImob");
         probe::WaitReady(dlg);
         dlg->grab().save(QDir(outDir).filePath("gencm-filterdlg-" + suffix + ".png"));
         Note("filterdlg", dlg->windowTitle());
         auto* memo = dlg->findChild<QPlainTextEdit*>(QStringLiteral("MemoLstNrTarla"));
         auto* search = dlg->findChild<QPushButton*>(QStringLiteral("ButtonSearch"));
         if (!memo || !search) return;
         Click(memo, memo->rect().center());
         probe::WaitKeys(memo, "a click");
         // The dialog keeps its last criteria: all of them replaced.
         cmprobe::KeyFocused(dlg, QStringLiteral("ctrl+a"));
         cmprobe::WaitFor(
             [memo] { return memo->toPlainText().isEmpty() || memo->textCursor().selectedText().size() == memo->toPlainText().size(); },
             5000);
         cmprobe::TypeFocused(dlg, QStringLiteral("12"));
         cmprobe::WaitFor([memo] { return memo->toPlainText() == QStringLiteral("12"); }, 5000);
         Note("typed", memo->toPlainText());
         Click(search, search->rect().center());
       }},
      {[&] { return idle("Număr imobile identificate"); }, [&] {
         const QStringList l = Lines(form);
         Note("filter", l.filter(QStringLiteral("Imobilul cu număr lucrare")).join(u'|'));
         Note("filtercount", l.filter(QStringLiteral("Număr imobile identificate")).join(u'|').trimmed());
         form->grab().save(QDir(outDir).filePath("gencm-filter-" + suffix + ".png"));
         cmprobe::Activate(form);
         Click(ddapt, ddapt->rect().center());
       }},
      {[&] { return OpenMenu(form) != nullptr; }, [&] { ClickAction(ShownMenu(form), "ToolButtonCompareInDB"); }},
      {[] { return Modal("FormDlgCheckGridItem") != nullptr; }, [&] {
         QWidget* c = Modal("FormDlgCheckGridItem");
         probe::WaitReady(c);
         c->grab().save(QDir(outDir).filePath("gencm-choice-" + suffix + ".png"));
         Note("choice", c->windowTitle());
         if (auto* all = c->findChild<QCheckBox*>(QStringLiteral("CheckBoxAll"))) {
           ClickCheckBox(all);
           cmprobe::WaitFor([all] { return all->isChecked(); }, 5000);
           Note("checkall", all->isChecked() ? "1" : "0");
         }
         cmprobe::KeyFocused(c, QStringLiteral("Return"));
       }},
      {[&] { return idle("VERIFICARE PERSOANE DEFUNCTE"); }, [&] {
         const QStringList l = Lines(form);
         Note("selected", l.filter(QStringLiteral("parcele selectate")).join(u'|').trimmed());
         Note("sections", QString::number(l.filter(QStringLiteral("VERIFICARE ")).size()));
         form->grab().save(QDir(outDir).filePath("gencm-ddapt-" + suffix + ".png"));
         cmprobe::Activate(form);
         Click(ddapt, ddapt->rect().center());
       }},
      {[&] { return OpenMenu(form) != nullptr; }, [&] { ClickAction(ShownMenu(form), "ToolButtonCompareInDB"); }},
      {[] { return Modal("FormDlgCheckGridItem") != nullptr; }, [&] {
         QWidget* c = Modal("FormDlgCheckGridItem");
         probe::WaitReady(c);
         cmprobe::KeyFocused(c, QStringLiteral("Escape"));
       }},
      {[&] { return idle("VERIFICARE PERSOANE DEFUNCTE"); }, [&] {
         Note("escaped", Lines(form).filter(QStringLiteral("parcelă neselectată")).join(u'|').trimmed());
       }},
  };
  int next = 0, acted = 0;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    static int ticks = 0;
    if (++ticks % 40 == 0) {
      QWidget* m = QApplication::activeModalWidget();
      QString texts;
      if (m)
        for (QLabel* l : m->findChildren<QLabel*>()) texts += l->text() + u'|';
      std::fprintf(stderr, "waiting at step %d (modal: %s %s)\n", next, m ? qPrintable(m->objectName()) : "none",
                   qPrintable(texts));
    }
    if (next >= steps.size() || !steps[next].ready()) return;
    // The act runs from a timer of its own: a dialog it opens runs its loop
    // there, and this driver keeps ticking inside it.
    const int at = next++;
    QTimer::singleShot(0, [&steps, &acted, at] {
      steps[at].act();
      ++acted;
    });
  });
  form->grab().save(QDir(outDir).filePath("gencm-audit-main-" + suffix + ".png"));
  Note("filtervisible", filter->isVisible() ? "1" : "0");
  Note("ddaptvisible", ddapt->isVisible() ? "1" : "0");
  driver.start(50);
  form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisMdb"))->setText(mdb);
  // Every step has acted (the last one's act has returned); the probe's
  // bound ends a step that never comes.
  cmprobe::WaitFor([&] { return acted == steps.size(); }, 60000);
  driver.stop();

  form->Editor().SetClean();
  form->close();
  return cmprobe::WriteResult() ? 0 : 4;
}
