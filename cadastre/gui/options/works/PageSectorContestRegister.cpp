// The sector works' page "sc_cnt_regcontest": the contest register, its controls and their bind table.
#include "PagesSector.h"

#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>
#include <QToolTip>

#include <cstring>

#include "FontLst.h"
#include "ImageUtils.h"
#include "OptVUDShared.h"
#include "WorkPageGroup.h"
#include "WorkPageTexts.h"
#include "SectorPagesShared.h"

namespace plovit::cadastre::gui {

using namespace optkit;

namespace sectorpages {

const std::vector<TBind<TOptSectCad>>& BindsSectorContestRegister() {
  using R = TOptSectCad;
  static const std::vector<TBind<R>> b = {
      SC_MOVE("sc_cnt_regcontest", "CheckListBoxColRegEC", {
        auto* l = qobject_cast<QListWidget*>(c);
        if (!l) return;
        if (!s) {
          l->clear();
          for (const TItemColEvidContest& col : r.OptContest.RegEvidCols) {
            auto* it = new QListWidgetItem(col.ColName, l);
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            it->setData(Qt::UserRole, int(col.TipInfo));
            it->setCheckState(col.Utilizat ? Qt::Checked : Qt::Unchecked);
          }
          return;
        }
        for (int i = 0; i < kEvidContestCols && i < l->count(); ++i) {
          TItemColEvidContest& col = r.OptContest.RegEvidCols[size_t(i)];
          col.ColName = l->item(i)->text().remove(u'*');
          col.TipInfo = TTipInfoEvidContest(l->item(i)->data(Qt::UserRole).toInt());
          col.Utilizat = l->item(i)->checkState() == Qt::Checked;
        }
      }),
      OPT_BIND("sc_cnt_regcontest", "CheckBoxSaveModifToFis", OptContest.SaveModifToFis),
      OPT_BIND("sc_cnt_regcontest", "ButtonedEditFisEC", OptContest.FisReg),
  };
  return b;
}

}  // namespace sectorpages

using namespace sectorpages;

void TOptPagesSC::BuildContestRegister() {
  QWidget* p = PageSlot("sc_cnt_regcontest") = NewPage(this, QStringLiteral("TabRegEvidContest"));
  auto* list = AddCheckList(p, "CheckListBoxColRegEC",
                            U("Coloanele tabelului din registrul de evidenţă a contestaţiilor:"), {}, {});
  auto* bar = new QWidget(p);
  auto* h = new QHBoxLayout(bar);
  h->setContentsMargins(0, 0, 0, 0);
  auto* up = new QToolButton(bar);
  up->setObjectName(QStringLiteral("ToolButtonMoveUpColRegEC"));
  up->setArrowType(Qt::UpArrow);
  up->setToolTip(U("Mutaţi coloana în sus"));
  auto* down = new QToolButton(bar);
  down->setObjectName(QStringLiteral("ToolButtonMoveDownColRegEC"));
  down->setArrowType(Qt::DownArrow);
  down->setToolTip(U("Mutaţi coloana în jos"));
  h->addWidget(up);
  h->addWidget(down);
  h->addStretch(1);
  PageLayout(p)->insertWidget(PageLayout(p)->count() - 1, bar);
  up->setEnabled(false);
  down->setEnabled(false);
  connect(up, &QToolButton::clicked, this, [this] { MoveRegisterRow(-1); });
  connect(down, &QToolButton::clicked, this, [this] { MoveRegisterRow(1); });
  connect(list, &QListWidget::currentRowChanged, this, [this] { SetRegisterButtons(); });
  // The first column stays used.
  connect(list, &QListWidget::itemChanged, this, [this, list](QListWidgetItem* it) {
    if (!loadingRegister_ && list->row(it) == 0 && it->checkState() != Qt::Checked) it->setCheckState(Qt::Checked);
  });
  AddCheck(p, "CheckBoxSaveModifToFis", U("Salvează în fişier modificările făcute contestaţiilor"));
  QLineEdit* fis = AddPathEdit(p, "ButtonedEditFisEC", U("Fişierul cu registrul de evidenţă a contestaţiilor:"),
                               "ButtonOpenFisEC", U("Deschideţi fişierul"));
  InstallPathCharFilter(fis, form_);
  WatchSectorFileEdit(fis, Ctl<QPushButton>(this, "ButtonOpenFisEC"), false);
  AddButton(p, "ButtonSelFisEC", U("Selectaţi fişierul"));
  connect(Ctl<QPushButton>(this, "ButtonSelFisEC"), &QPushButton::clicked, this, [fis] {
    QString start;
    if (!fis->text().isEmpty()) {
      const QFileInfo fi(fis->text());
      if (fi.absoluteDir().exists()) {
        start = fi.absoluteFilePath();
      } else {
        // The nearest folder above that exists.
        QString p = fi.absolutePath();
        while (!QDir(p).exists()) {
          const QString up = QFileInfo(p).absolutePath();
          if (up == p) break;
          p = up;
        }
        start = p;
      }
    }
    const QString title = U("Alegeţi fişierul");
    const QString filter = U("Fişier csv (*.csv)");
    const auto& hook = OptPageDialogs().OpenFile;
    QString chosen = hook ? hook(fis, title, start, filter) : QFileDialog::getOpenFileName(fis, title, start, filter);
    if (chosen.isEmpty()) return;
    if (QFileInfo(chosen).suffix().isEmpty()) chosen += QStringLiteral(".csv");
    fis->setText(chosen);
    fis->setCursorPosition(int(chosen.size()));
  });
  connect(Ctl<QPushButton>(this, "ButtonOpenFisEC"), &QPushButton::clicked, this, [fis] {
    // Only the kind its chooser offers goes to the desktop's opener.
    const QFileInfo fi(fis->text());
    if (fi.isFile() && fi.suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0 &&
        OptPageDialogs().OpenWithDesktop)
      OptPageDialogs().OpenWithDesktop(fi.absoluteFilePath());
  });
}

void TOptPagesSC::MoveRegisterRow(int delta) {
  auto* list = Ctl<QListWidget>(this, "CheckListBoxColRegEC");
  const int row = list->currentRow();
  const int to = row + delta;
  if (row < 1 || to < 1 || to >= list->count()) return;
  loadingRegister_ = true;
  QListWidgetItem* it = list->takeItem(row);
  list->insertItem(to, it);
  loadingRegister_ = false;
  list->setCurrentRow(to);
  SetRegisterButtons();
}

void TOptPagesSC::SetRegisterButtons() {
  auto* list = Ctl<QListWidget>(this, "CheckListBoxColRegEC");
  const int row = list->currentRow();
  Ctl<QWidget>(this, "ToolButtonMoveUpColRegEC")->setEnabled(row > 1);
  Ctl<QWidget>(this, "ToolButtonMoveDownColRegEC")->setEnabled(row >= 1 && row < list->count() - 1);
}

}  // namespace plovit::cadastre::gui
