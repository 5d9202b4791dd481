#include "FormRapAtrib.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
#include <QVBoxLayout>

#include "FormPlace.h"
#include "GridCooFiles.h"
#include "IniFonts.h"
#include "MyIniFis.h"
#include "ProgramPaths.h"
#include "RegLucrMenu.h"
#include "VclStyles.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

const QString kAtribSection = QStringLiteral("FormRapAtrib setting");
const QString kAtribGridKey = QStringLiteral("GridAtrib");
constexpr int kAtribDesignWidth = 1020, kAtribDesignHeight = 600;
enum { colNr = 0, colIndex, colName, colValue, kCols };
constexpr int kAtribDesignWidths[kCols] = {35, 50, 180, 710};

QString AtribSettingsFileName() {
  if (!RapAtribSettingsFile().isEmpty()) return RapAtribSettingsFile();
  return frame::DerivePaths(QCoreApplication::applicationFilePath()).iniFileName;
}

QString AtribTxt(int line, const char* def) { return RegLucrLangText(line, def); }

QColor AtribColorFromBgr(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

QString& RapAtribSettingsFile() {
  static QString name;
  return name;
}

TFormRapAtrib::TFormRapAtrib(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormRapAtrib"));
  setWindowTitle(AtribTxt(kRapAtribLangCaption, "Raport atribute text"));
  setSizeGripEnabled(true);
  // The visual style of the settings ("General setting", "VclStyle").
  if (const QString style = ui::PendingStyleName(); !style.isEmpty()) ui::ApplyVclStyle(this, style);
  QFont optFont = font();
  frame::IniFonts().SetFontToOpt(optFont);
  setFont(optFont);
  auto* v = new QVBoxLayout(this);
  XStringGridAtrib = new TXStringGrid(this);
  TXStringGrid* g = XStringGridAtrib;
  g->setObjectName(QStringLiteral("XStringGridAtrib"));
  g->SetColCount(kCols);
  g->SetRowCount(2);
  g->SetFixedCols(1);
  g->SetFixedRows(1);
  g->OptionsEx = goExMultiLine;
  g->SetNumberingForCol(colNr);
  QFont rap = g->font();
  frame::IniFonts().SetFontToRap(rap);
  QFont header = rap;
  if (header.pointSize() > 0) header.setPointSize(header.pointSize() + 1);
  for (int c = 0; c < kCols; ++c) {
    g->Columns(c)->Font = rap;
    g->Columns(c)->HeaderFont = header;
    g->SetColWidths(c, S(kAtribDesignWidths[c]));
  }
  g->SetCells(colIndex, 0, AtribTxt(kRapAtribLangIndex, "Index"));
  g->SetCells(colName, 0, AtribTxt(kRapAtribLangName, "Nume atribut"));
  g->SetCells(colValue, 0, AtribTxt(kRapAtribLangValue, "Valoare atribut"));
  for (int c : {colNr, colIndex}) {
    g->Columns(c)->Alignment = plovit::taCenter;
    g->Columns(c)->HeaderAlignment = plovit::taCenter;
  }
  g->SetDefaultRowHeight(S(16));
  g->OnDrawCell = [this](TXStringGrid* grid, int col, int row, const QRect& rect, QPainter& p) {
    if (row < grid->FixedRows()) return;
    if (col > colNr && IsGroupRow(row)) {
      // A group heading: the grid colour, bold centred text on one line.
      p.fillRect(rect, palette().color(QPalette::Button));
      QFont f = grid->Columns(col)->Font;
      f.setBold(true);
      p.setFont(f);
      p.setPen(palette().color(QPalette::ButtonText));
      const QRect in = rect.adjusted(S(2), S(2), -S(2), -S(2));
      QString line = grid->Cells(col, row);
      line.replace(u'\n', u' ').replace(u'\t', u' ');
      p.drawText(in, Qt::AlignCenter | Qt::TextSingleLine, QFontMetrics(f).elidedText(line, Qt::ElideRight, in.width()));
    }
    const int c = RowColor(row);
    if (c != kRapAtribNoColor) {
      QColor overlay = AtribColorFromBgr(c);
      overlay.setAlpha(32);
      p.fillRect(rect, overlay);
    }
  };
  g->viewport()->setMouseTracking(true);
  g->viewport()->installEventFilter(this);
  v->addWidget(g, 1);

  PopupMenuGrid = new QMenu(this);
  PopupMenuGrid->setObjectName(QStringLiteral("PopupMenuGrid"));
  auto add = [this](const QString& text, QKeySequence key, std::function<void()> fn) {
    QAction* a = PopupMenuGrid->addAction(text);
    if (fn) connect(a, &QAction::triggered, this, [fn] { fn(); });
    if (!key.isEmpty()) {
      a->setShortcut(key);
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      XStringGridAtrib->addAction(a);
    }
    return a;
  };
  Find = add(AtribTxt(kRapAtribLangFind, "Căutaţi ..."), QKeySequence(Qt::CTRL | Qt::Key_F),
             [this] { coordtables::ShowGridFindDialog(XStringGridAtrib); });
  FindNext = add(AtribTxt(kRapAtribLangFindNext, "Căutaţi următorul ..."), QKeySequence(Qt::Key_F3),
                 [this] { coordtables::GridFindNext(XStringGridAtrib); });
  PopupMenuGrid->addSeparator();
  Cut = add(AtribTxt(kRapAtribLangCut, "Decupaţi"), {}, {});
  Copy = add(AtribTxt(kRapAtribLangCopy, "Copiaţi"), QKeySequence(Qt::CTRL | Qt::Key_C),
             [this] { XStringGridAtrib->CopySelectionToClipBoard(); });
  Paste = add(AtribTxt(kRapAtribLangPaste, "Inseraţi"), {}, {});
  PopupMenuGrid->addSeparator();
  Delete = add(AtribTxt(kRapAtribLangDelete, "Ştergeţi"), {}, {});
  PopupMenuGrid->addSeparator();
  SelectAll = add(AtribTxt(kRapAtribLangSelectAll, "Selectaţi tot"), QKeySequence(Qt::CTRL | Qt::Key_A),
                  [this] { XStringGridAtrib->SelectAllCells(); });
  // The report is read-only.
  for (QAction* a : {Cut, Paste, Delete}) a->setEnabled(false);
  g->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(g, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenuGrid->popup(XStringGridAtrib->viewport()->mapToGlobal(at)); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ButtonClose = new QPushButton(AtribTxt(kRapAtribLangClose, "Închideţi"), this);
  ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(ButtonClose);
  v->addLayout(buttons);

  ReadSettings();
}

TFormRapAtrib::~TFormRapAtrib() = default;

int TFormRapAtrib::S(int v) const { return ui::MulDivScale(v, ui::DefaultDpi, logicalDpiX()); }

void TFormRapAtrib::SetRapAtribValues(const QStringList& indexes, const QStringList& descriptions,
                                      const QStringList& names, const QStringList& values, const QList<int>& colors) {
  if (indexes.isEmpty()) return;
  TXStringGrid* g = XStringGridAtrib;
  const int first = g->FixedRows();
  g->SetRowCount(first + int(indexes.size()));
  FLstHintTipAtr.clear();
  FAtrListColor.clear();
  for (int i = 0; i < indexes.size(); ++i) {
    QString value = values.value(i);
    value.replace(QStringLiteral("\\par "), QStringLiteral("\n"));
    value.replace(QStringLiteral("\\tab "), QStringLiteral("\t"));
    g->SetCells(colIndex, first + i, indexes[i]);
    g->SetCells(colName, first + i, names.value(i));
    g->SetCells(colValue, first + i, value);
    FLstHintTipAtr << descriptions.value(i);
    FAtrListColor << colors.value(i, kRapAtribNoColor);
  }
  SetRowHeights();
}

bool TFormRapAtrib::IsGroupRow(int row) const {
  return row >= XStringGridAtrib->FixedRows() && row < XStringGridAtrib->RowCount() &&
         XStringGridAtrib->Cells(colIndex, row) == QLatin1String("-");
}

int TFormRapAtrib::RowColor(int row) const {
  const int i = row - XStringGridAtrib->FixedRows();
  return i >= 0 && i < FAtrListColor.size() ? FAtrListColor[i] : kRapAtribNoColor;
}

QString TFormRapAtrib::CellHint(int col, int row) const {
  const int i = row - XStringGridAtrib->FixedRows();
  if (col != colName || i < 0 || i >= FLstHintTipAtr.size()) return QString();
  return FLstHintTipAtr[i];
}

int TFormRapAtrib::RowHeightFor(const QString& value) const {
  const int base = S(16);
  if (value.isEmpty() || value == QLatin1String(" ")) return base;
  const QString measured =
      value.size() > kRapAtribMeasureLimit ? value.left(kRapAtribMeasureLimit - 3) + QStringLiteral("...") : value;
  const QFontMetrics fm(XStringGridAtrib->Columns(colValue)->Font);
  const int w = std::max(1, XStringGridAtrib->ColWidths(colValue) - S(7) - 1);
  const QRect r = fm.boundingRect(QRect(0, 0, w, 1 << 20), Qt::TextWordWrap | Qt::TextExpandTabs, measured);
  return std::max(base, r.height() + S(4));
}

void TFormRapAtrib::SetRowHeights() {
  TXStringGrid* g = XStringGridAtrib;
  for (int r = g->FixedRows(); r < g->RowCount(); ++r) g->SetRowHeights(r, RowHeightFor(g->Cells(colValue, r)));
}

bool TFormRapAtrib::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) SetRowHeights();
  return QDialog::event(e);
}

bool TFormRapAtrib::eventFilter(QObject* watched, QEvent* e) {
  if (watched == XStringGridAtrib->viewport() && e->type() == QEvent::MouseMove) {
    const auto* me = static_cast<QMouseEvent*>(e);
    int col = -1, row = -1;
    const QString hint = XStringGridAtrib->MouseToCell(me->position().toPoint(), col, row) ? CellHint(col, row)
                                                                                         : QString();
    // Another description: the old hint goes and the new one shows at once.
    if (hint != XStringGridAtrib->toolTip()) {
      QToolTip::hideText();
      XStringGridAtrib->setToolTip(hint);
      if (!hint.isEmpty()) QToolTip::showText(me->globalPosition().toPoint(), hint, XStringGridAtrib->viewport());
    }
  }
  return QDialog::eventFilter(watched, e);
}

void TFormRapAtrib::ReadSettings() {
  TIniFis ini(AtribSettingsFileName(), true);
  TIniRect r;
  int32_t state = 0;
  ini.ReadFormBounds(kAtribSection, r, state);
  const int dpi = ini.ReadInteger(kAtribSection, QStringLiteral("DPI"), logicalDpiX());
  if (r.Right > r.Left && r.Bottom > r.Top) {
    ui::TRect rect{r.Left, r.Top, r.Right, r.Bottom};
    ui::PlaceFormAtRect(this, state == 2 ? ui::TWindowState::wsMaximized : ui::TWindowState::wsNormal, rect);
  } else {
    // The designed width and the work area's height less a twelfth above
    // and below, centred on the main window.
    const QScreen* screen = this->screen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    const int h = work.height() - 2 * (work.height() / 12);
    resize(std::min(S(kAtribDesignWidth), work.width()), h > 0 ? h : S(kAtribDesignHeight));
    const ui::TRect centred = ui::CenterRectOnMainForm(ui::TRect::Bounds(x(), y(), width(), height()));
    move(centred.Left, std::max(work.top() + work.height() / 12, centred.Top));
  }
  for (int c = 1; c < kCols; ++c) {
    const int w = ini.ReadInteger(kAtribSection, kAtribGridKey + QString::number(c), 0);
    if (w > 0) XStringGridAtrib->SetColWidths(c, ui::MulDivScale(w, dpi > 0 ? dpi : logicalDpiX(), logicalDpiX()));
  }
}

void TFormRapAtrib::WriteSettings() {
  TIniFis ini(AtribSettingsFileName(), false);
  ui::TWindowState state = ui::TWindowState::wsNormal;
  ui::TRect g;
  ui::GetFormPlacement(this, state, g);
  ini.WriteFormBounds(kAtribSection, logicalDpiX(), TIniRect{g.Left, g.Top, g.Right, g.Bottom},
                      state == ui::TWindowState::wsMaximized ? 2 : 0);
  ini.WriteInteger(kAtribSection, QStringLiteral("DPI"), logicalDpiX());
  for (int c = 1; c < kCols; ++c)
    ini.WriteInteger(kAtribSection, kAtribGridKey + QString::number(c), XStringGridAtrib->ColWidths(c));
  ini.UpdateFile();  // a failure to write is ignored
  ini.SetOnlyRead(true);
}

void TFormRapAtrib::done(int r) {
  XStringGridAtrib->ForceToStopCellEditing();
  coordtables::CloseFindDialog();
  if (!FSettingsWritten) {
    FSettingsWritten = true;
    WriteSettings();
  }
  QDialog::done(r);
}

std::function<int(TFormRapAtrib&)>& FormRapAtribExec() {
  static std::function<int(TFormRapAtrib&)> exec;
  return exec;
}

void ShowFormRapAtrib(QWidget* owner, const QStringList& indexes, const QStringList& descriptions,
                      const QStringList& names, const QStringList& values, const QList<int>& colors) {
  TFormRapAtrib form(owner);
  form.SetRapAtribValues(indexes, descriptions, names, values, colors);
  if (FormRapAtribExec()) {
    form.show();
    FormRapAtribExec()(form);
    if (form.isVisible()) form.reject();
    return;
  }
  form.exec();
}

}  // namespace plovit::cadastre::gui
