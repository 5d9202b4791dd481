#include "PadGrids.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>

#include <cmath>

#include "AccScalesEdit.h"
#include "CellEditor.h"
#include "EditReal.h"
#include "FontLst.h"
#include "FormOptVUD.h"
#include "DocPagesLang.h"
#include "OptBind.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

TEditReal* MakePadReal(QWidget* parent, const char* name, double min, bool includeMin, double max, double value) {
  auto* e = new TEditReal(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->Options().SetNoDec(2);
  e->Options().SetMinReal(min);
  e->Options().SetIncludeMin(includeMin);
  e->Options().SetMaxReal(max);
  e->Options().SetIncludeMax(true);
  e->SetValueReal(value);
  return e;
}

void AddPadRow(QGridLayout* g, int row, QWidget* parent, const QString& caption, QWidget* control) {
  auto* l = new QLabel(caption, parent);
  l->setBuddy(control);
  l->setWordWrap(true);
  g->addWidget(l, row, 0);
  g->addWidget(control, row, 1);
}

void MovePadScales(QString& v, QObject* c, bool save) {
  auto* e = dynamic_cast<TAccScalesEdit*>(c);
  if (!e) return;
  if (save) e->Normalise();
  Xfer(c, v, save);
}

namespace {
constexpr double kDimMax = 400;

void SizeGrid(TXStringGrid* g, int col1Width) {
  const QFontMetrics fm(g->font());
  int w0 = 0;
  for (int r = 0; r < g->RowCount(); ++r) w0 = std::max(w0, fm.horizontalAdvance(g->Cells(0, r)));
  g->SetColWidths(0, w0 + g->S(16));
  g->SetColWidths(1, std::max(col1Width, fm.horizontalAdvance(g->Cells(1, 0)) + g->S(16)));
  int h = 0;
  for (int r = 0; r < g->RowCount(); ++r) h += g->RowHeights(r) + 1;
  g->setFixedHeight(h + 6);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The dialog's font catalogue; an empty one when there is none.
const TFontLst& Fonts() {
  static const TFontLst none;
  const TFontLst* f = OptVUDFontCatalogue();
  return f ? *f : none;
}

}  // namespace

QString FontNotInstalledMark() {
  return u' ' + LangOr(2299, QStringLiteral("(neinstalat)")).trimmed();
}

TFontGrid::TFontGrid(QWidget* parent, const char* name, const QString& head, const QStringList& rows) {
  FGrid = new TXStringGrid(parent);
  FGrid->setObjectName(QString::fromLatin1(name));
  FGrid->SetFixedCols(1);
  FGrid->SetFixedRows(1);
  FGrid->SetColCount(2);
  FGrid->SetRowCount(int(rows.size()) + 1);
  FGrid->Options |= goEditing;
  FGrid->SetCells(0, 0, head);
  FGrid->SetCells(1, 0, LangOr(2298, QStringLiteral("Fontul")));
  for (int i = 0; i < rows.size(); ++i) FGrid->SetCells(0, i + 1, rows[i]);
  FEditor = new TComboCellEditor(parent);
  FEditor->SetStyle(csDropDownList);
  QStringList names;
  for (int i = 0; i < Fonts().Count(); ++i) names << Fonts().GetSelectedFontName(i);
  FEditor->SetItems(names);
  FGrid->Columns(1)->SetEditor(FEditor);
  SizeGrid(FGrid, FGrid->S(220));
}

void TFontGrid::Load(const QStringList& stored) {
  FStored = stored;
  for (int i = 0; i + 1 < FGrid->RowCount(); ++i) {
    const QString s = stored.value(i);
    const int idx = Fonts().IndexOfFontNameAndFile(s);
    QString shown;
    if (idx >= 0)
      shown = Fonts().GetSelectedFontName(idx);
    else if (!s.trimmed().isEmpty())
      shown = s.section(u';', 0, 0).trimmed() + FontNotInstalledMark();
    FGrid->SetCells(1, i + 1, shown);
  }
  FGrid->Modified = false;
}

QStringList TFontGrid::Save() const {
  QStringList out;
  for (int i = 0; i + 1 < FGrid->RowCount(); ++i) {
    const QString shown = FGrid->Cells(1, i + 1);
    if (shown.endsWith(FontNotInstalledMark())) {
      out << FStored.value(i);  // not installed here: the stored text goes back
      continue;
    }
    const int idx = shown.isEmpty() ? -1 : Fonts().IndexOfFontNameAndFile(shown);
    out << (idx >= 0 ? Fonts().GetSelectedFontNameAndFontFile(idx) : QString());
  }
  return out;
}

bool TFontGrid::Modified() const { return FGrid->Modified; }

double DimCellValue(const QString& text) {
  QString t = text.trimmed();
  t.replace(u',', u'.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok && std::isfinite(v) && v >= 0 && v <= kDimMax ? v : 0;
}

TDimGrid::TDimGrid(QWidget* parent, const char* name, const QString& head, const QString& unitHead,
                   const QStringList& rows) {
  FGrid = new TXStringGrid(parent);
  FGrid->setObjectName(QString::fromLatin1(name));
  FGrid->SetFixedCols(1);
  FGrid->SetFixedRows(1);
  FGrid->SetColCount(2);
  FGrid->SetRowCount(int(rows.size()) + 1);
  FGrid->Options |= goEditing;
  FGrid->SetCells(0, 0, head);
  FGrid->SetCells(1, 0, unitHead);
  for (int i = 0; i < rows.size(); ++i) FGrid->SetCells(0, i + 1, rows[i]);
  FEditor = new TEditCellEditor(parent);
  FEditor->SetMaxLength(12);
  // A width typed outside 0..400 or not a number is shown as it will be stored.
  FEditor->OnExitEdit = [](QObject*, int, int, int, bool, QString& text) {
    text = QString::number(DimCellValue(text), 'f', 2);
  };
  FGrid->Columns(1)->SetEditor(FEditor);
  FGrid->Columns(1)->Alignment = plovit::taRightJustify;
  SizeGrid(FGrid, FGrid->S(110));
}

void TDimGrid::Load(const std::vector<double>& values) {
  for (int i = 0; i + 1 < FGrid->RowCount(); ++i)
    FGrid->SetCells(1, i + 1, QString::number(i < int(values.size()) ? values[size_t(i)] : 0.0, 'f', 2));
  FGrid->Modified = false;
}

std::vector<double> TDimGrid::Save() const {
  std::vector<double> out;
  for (int i = 0; i + 1 < FGrid->RowCount(); ++i) out.push_back(DimCellValue(FGrid->Cells(1, i + 1)));
  return out;
}

bool TDimGrid::Modified() const { return FGrid->Modified; }

}  // namespace plovit::cadastre::gui
