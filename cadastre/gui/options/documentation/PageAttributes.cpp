#include "PageAttributes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "AttribTable.h"
#include "CellEditor.h"
#include "OptVUDShared.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {
constexpr int kLineLabel = 2270, kLineColType = 2271, kLineColName = 2272;
constexpr int kMaxNameLength = 16;
}  // namespace

QColor AtribRowTint(int atrib) {
  if (atrib < 0 || atrib >= kAtribCount) return {};
  const uint32_t c = DefaultLstTipAtrib()[size_t(atrib)].Color & 0xFFFFFF;
  if (c == 0xFFFFFF) return {};
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF), 32);
}

TTabAtributePage::TTabAtributePage(QWidget* parent) : TOptGridPage(parent) {
  setObjectName(QStringLiteral("TabAtributeCP"));
  ApplyDocPagesLang();
  auto* label = new QLabel(LangOr(kLineLabel, QStringLiteral("Tipuri de atribute text:")), this);
  Grid()->addWidget(label, NextRow(), 0, 1, 2);
  TXStringGrid* g = XStringGridAtrib = new TXStringGrid(this);
  g->setObjectName(QStringLiteral("XStringGridAtrib"));
  label->setBuddy(g);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->SetColCount(3);
  g->SetRowCount(kAtribCount + 1);
  g->Options |= goEditing;
  g->SetCells(1, 0, LangOr(kLineColType, QStringLiteral("Tip atribut")));
  g->SetCells(2, 0, LangOr(kLineColName, QStringLiteral("Nume atribut")));
  const TLstTipAtrib& table = DefaultLstTipAtrib();
  const QFontMetrics fm(g->font());
  int w1 = fm.horizontalAdvance(g->Cells(1, 0));
  for (int i = 0; i < kAtribCount; ++i) {
    g->SetCells(0, i + 1, QString::number(i + 1));
    g->SetCells(1, i + 1, table[size_t(i)].Name);
    w1 = std::max(w1, fm.horizontalAdvance(table[size_t(i)].Name));
  }
  g->SetColWidths(0, fm.horizontalAdvance(QStringLiteral("0000")) + g->S(8));
  g->SetColWidths(1, w1 + g->S(12));
  g->SetColWidths(2, fm.horizontalAdvance(QString(kMaxNameLength, u'W')) + g->S(12));
  g->Columns(1)->SetLockedForChanges(true);
  NameEditor = new TEditCellEditor(this);
  NameEditor->SetMaxLength(kMaxNameLength);
  g->Columns(2)->SetEditor(NameEditor);
  // The in-place edit takes only file-name characters.
  NameEditor->OnEnterEdit = [this](QObject*, int, int, int, QString&) {
    if (auto* e = qobject_cast<QLineEdit*>(static_cast<QWidget*>(NameEditor->Inplace())))
      if (!e->property("pages2Filter").toBool()) {
        InstallFileNameCharFilter(e, nullptr);
        e->setProperty("pages2Filter", true);
      }
  };
  g->OnDrawCell = [](TXStringGrid*, int, int row, const QRect& rect, QPainter& p) {
    if (row < 1) return;
    const QColor tint = AtribRowTint(row - 1);
    if (tint.isValid()) p.fillRect(rect, tint);
  };
  Grid()->addWidget(g, NextRow(), 0, 1, 2);
  Grid()->setRowStretch(NextRow() - 1, 1);
  LoadPage(TOptVUDWork());
}

void TTabAtributePage::LoadPage(const TOptVUDWork& w) {
  for (int i = 0; i < kAtribCount; ++i) XStringGridAtrib->SetCells(2, i + 1, w.Atrib[size_t(i)]);
  XStringGridAtrib->Modified = false;
}

void TTabAtributePage::SavePage(TOptVUDWork& w) const {
  for (int i = 0; i < kAtribCount; ++i) w.Atrib[size_t(i)] = XStringGridAtrib->Cells(2, i + 1);
  w.AtribModified = w.AtribModified || XStringGridAtrib->Modified;
}

}  // namespace plovit::cadastre::gui
