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

#include "CMProbeStart.h"
#include "FileDocCad.h"
#include "FormCheckTabCM.h"
#include "FrmFindReplace.h"
#include "FrmGenCMParts.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "PersonList.h"
#include "TypingWaits.h"
#include "WindowProbe.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace probe = plovit::test::probe;

namespace {

using cmprobe::Note;

// The scans of the persons of a row as saved.
QString ScansOf(const TFileDocCad& work, int row) {
  TPersonList l;
  if (!l.LoadFromCsvString(work.Rows().Cell(wcPersoane, row), u',')) return QStringLiteral("-");
  QStringList out;
  for (int i = 0; i < l.Count(); ++i) out << l.GetPerson(i).ScanFile;
  return out.join(u',');
}

// The lines of the message window.
QStringList ReportLines(TFormGenCM* form) {
  QStringList lines;
  if (auto* tree = form->CheckWindow() ? form->CheckWindow()->findChild<QTreeWidget*>() : nullptr)
    for (int i = 0; i < tree->topLevelItemCount(); ++i) lines << tree->topLevelItem(i)->text(0);
  return lines;
}

// A right click at a point of a widget, placed from its window's place on
// the X server.
void RightClick(QWidget* w, const QPoint& local) {
  QWidget* top = w->window();
  const QPoint at = (QPointF(w->mapTo(top, local)) * w->devicePixelRatioF()).toPoint();
  probe::XdoNow(QStringList{QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(top->winId())} +
                probe::MoveSync(w, local) + QStringList{QString::number(at.x()), QString::number(at.y())});
  probe::XdoNow({QStringLiteral("click"), QStringLiteral("3")});
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 8) {
    std::fprintf(stderr, "usage: gencm_files_probe WORK.CMxml SCAN1 SCAN2 OUTDIR SUFFIX RESULT.txt LANGFILE\n");
    return 2;
  }
  // The program's Romanian language file, as the program loads it.
  frame::LangFile().LoadLangFromFile(QString::fromLocal8Bit(argv[7]));
  frame::LoadCommonLangTexts();
  cmprobe::StartCommon(QString::fromLocal8Bit(argv[6]), 40000);
  const QString work = QString::fromLocal8Bit(argv[1]), outDir = QString::fromLocal8Bit(argv[4]),
                suffix = QString::fromLocal8Bit(argv[5]);
  const QStringList scans = {QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])};
  QTemporaryDir prog;
  TFormGenCM* form = cmprobe::OpenCMWindow(cmprobe::FilesIn(prog), work);
  if (!form) return 3;
  Note("opened", form->Editor().CurFileCM() == work ? "1" : "0");
  form->grab().save(QDir(outDir).filePath("gencm-files-main-" + suffix + ".png"));

  // The files a user picks in the dialog; the filter dialog left as it is.
  form->FileCmds->OpenFilesDialog = [&](const QString&, const QString&, const QString&) { return scans; };
  form->FileCmds->AttachFilterDialog = [](TFilterAttDeed& f) {
    f.Active = false;
    return true;
  };
  int questions = 0;
  bool answered = false;
  // Each question box, once framed, placed and active: the first ticks
  // "apply to all" and says Yes; a second one (there should be none) is
  // counted and shut with No.
  auto* watch = new QTimer;
  QObject::connect(watch, &QTimer::timeout, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || !probe::Framed(box) || box->property("seen").toBool()) return;
    box->setProperty("seen", true);
    ++questions;
    probe::WaitReady(box);
    if (questions == 1) {
      box->grab().save(QDir(outDir).filePath("gencm-attachq-" + suffix + ".png"));
      auto* all = box->findChild<QCheckBox*>(QStringLiteral("CheckBoxNoShow"));
      auto* yes = box->findChild<QPushButton*>(QStringLiteral("ButtonYes"));
      Note("applytoall", all && all->isVisible() ? all->text() : QStringLiteral("-"));
      if (all) {
        // On the box itself: the rest of the wide control takes no click.
        QStyleOptionButton opt;
        opt.initFrom(all);
        cmprobe::Click(all, all->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, all).center());
        cmprobe::WaitFor([all] { return all->isChecked(); }, 5000);
      }
      Note("ticked", all && all->isChecked() ? "1" : "0");
      if (yes) cmprobe::ClickMiddle(yes);
      answered = true;
    } else if (auto* no = box->findChild<QPushButton*>(QStringLiteral("ButtonNo"))) {
      cmprobe::ClickMiddle(no);
    }
  });
  watch->start(50);
  auto* attach = form->findChild<QToolButton*>(QStringLiteral("ToolButtonAttachScanFiles"));
  cmprobe::Activate(form);
  cmprobe::ClickMiddle(attach);
  // The question answered, the run over and its report in the message window.
  cmprobe::WaitFor(
      [&] {
        return answered && !QApplication::activeModalWidget() &&
               !ReportLines(form).filter(QStringLiteral("Număr acte ataşate")).isEmpty();
      },
      15000);
  watch->stop();
  Note("questions", QString::number(questions));
  Note("report", ReportLines(form).filter(QStringLiteral("Număr acte ataşate")).join(u'|'));
  form->grab().save(QDir(outDir).filePath("gencm-attach-" + suffix + ".png"));

  // Find: Ctrl+F, the text typed, the find-all button; the hits listed.
  cmprobe::Activate(form);
  cmprobe::KeyFocused(form, QStringLiteral("ctrl+f"));
  ui::TFormFindReplace* find = nullptr;
  cmprobe::WaitFor([&] { return (find = ui::FindReplaceDialog()) != nullptr; }, 5000);
  if (find && probe::WaitFramed(find) && probe::WaitReady(find)) {
    QLineEdit* text = find->LabeledEditTextToFind;
    cmprobe::ClickMiddle(text);
    probe::WaitKeys(text, "a click");
    cmprobe::KeyFocused(find, QStringLiteral("ctrl+a"));
    cmprobe::WaitFor([text] { return text->text().isEmpty() || text->selectedText() == text->text(); }, 5000);
    cmprobe::TypeFocused(find, QStringLiteral("Maria"));
    cmprobe::WaitFor([text] { return text->text() == QStringLiteral("Maria"); }, 5000);
    const int before = ReportLines(form).filter(QStringLiteral("Număr texte găsite")).size();
    cmprobe::ClickMiddle(find->ButtonReplaceAll);
    // The hits' count listed anew.
    cmprobe::WaitFor([&] { return ReportLines(form).filter(QStringLiteral("Număr texte găsite")).size() > before; }, 10000);
    form->grab().save(QDir(outDir).filePath("gencm-find-" + suffix + ".png"));
    find->grab().save(QDir(outDir).filePath("gencm-finddlg-" + suffix + ".png"));
    const QStringList lines = ReportLines(form);
    Note("find", lines.filter(QStringLiteral("Număr texte găsite")).join(u'|') + u'|' +
                     lines.filter(QStringLiteral("Rândul: 2, Coloana: 11")).join(u'|'));
    Note("findbutton", find->ButtonReplaceAll->text());
    find->close();
    cmprobe::WaitFor([find] { return !find->isVisible(); }, 5000);
  } else {
    Note("find", QStringLiteral("no window"));
  }

  // The table's menu: a right click on a cell of row 1, the menu pictured,
  // "Selectaţi tot" clicked; the whole table is selected.
  cmprobe::Activate(form);
  if (auto* grid = form->findChild<TXStringGrid*>(QStringLiteral("XStringGridParc"))) {
    RightClick(grid->viewport(), grid->CellRect(wcIdTeren, 1).center());
    QMenu* menu = nullptr;
    cmprobe::WaitFor(
        [&] {
          menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
          return menu && menu->isVisible();
        },
        10000);
    if (menu && menu->objectName() == QStringLiteral("PopupMenuGridCM")) {
      cmprobe::PopupTakesKeys(menu);
      menu->grab().save(QDir(outDir).filePath("gencm-gridmenu-" + suffix + ".png"));
      QStringList items;
      QAction* all = nullptr;
      for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        items << a->text();
        if (a->objectName() == QStringLiteral("SelectallGrid")) all = a;
      }
      Note("gridmenu", QString::number(items.size()) + u'|' + items.value(4));
      if (all) cmprobe::Click(menu, menu->actionGeometry(all).center());
      const auto wholeTable = [grid] {
        const TGridRect sel = grid->Selection();
        return sel.Top == grid->FixedRows() && sel.Bottom == grid->RowCount() - 1 && sel.Right == grid->ColCount() - 1;
      };
      cmprobe::WaitFor([&] { return !QApplication::activePopupWidget() && wholeTable(); }, 5000);
      Note("selectall", wholeTable() ? "1" : "0");
    } else {
      Note("gridmenu", QStringLiteral("no menu"));
    }
  }

  cmprobe::Activate(form);
  cmprobe::SaveWithCtrlS(form, work);
  {
    TFileDocCad back(false);
    int32_t ver = 0;
    const bool ok = back.LoadFromXmlFile(work, ver).Ok();
    Note("saved", ok ? ScansOf(back, 1) + u' ' + ScansOf(back, 2) : QStringLiteral("-"));
  }
  form->Editor().SetClean();
  form->close();
  return cmprobe::WriteResult() ? 0 : 4;
}
