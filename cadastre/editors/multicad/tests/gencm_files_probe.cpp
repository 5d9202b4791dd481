// The multiple-cadastre editor's scanned-deed attachment under a real X
// server, used as a new user would: a work whose two holders already have
// other scans attached is opened, the attach button is clicked (the chosen
// files stand for the file dialog), the question of the first holder is
// answered by ticking its apply-to-all box and clicking Yes with xdotool, so
// the second holder takes its new scan without a question; the report stays
// in the message window; the table's menu opened by a right click on a cell
// selects the whole table; Ctrl+S writes the table. Pictures at the
// window's default size.
//   gencm_files_probe WORK.CMxml SCAN1 SCAN2 OUTDIR SUFFIX RESULT.txt LANGFILE
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "FileDocCad.h"
#include "FormCheckTabCM.h"
#include "FrmFindReplace.h"
#include "FrmGenCM.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxSink.h"
#include "PersonList.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

QStringList gResult;
void Note(const QString& key, const QString& value) {
  gResult << key + u' ' + value;
  std::fprintf(stderr, "%s %s\n", qPrintable(key), qPrintable(value));
}

QPoint ScreenPixel(QWidget* w, const QPoint& local) {
  return (QPointF(w->mapToGlobal(local)) * w->devicePixelRatioF()).toPoint();
}

void Click(QWidget* w, const QPoint& local) {
  const QPoint at = ScreenPixel(w, local);
  probe::Xdo({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
  probe::Xdo({"click", "1"});
}

// The scans of the persons of a row as saved.
QString ScansOf(const TFileDocCad& work, int row) {
  TPersonList l;
  if (!l.LoadFromCsvString(work.Rows().Cell(wcPersoane, row), u',')) return QStringLiteral("-");
  QStringList out;
  for (int i = 0; i < l.Count(); ++i) out << l.GetPerson(i).ScanFile;
  return out.join(u',');
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plovit::ui::InstallMsgBoxSink();
  if (argc < 8) {
    std::fprintf(stderr, "usage: gencm_files_probe WORK.CMxml SCAN1 SCAN2 OUTDIR SUFFIX RESULT.txt LANGFILE\n");
    return 2;
  }
  // The program's Romanian language file, as the program loads it.
  frame::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[7]));
  frame::LoadCommonLangTexts();
  const QString resultFile = QString::fromLocal8Bit(argv[6]);
  QTimer::singleShot(40000, [resultFile] {
    std::fprintf(stderr, "the probe ran out of time\n");
    QFile out(resultFile);
    if (out.open(QIODevice::WriteOnly)) out.write((gResult.join(u'\n') + QStringLiteral("\ntimeout\n")).toUtf8());
    std::_Exit(5);
  });
  const QString work = QString::fromLocal8Bit(argv[1]), outDir = QString::fromLocal8Bit(argv[4]),
                suffix = QString::fromLocal8Bit(argv[5]);
  const QStringList scans = {QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])};
  QTemporaryDir prog;
  TCMEditorFiles files;
  files.iniFile = prog.filePath(QStringLiteral("Plovit.ini"));
  files.optFile = prog.filePath(QStringLiteral("VUD.ini"));
  files.exchFile = prog.filePath(QStringLiteral("Plovit.$$$"));
  auto* form = new TFormGenCM(files, QStringLiteral("/CM"), work);
  form->show();
  if (!probe::WaitFramed(form)) {
    std::fprintf(stderr, "the window was not framed\n");
    return 3;
  }
  form->FirstActivation();
  probe::Settle(500);
  Note("opened", form->Editor().CurFileCM() == work ? "1" : "0");
  form->grab().save(QDir(outDir).filePath("gencm-files-main-" + suffix + ".png"));

  // The files a user picks in the dialog; the filter dialog left as it is.
  form->OpenFilesDialog = [&](const QString&, const QString&, const QString&) { return scans; };
  form->AttachFilterDialog = [](TFilterAttDeed& f) {
    f.Active = false;
    return true;
  };
  int questions = 0;
  bool answered = false;
  // Each question box, once framed: the first ticks "apply to all" and says
  // Yes; a second one (there should be none) is counted and shut with No.
  auto* watch = new QTimer;
  QObject::connect(watch, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || !probe::Framed(box) || box->property("seen").toBool()) return;
    box->setProperty("seen", true);
    ++questions;
    probe::Settle(300);
    if (questions == 1) {
      box->grab().save(QDir(outDir).filePath("gencm-attachq-" + suffix + ".png"));
      auto* all = box->findChild<QCheckBox*>(QStringLiteral("CheckBoxNoShow"));
      auto* yes = box->findChild<QPushButton*>(QStringLiteral("ButtonYes"));
      Note("applytoall", all && all->isVisible() ? all->text() : QStringLiteral("-"));
      probe::Xdo({"windowactivate", "--sync", QString::number(box->winId())});
      probe::Settle(200);
      if (all) {
        // On the box itself: the rest of the wide control takes no click.
        QStyleOptionButton opt;
        opt.initFrom(all);
        Click(all, all->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, all).center());
      }
      probe::Settle(200);
      Note("ticked", all && all->isChecked() ? "1" : "0");
      if (yes) Click(yes, yes->rect().center());
      answered = true;
    } else if (auto* no = box->findChild<QPushButton*>(QStringLiteral("ButtonNo"))) {
      Click(no, no->rect().center());
    }
  });
  watch->start(50);
  auto* attach = form->findChild<QToolButton*>(QStringLiteral("ToolButtonAttachScanFiles"));
  form->activateWindow();
  probe::Settle(200);
  Click(attach, attach->rect().center());
  for (int i = 0; i < 200 && !answered; ++i) probe::Settle(50);
  probe::Settle(800);
  watch->stop();
  Note("questions", QString::number(questions));
  QStringList report;
  if (auto* tree = form->CheckWindow() ? form->CheckWindow()->findChild<QTreeWidget*>() : nullptr)
    for (int i = 0; i < tree->topLevelItemCount(); ++i) report << tree->topLevelItem(i)->text(0);
  Note("report", report.filter(QStringLiteral("Număr acte ataşate")).join(u'|'));
  form->grab().save(QDir(outDir).filePath("gencm-attach-" + suffix + ".png"));

  // Find: Ctrl+F, the text typed, the find-all button; the hits listed.
  form->activateWindow();
  probe::Settle(200);
  probe::Xdo({"key", "--window", QString::number(form->winId()), "ctrl+f"});
  ui::TFormFindReplace* find = nullptr;
  for (int i = 0; i < 100 && !(find = ui::FindReplaceDialog()); ++i) probe::Settle(50);
  if (find && probe::WaitFramed(find)) {
    probe::Xdo({"windowactivate", "--sync", QString::number(find->winId())});
    probe::Settle(200);
    Click(find->LabeledEditTextToFind, find->LabeledEditTextToFind->rect().center());
    probe::Xdo({"key", "ctrl+a"});
    probe::Xdo({"type", "--delay", "40", "Maria"});
    probe::Settle(200);
    Click(find->ButtonReplaceAll, find->ButtonReplaceAll->rect().center());
    probe::Settle(600);
    form->grab().save(QDir(outDir).filePath("gencm-find-" + suffix + ".png"));
    find->grab().save(QDir(outDir).filePath("gencm-finddlg-" + suffix + ".png"));
    QStringList lines;
    if (auto* tree = form->CheckWindow() ? form->CheckWindow()->findChild<QTreeWidget*>() : nullptr)
      for (int i = 0; i < tree->topLevelItemCount(); ++i) lines << tree->topLevelItem(i)->text(0);
    Note("find", lines.filter(QStringLiteral("Număr texte găsite")).join(u'|') + u'|' +
                     lines.filter(QStringLiteral("Rândul: 2, Coloana: 11")).join(u'|'));
    Note("findbutton", find->ButtonReplaceAll->text());
    find->close();
    probe::Settle(200);
  } else {
    Note("find", QStringLiteral("no window"));
  }

  // The table's menu: a right click on a cell of row 1, the menu pictured,
  // "Selectaţi tot" clicked; the whole table is selected.
  form->activateWindow();
  probe::Settle(200);
  if (auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"))) {
    const QRect cell = grid->CellRect(wcIdTeren, 1);
    const QPoint at = ScreenPixel(grid->viewport(), cell.center());
    probe::Xdo({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    probe::Xdo({"click", "3"});
    QMenu* menu = nullptr;
    for (int i = 0; i < 200; ++i) {
      menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu && menu->isVisible()) break;
      probe::Settle(50);
    }
    if (menu && menu->objectName() == QStringLiteral("PopupMenuGridCM")) {
      probe::Settle(300);
      menu->grab().save(QDir(outDir).filePath("gencm-gridmenu-" + suffix + ".png"));
      QStringList items;
      QAction* all = nullptr;
      for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        items << a->text();
        if (a->objectName() == QStringLiteral("SelectallGrid")) all = a;
      }
      Note("gridmenu", QString::number(items.size()) + u'|' + items.value(4));
      if (all) Click(menu, menu->actionGeometry(all).center());
      for (int i = 0; i < 100 && QApplication::activePopupWidget(); ++i) probe::Settle(50);
      probe::Settle(200);
      const TGridRect sel = grid->Selection();
      Note("selectall", sel.Top == grid->FixedRows() && sel.Bottom == grid->RowCount() - 1 &&
                                sel.Right == grid->ColCount() - 1
                            ? "1"
                            : "0");
    } else {
      Note("gridmenu", QStringLiteral("no menu"));
    }
  }

  form->activateWindow();
  probe::Settle(200);
  probe::Xdo({"key", "--window", QString::number(form->winId()), "ctrl+s"});
  probe::Settle(800);
  {
    TFileDocCad back(false);
    int32_t ver = 0;
    const bool ok = back.LoadFromXmlFile(work, ver).Ok();
    Note("saved", ok ? ScansOf(back, 1) + u' ' + ScansOf(back, 2) : QStringLiteral("-"));
  }
  form->Editor().ResetModified();
  form->close();
  QFile out(resultFile);
  if (!out.open(QIODevice::WriteOnly)) return 4;
  out.write((gResult.join(u'\n') + u'\n').toUtf8());
  return 0;
}
