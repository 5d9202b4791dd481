#include "CaptionWrap.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include "FormPlace.h"
#include "MyIniFis.h"
#include "UATWrapCaption.h"
#include "WindowFrame.h"

namespace plovit::cadastre::gui {

bool UATReadPlacement(QWidget* form, TIniFis* ini, const QString& section, QSize design) {
  const bool stored = ini && ini->SectionExists(section);
  TIniRect r;
  int32_t state = 0;
  if (stored) ini->ReadFormBounds(section, r, state);
  if (stored && r.Right > r.Left && r.Bottom > r.Top) {
    ui::TRect rect{r.Left, r.Top, r.Right, r.Bottom};
    ui::PlaceFormAtRect(form, state == 2 ? ui::TWindowState::wsMaximized : ui::TWindowState::wsNormal, rect);
    return true;
  }
  QWidget* owner = ui::MainForm() ? ui::MainForm() : form->parentWidget();
  const int dpi = owner ? ui::FormDpi(owner->window()) : ui::DefaultDpi;
  form->resize(ui::MulDivScale(design.width(), ui::DefaultDpi, dpi), ui::MulDivScale(design.height(), ui::DefaultDpi, dpi));
  const QSize frame = WindowFrameGeometry(form).size();
  ui::TRect rect = ui::TRect::Bounds(0, 0, frame.width(), frame.height());
  rect = owner ? ui::CenterRectOnControl(owner->window(), rect) : ui::CenterRectInWorkArea(nullptr, rect);
  ui::PlaceFormAtRect(form, ui::TWindowState::wsNormal, rect);
  return stored;
}

void UATWritePlacement(const QWidget* form, TIniFis& ini, const QString& section) {
  ui::TWindowState state = ui::TWindowState::wsNormal;
  ui::TRect g;
  ui::GetFormPlacement(form, state, g);
  ini.WriteFormBounds(section, ui::FormDpi(form), TIniRect{g.Left, g.Top, g.Right, g.Bottom},
                      state == ui::TWindowState::wsMaximized ? 2 : 0);
}

void SetupUATGrid(TXStringGrid* g, int cols, bool multiLineHeader) {
  g->SetColCount(cols);
  g->SetRowCount(2);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->Options |= goEditing;
  g->OptionsEx = goExImmediateEditMode | goExUsePasteDelimCharTab | goExHilightColTitle | goExHilightRow |
                 (multiLineHeader ? goExMultiLineOnlyForHeader : 0);
  g->SetNumberingForCol(0);
}

void SetUATGridHeader(TXStringGrid* g, int c, const QString& caption) {
  g->SetCells(c, 0, caption);
  g->Columns(c)->SetCaption(caption);
  g->Columns(c)->HeaderAlignment = plovit::taCenter;
}

int WrapUATGridHeaders(TXStringGrid* g, bool widen) {
  int lines = 1;
  for (int c = 1; c < g->ColCount(); ++c) {
    // Measured in the font the caption is drawn in.
    const QFontMetrics fm(g->Columns(c)->HeaderFont);
    // No word of a caption is cut: a column is at least as wide as its
    // longest word.
    int word = 0;
    for (const QString& w : g->Cells(c, 0).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
      word = std::max(word, fm.horizontalAdvance(w));
    if (widen && g->ColWidths(c) < word + 10) g->SetColWidths(c, word + 10);
    const QString wrapped = WrapCaptionUAT(
        g->Cells(c, 0), [&fm](const QString& s) { return fm.horizontalAdvance(s); }, g->ColWidths(c) - 6);
    g->SetCells(c, 0, wrapped);
    g->Columns(c)->SetCaption(wrapped);
    lines = std::max(lines, int(wrapped.count(u'\n')) + 1);
  }
  return lines;
}

}  // namespace plovit::cadastre::gui
