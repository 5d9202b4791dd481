#include "PageWorksRegister.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "OptBind.h"
#include "ScreenProvider.h"
#include "VarMSO.h"

#include "OptPagesLang.h"

namespace plovit::cadastre::gui {

QString RegLucrTableName(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("Registru_lucrari");
  return documents::GetValidSheetName(text);
}

TOptPageRegLucr::TOptPageRegLucr(QWidget* parent) : TOptPageBase(parent) {
  setObjectName(QStringLiteral("TabRegLucrCP"));
  auto* g = new QGridLayout(this);
  CheckListBoxColRegLucrCP = new QListWidget(this);
  CheckListBoxColRegLucrCP->setObjectName(QStringLiteral("CheckListBoxColRegLucrCP"));
  g->addWidget(AddLabel(CheckListBoxColRegLucrCP,
                        QStringLiteral("Coloanele tabelului din registrul de lucrări:")),
               0, 0, 1, 2);
  g->addWidget(CheckListBoxColRegLucrCP, 1, 0, 3, 1);
  ToolButtonMoveUpColRegLucr = new QToolButton(this);
  ToolButtonMoveUpColRegLucr->setObjectName(QStringLiteral("ToolButtonMoveUpColRegLucr"));
  ToolButtonMoveUpColRegLucr->setArrowType(Qt::UpArrow);
  ToolButtonMoveUpColRegLucr->setToolTip(QStringLiteral("Mutaţi coloana în sus"));
  ToolButtonMoveDownColRegLucr = new QToolButton(this);
  ToolButtonMoveDownColRegLucr->setObjectName(QStringLiteral("ToolButtonMoveDownColRegLucr"));
  ToolButtonMoveDownColRegLucr->setArrowType(Qt::DownArrow);
  ToolButtonMoveDownColRegLucr->setToolTip(QStringLiteral("Mutaţi coloana în jos"));
  g->addWidget(ToolButtonMoveUpColRegLucr, 1, 1);
  g->addWidget(ToolButtonMoveDownColRegLucr, 2, 1);
  auto* n1 = new QLabel(QStringLiteral("Notă (*): Se completează manual de autorizat."), this);
  n1->setObjectName(QStringLiteral("LabelNoteManRegLucr"));
  auto* n2 = new QLabel(QStringLiteral("Notă: Respectaţi ordinea coloanelor."), this);
  n2->setObjectName(QStringLiteral("LabelNoteOrderRegLucr"));
  g->addWidget(n1, 4, 0, 1, 2);
  g->addWidget(n2, 5, 0, 1, 2);
  EditNumeTabRegLucr = MakeEdit("EditNumeTabRegLucr", 31);
  auto* row = new QGridLayout;
  GridRow(row, 0, QStringLiteral("Numele tabelului"), EditNumeTabRegLucr);
  g->addLayout(row, 6, 0, 1, 2);
  g->setRowStretch(3, 1);

  connect(CheckListBoxColRegLucrCP, &QListWidget::currentRowChanged, this,
          [this] { UpdateMoveColRegLucrButtons(); });
  // The first column is always used.
  connect(CheckListBoxColRegLucrCP, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
    if (CheckListBoxColRegLucrCP->row(it) == 0 && it->checkState() != Qt::Checked)
      it->setCheckState(Qt::Checked);
  });
  connect(ToolButtonMoveUpColRegLucr, &QToolButton::clicked, this, [this] { ToolButtonMoveUpColRegLucrClick(); });
  connect(ToolButtonMoveDownColRegLucr, &QToolButton::clicked, this,
          [this] { ToolButtonMoveDownColRegLucrClick(); });
  EditNumeTabRegLucr->installEventFilter(this);

  LoadOptRegLucr(TOptRegLucr());
  ApplyOptPagesLang(this);
}

bool TOptPageRegLucr::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditNumeTabRegLucr && event->type() == QEvent::FocusOut) EditNumeTabRegLucrExit();
  return TOptPageBase::eventFilter(watched, event);
}

namespace {

// The columns' list: name (a "*" marks a column not used to complete the
// documents), kind and use of each column, in the register's order.
void MoveRegLucrCols(TOptRegLucr& o, QObject* c, bool save) {
  auto* l = qobject_cast<QListWidget*>(c);
  if (!l) return;
  if (save) {
    for (int i = 0; i < l->count() && i < TOptRegLucr::kColCount; ++i) {
      const QListWidgetItem* it = l->item(i);
      TItemColRegLucr& col = o.RegLucrCols[size_t(i)];
      col.ColName = it->text().remove(u'*');
      col.TipInfo = TTipInfoRegLucr(it->data(Qt::UserRole).toInt());
      col.Utilizat = it->checkState() == Qt::Checked;
    }
    return;
  }
  const QSignalBlocker block(l);
  l->clear();
  for (int i = 0; i < TOptRegLucr::kColCount; ++i) {
    const TItemColRegLucr& col = o.RegLucrCols[size_t(i)];
    auto* it = new QListWidgetItem(col.ColName + (o.ItemIsUsedToCompl(i) ? QString() : QStringLiteral("*")), l);
    it->setData(Qt::UserRole, int(col.TipInfo));
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(col.Utilizat ? Qt::Checked : Qt::Unchecked);
  }
  l->setCurrentRow(-1);
}

const std::vector<TBind<TOptRegLucr>>& BindsRegLucr() {
  using R = TOptRegLucr;
  static const std::vector<TBind<R>> b = {
      {"reg_lucr", "CheckListBoxColRegLucrCP", MoveRegLucrCols},
      OPT_BIND("reg_lucr", "EditNumeTabRegLucr", NumeTab),
  };
  return b;
}

}  // namespace

void TOptPageRegLucr::LoadOptRegLucr(const TOptRegLucr& o) {
  LoadBinds(this, BindsRegLucr(), o);
  UpdateMoveColRegLucrButtons();
}

void TOptPageRegLucr::SaveOptRegLucr(TOptRegLucr& o) const {
  o.Init();
  SaveBinds(this, BindsRegLucr(), o);
}

void TOptPageRegLucr::UpdateMoveColRegLucrButtons() {
  const int i = CheckListBoxColRegLucrCP->currentRow();
  const int last = CheckListBoxColRegLucrCP->count() - 1;
  ToolButtonMoveUpColRegLucr->setEnabled(i > 1);
  ToolButtonMoveDownColRegLucr->setEnabled(i >= 1 && i < last);
}

void TOptPageRegLucr::MoveSelected(int delta) {
  QListWidget* l = CheckListBoxColRegLucrCP;
  const int i = l->currentRow(), j = i + delta;
  // The first column neither moves nor is passed.
  if (i < 1 || j < 1 || j >= l->count()) return;
  const QSignalBlocker block(l);
  QListWidgetItem* it = l->takeItem(i);
  l->insertItem(j, it);
  l->setCurrentRow(j);
}

void TOptPageRegLucr::ToolButtonMoveUpColRegLucrClick() {
  MoveSelected(-1);
  UpdateMoveColRegLucrButtons();
}

void TOptPageRegLucr::ToolButtonMoveDownColRegLucrClick() {
  MoveSelected(1);
  UpdateMoveColRegLucrButtons();
}

void TOptPageRegLucr::EditNumeTabRegLucrExit() {
  const QString t = EditNumeTabRegLucr->text();
  const QString v = RegLucrTableName(t);
  if (v != t) {
    EditNumeTabRegLucr->setText(v);
    Beep();
  }
}

}  // namespace plovit::cadastre::gui
