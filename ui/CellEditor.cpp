#include "CellEditor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "ComboSmart.h"
#include "HintWindows.h"
#include "LangLine.h"
#include "UtilXml.h"
#include "FctStr.h"
#include "ScreenProvider.h"
#include "UtilComp.h"
#include "XStringGrid.h"

namespace plovit {

namespace {
const QString kNotCellEditor = QStringLiteral("Cell Editor not of type TCellEditor");

bool Exactly(Qt::KeyboardModifiers m, Qt::KeyboardModifiers want) {
  return (m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == want;
}
}  // namespace

bool InplaceKeyEndsEdit(TInplaceKind kind, int key, Qt::KeyboardModifiers mods, bool gridTabs,
                        const TInplaceCaret& c) {
  const bool atStart = c.pos == 0 && !c.hasSelection;
  const bool atEnd = c.pos >= c.textLength && !c.hasSelection;
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return gridTabs;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kind != ikButton;
    case Qt::Key_Escape: return kind != ikText;
    case Qt::Key_Left:
      switch (kind) {
        case ikText:
        case ikUpDown: return atStart;
        case ikCombo: return atStart || !c.comboEditable;
        case ikButton: return true;
        default: return false;
      }
    case Qt::Key_Right:
      switch (kind) {
        case ikText:
        case ikUpDown: return atEnd;
        case ikCombo: return atEnd || !c.comboEditable;
        case ikButton: return true;
        default: return false;
      }
    case Qt::Key_Up:
    case Qt::Key_Down: return kind != ikCombo && kind != ikUpDown;
    case Qt::Key_F3: return true;
    case Qt::Key_F:
    case Qt::Key_H: return Exactly(mods, Qt::ControlModifier);
    default: return false;
  }
}

// ---------------------------------------------------------------- edit masks

TQtInputMask VclMaskToQtInputMask(const QString& editMask, QChar dateSep, QChar timeSep) {
  TQtInputMask out;
  if (editMask.isEmpty()) return out;
  // The mask is the text before the last two ";"-fields when they are there.
  QString mask = editMask;
  QStringList parts;
  {
    // Fields are split at ";" not escaped by "\".
    QString cur;
    for (int i = 0; i < mask.size(); ++i) {
      if (mask[i] == QLatin1Char('\\') && i + 1 < mask.size()) {
        cur += mask[i];
        cur += mask[++i];
      } else if (mask[i] == QLatin1Char(';')) {
        parts << cur;
        cur.clear();
      } else {
        cur += mask[i];
      }
    }
    parts << cur;
  }
  mask = parts.value(0);
  if (parts.size() > 1 && !parts[1].isEmpty()) out.saveLiterals = parts[1][0] != QLatin1Char('0');
  if (parts.size() > 2 && !parts[2].isEmpty()) out.blank = parts[2][0];
  static const QString qtMeta = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\;");
  auto literal = [&](QChar ch) {
    if (qtMeta.contains(ch)) out.inputMask += QLatin1Char('\\');
    out.inputMask += ch;
    out.literalMap += QLatin1Char('L');
  };
  auto input = [&](char qt) {
    out.inputMask += QLatin1Char(qt);
    out.literalMap += QLatin1Char('_');
  };
  for (int i = 0; i < mask.size(); ++i) {
    const QChar ch = mask[i];
    switch (ch.unicode()) {
      case '!': break;  // leading blanks: no counterpart, the positions stay
      case '>':
        if (i + 1 < mask.size() && mask[i + 1] == QLatin1Char('<')) {  // "<>": case as typed
          out.inputMask += QLatin1Char('!');
          ++i;
        } else {
          out.inputMask += QLatin1Char('>');
        }
        break;
      case '<':
        if (i + 1 < mask.size() && mask[i + 1] == QLatin1Char('>')) {
          out.inputMask += QLatin1Char('!');
          ++i;
        } else {
          out.inputMask += QLatin1Char('<');
        }
        break;
      case '\\':
        if (i + 1 < mask.size()) literal(mask[++i]);
        break;
      case 'L': input('A'); break;
      case 'l': input('a'); break;
      case 'A': input('N'); break;
      case 'a': input('n'); break;
      case 'C': input('X'); break;
      case 'c': input('x'); break;
      case '0': input('9'); break;
      case '9': input('0'); break;
      case '#': input('#'); break;
      case ':': literal(timeSep); break;
      case '/': literal(dateSep); break;
      case '_': literal(QLatin1Char(' ')); break;
      default: literal(ch); break;
    }
  }
  out.inputMask += QLatin1Char(';');
  out.inputMask += out.blank;
  return out;
}

QString MaskedCellText(const TQtInputMask& mask, const QString& displayText) {
  if (mask.inputMask.isEmpty()) return displayText;
  QString out;
  for (int i = 0; i < mask.literalMap.size(); ++i) {
    const QChar ch = i < displayText.size() ? displayText[i] : QLatin1Char(' ');
    if (mask.literalMap[i] == QLatin1Char('L')) {
      if (mask.saveLiterals) out += ch;
    } else {
      out += ch == mask.blank ? QLatin1Char(' ') : ch;
    }
  }
  return out;
}

// ---------------------------------------------------------------- protocol

TCellEditor::TCellEditor(QWidget* owner)
    : FOwner(owner), FCellFormat(std::make_unique<TCellFormat>(nullptr)) {}

TCellEditor::~TCellEditor() {
  // Unbinding the last column forgets the grid: keep it for the loop.
  if (TXStringGrid* g = FGrid)
    for (int c = 0; c < g->ColCount(); ++c)
      if (g->Columns(c)->Editor() == this) g->Columns(c)->SetEditor(nullptr);
}

void TCellEditor::Attach(TXStringGrid* grid) {
  if (grid != FGrid && FGrid)
    throw ECellEditorError(QStringLiteral("%1 is allready assigned to %2")
                               .arg(Name, FGrid->objectName()));
  if (grid != FGrid) FGrid = grid;
  ++FReferences;
}

void TCellEditor::Detach() {
  if (FReferences-- == 1) FGrid = nullptr;
}

void TCellEditor::SetCellText(const QString& value) {
  if (FGrid) FGrid->SetEditText(FGrid->EditCol(), FGrid->EditRow(), value);
}

TMetaCellEditor::~TMetaCellEditor() { delete FEditor.data(); }

QWidget* TMetaCellEditor::InplaceParent() const {
  return FGrid ? FGrid->viewport() : FOwner;
}

void TMetaCellEditor::Attach(TXStringGrid* grid) {
  TCellEditor::Attach(grid);
  if (FEditor && FGrid && FEditor->parentWidget() != FGrid->viewport())
    FEditor->setParent(FGrid->viewport());
}

void TMetaCellEditor::DestroyEditorWindow() {
  delete FEditor.data();
  FEditor = nullptr;
}

void TMetaCellEditor::Init() {
  delete FEditor.data();
  FEditor = nullptr;
  QWidget* w = nullptr;
  try {
    w = CreateEditor(InplaceParent());
  } catch (...) {
    throw ECellEditorError(kNotCellEditor);
  }
  if (!w) throw ECellEditorError(kNotCellEditor);
  FEditor = w;
  w->hide();
}

void TMetaCellEditor::Draw(const QRect& rect) {
  if (!FEditor) return;
  FEditor->setGeometry(rect);
  FEditor->show();
  FEditor->raise();
  if (FEditor->isEnabled()) FEditor->setFocus(Qt::OtherFocusReason);
}

void TMetaCellEditor::Clear() {
  if (FEditor) {
    // The grid, not the next control of the form, gets the focus back.
    if (FEditor->hasFocus() && FGrid && Kind() != ikButton) FGrid->setFocus(Qt::OtherFocusReason);
    FEditor->hide();
  }
  if (FGrid) FGrid->ForgetCellEditor();
}

// ---------------------------------------------------------------- shared steps

bool TInplaceBase::GridTabs() const {
  TXStringGrid* g = FCellEditor->Grid();
  return g && (g->Options & goTabs);
}

bool TInplaceBase::InplaceKeyDown(QKeyEvent* e) {
  int key = e->key();
  const auto mods = e->modifiers();
  bool endEdit = InplaceKeyEndsEdit(FCellEditor->Kind(), key, mods, GridTabs(), Caret());
  if (key == Qt::Key_Escape && endEdit &&
      (FCellEditor->Kind() == ikCombo || FCellEditor->Kind() == ikDate))
    FEscapeIsUsed = true;
  if (FCellEditor->OnEditKeyDown) FCellEditor->OnEditKeyDown(FSelf, key, mods, endEdit);
  if (endEdit) {
    TXStringGrid* g = FCellEditor->Grid();
    ExitStep();
    if (g) {
      const TInplaceKind k = FCellEditor->Kind();
      if (k == ikDate || k == ikButton) g->HandleKeyDown(key, mods);
      else g->KeyDown(key, mods);
      if (k != ikButton) g->setFocus(Qt::OtherFocusReason);
    }
    return true;
  }
  return key == 0;
}

bool TInplaceBase::InplaceKeyUp(QKeyEvent* e) {
  int key = e->key();
  bool endEdit = false;
  if (FCellEditor->OnEditKeyUp) FCellEditor->OnEditKeyUp(FSelf, key, e->modifiers(), endEdit);
  if (!endEdit) return key == 0;
  TXStringGrid* g = FCellEditor->Grid();
  ExitStep();
  if (g) {
    const TInplaceKind k = FCellEditor->Kind();
    if (k == ikDate || k == ikButton) g->KeyUp(key, e->modifiers());
    else g->KeyDown(key, e->modifiers());
    if (k != ikButton) g->setFocus(Qt::OtherFocusReason);
  }
  return true;
}

QChar TInplaceBase::InplaceKeyPress(QChar key, const QString& text) {
  const TInplaceKind k = FCellEditor->Kind();
  if (k == ikDate) {
    if (FCellEditor->OnEditKeyPress) FCellEditor->OnEditKeyPress(FSelf, key);
    if (key == QChar(6) || key == QChar(15) || key == QChar(19)) key = QChar(0);
    return key;
  }
  if (k == ikButton) return key;
  TXStringGrid* g = FCellEditor->Grid();
  if (key == QLatin1Char('\r') || (key == QChar(27) && k == ikText)) {
    if (g) g->setFocus(Qt::OtherFocusReason);
    // Without a focus change (an inactive window) the edit ends here.
    if (FSelf->isVisible()) ExitStep();
    return QChar(0);
  }
  if (key == QLatin1Char('\t')) return QChar(0);
  const QChar before = key;
  const TCellFormat& f = FCellEditor->CellFormat();
  if (key >= QLatin1Char(' '))
    key = CellKeyFilter(key, text, f.AngCharGrd, f.AngCharMin, f.AngCharSec, f.CellType, f.StringCase);
  if (k == ikText && !key.isNull() && key == QLatin1Char('.') && !DotRule()) key = QChar(0);
  if (FCellEditor->OnEditKeyPress) FCellEditor->OnEditKeyPress(FSelf, key);
  if (k != ikCombo && (key == QChar(6) || key == QChar(15) || key == QChar(19))) return QChar(0);
  if (k == ikText && !before.isNull() && key.isNull()) Beep();
  return key;
}

void TInplaceBase::EnterStep() {
  FCellEditor->StopRefocus = false;
  TXStringGrid* g = FCellEditor->Grid();
  if (FCellEditor->Kind() == ikButton || !g) return;
  FInCol = g->Col();
  FInRow = g->Row();
  FValueOnEnter = g->Cells(FInCol, FInRow);
  if (FCellEditor->OnEnterEdit) {
    FCellEditor->OnEnterEdit(g, FInCol, FInRow, ComboIndex(), FValueOnEnter);
    g->SetCells(FInCol, FInRow, FValueOnEnter);
    if (FCellEditor->StartedByKey) return;  // the typed key is the edit's text
    switch (FCellEditor->Kind()) {
      case ikText:
        if (!FValueOnEnter.isEmpty() && ControlText().isEmpty()) SetControlText(FValueOnEnter, true);
        break;
      case ikDate: SetControlText(FValueOnEnter, false); break;
      default: SetControlText(FValueOnEnter, true); break;
    }
  }
}

void TInplaceBase::ExitStep() {
  const TInplaceKind k = FCellEditor->Kind();
  if (FInExit || (k != ikCombo && !FSelf->isVisible())) return;
  struct Guard {
    bool& f;
    explicit Guard(bool& x) : f(x) { f = true; }
    ~Guard() { f = false; }
  } guard(FInExit);
  TXStringGrid* g = FCellEditor->Grid();
  if (k == ikText && FCellEditor->CellFormat().IsValidFormat(ControlText()) != 0) Beep();
  FCellEditor->EndEdit();
  if (FCellEditor->Grid()) FCellEditor->Clear();
  if (!g) return;
  const int col = k == ikDate ? g->Col() : FInCol, row = k == ikDate ? g->Row() : FInRow;
  if (k != ikButton && FCellEditor->OnExitEdit) {
    QString t = g->Cells(col, row);
    const bool changed = FValueOnEnter != t;
    FCellEditor->OnExitEdit(g, col, row, ComboIndex(), changed, t);
    g->SetCells(col, row, t);
  }
  QWidget* focus = QApplication::focusWidget();
  if (focus && focus != g && focus != FSelf && !g->isAncestorOf(focus)) g->ExitGrid();
}

void TInplaceBase::FocusLost(QWidget* newFocus) {
  TXStringGrid* g = FCellEditor->Grid();
  if (FInExit || FCellEditor->StopRefocus || !g || !g->isVisible() || !g->isEnabled()) return;
  if (!FSelf->isVisible()) return;  // the edit has ended already
  // The focus passes through the grid, which ends the edit, and goes on.
  ExitStep();
  if (newFocus && newFocus != g && newFocus != FSelf) newFocus->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- text

TEditInplace::TEditInplace(QWidget* parent, TMetaCellEditor* editor, bool withButton)
    : QLineEdit(parent), TInplaceBase(this, editor) {
  setFrame(false);
  setFocusPolicy(Qt::ClickFocus);
  hide();
  if (withButton) {
    auto* ed = static_cast<TEditCellEditor*>(editor);
    FButton = new QToolButton(parent);
    FButton->hide();
    // A press on the button keeps the focus in the edit: without a focus of
    // its own the press would give it to the grid, which ends the edit and
    // hides the button before its click.
    FButton->setFocusPolicy(Qt::ClickFocus);
    FButton->setFocusProxy(this);
    FButton->setText(ed->ElipsisCaption);
    FButton->setToolTip(ed->ElipsisHint);
    if (ed->HasElipsisFont()) FButton->setFont(ed->ElipsisFont());
    FButton->setCursor(Qt::ArrowCursor);
    QObject::connect(FButton, &QToolButton::clicked, FButton, [ed, this] {
      if (ed->OnElipsisClick) ed->OnElipsisClick(FButton);
    });
  }
  QObject::connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!XmlFindBadChar(t).Found()) FSavable = t;
  });
  QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { RefuseUnsavable(t); });
}

void TEditInplace::RefuseUnsavable(const QString& edited) {
  const TXmlBadChar bad = XmlFindBadChar(edited);
  if (!bad.Found()) return;
  const int caret = std::min<int>(int(bad.At), int(FSavable.size()));
  setText(FSavable);
  setCursorPosition(caret);
  Beep();
  ui::ShowColorHint(this, UnsavableCellText(bad), 0, false, false, 0);
}

TEditInplace::~TEditInplace() {
  // The button leaves the edit's focus first: a widget deleted while its
  // focus proxy holds the focus would take the focus from the edit being
  // deleted.
  if (FButton) FButton->setFocusProxy(nullptr);
  delete FButton.data();
}

TInplaceCaret TEditInplace::Caret() const {
  return {cursorPosition(), int(text().size()), hasSelectedText(), true};
}

void TEditInplace::SetControlText(const QString& t, bool selectAll) {
  setText(t);
  if (selectAll) this->selectAll();
}

bool TEditInplace::DotRule() {
  const TCellType ct = CellEditor()->CellFormat().CellType;
  if (ct != ctReal && ct != ctAngle) return true;
  QString t = text();
  const int dot = int(t.indexOf(QLatin1Char('.')));
  if (!hasSelectedText()) {
    if (cursorPosition() >= t.size()) return dot < 0;
    if (dot >= 0) {
      int caret = cursorPosition();
      t.remove(dot, 1);
      if (caret > dot) --caret;
      setText(t);
      setCursorPosition(caret);
    }
    return true;
  }
  if (dot >= 0 && !selectedText().contains(QLatin1Char('.'))) return false;
  return true;
}

void TEditInplace::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Paste)) {
    PasteClean();
    return;
  }
  if (InplaceKeyDown(e)) return;
  const QString t = e->text();
  if (t.size() == 1) {
    // The filter sees the text the key leaves standing (a decimal comma
    // over a selected point is the new point).
    QString kept = text();
    if (hasSelectedText()) kept.remove(selectionStart(), selectedText().size());
    const QChar k = InplaceKeyPress(t[0], kept);
    if (k.isNull()) return;
    if (k != t[0]) {
      QKeyEvent e2(e->type(), e->key(), e->modifiers(), QString(k));
      QLineEdit::keyPressEvent(&e2);
      return;
    }
  }
  QLineEdit::keyPressEvent(e);
}

void TEditInplace::keyReleaseEvent(QKeyEvent* e) {
  if (!InplaceKeyUp(e)) QLineEdit::keyReleaseEvent(e);
}

void TEditInplace::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  EnterStep();
}

void TEditInplace::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  if (e->reason() != Qt::PopupFocusReason) FocusLost(QApplication::focusWidget());
}

bool TEditInplace::focusNextPrevChild(bool next) {
  TXStringGrid* g = CellEditor()->Grid();
  return GridTabs() || !g ? false : g->FocusNextOnForm(next);
}

void TEditInplace::mouseDoubleClickEvent(QMouseEvent* e) {
  const TCellType ct = CellEditor()->CellFormat().CellType;
  if (ct == ctReal || ct == ctAngle || ct == ctInteger || ct == ctHexa) selectAll();
  else QLineEdit::mouseDoubleClickEvent(e);
}

QString UnsavableCellText(const TXmlBadChar& bad) {
  return LangLine(9950, "The text holds %1, which a saved file cannot hold: it was not taken.")
      .arg(XmlBadCharText(bad));
}

QString CleanPastedCellText(const QString& text, const TCellFormat& f) {
  switch (f.CellType) {
    case ctReal:
    case ctInteger: return KeepNumberChars(text);
    case ctHexa: return KeepHexChars(text);
    case ctAngle: {
      QString t = text.trimmed();
      QString one;
      for (int i = 0; i < t.size(); ++i) {  // "  " -> " " in one pass
        if (t[i] == QLatin1Char(' ') && i + 1 < t.size() && t[i + 1] == QLatin1Char(' ')) {
          one += QLatin1Char(' ');
          ++i;
        } else {
          one += t[i];
        }
      }
      t = one;
      if (t.size() >= 2 && QStringLiteral("ENSW").contains(t[0].toUpper()) && t[1] == QLatin1Char(' '))
        t[1] = QLatin1Char(',');
      const QChar marks[3] = {f.AngCharGrd, f.AngCharMin, f.AngCharSec};
      int m = 0;
      for (int i = 0; i < t.size() && m < 3; ++i)
        if (t[i] == QLatin1Char(' ')) t[i] = marks[m++];
      return t;
    }
    default: return text;
  }
}

void TEditInplace::PasteClean() {
  paste();
  const QString cleaned = CleanPastedCellText(text(), CellEditor()->CellFormat());
  if (cleaned != text()) setText(cleaned);
}

int TEditCellEditor::MaxLength() const {
  if (auto* e = Inplace()) return e->maxLength() == 32767 ? 0 : e->maxLength();
  return FMaxLength;
}

void TEditCellEditor::SetMaxLength(int n) {
  FMaxLength = std::max(0, n);
  if (auto* e = Inplace()) e->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
}

QWidget* TEditCellEditor::CreateEditor(QWidget* owner) {
  auto* c = new TEditInplace(owner, this, hasElipsis);
  c->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
  return c;
}

void TEditCellEditor::StartEdit() {
  if (!FEditor || !FGrid) Init();
  IsInEditMode = true;
  auto* e = Inplace();
  if (!e || !FGrid) return;
  e->setReadOnly(FGrid->Columns(FGrid->Col())->LockedForChanges());
  e->setFont(Font);
  if (!FGrid->LastChar.isNull()) {
    e->setText(QString(FGrid->LastChar));
    FGrid->LastChar = QChar(0);
    e->setCursorPosition(1);
    return;
  }
  QString t = FGrid->GetEditText(FGrid->Col(), FGrid->Row());
  if (t.isEmpty()) t = DefaultText;
  e->setText(t);
  e->selectAll();
}

void TEditCellEditor::EndEdit() {
  IsInEditMode = false;
  if (FEditor && FGrid) SetCellText(Inplace()->text());
}

void TEditCellEditor::Draw(const QRect& rect) {
  if (!FEditor) return;
  QRect r = rect;
  QToolButton* b = Inplace()->Button();
  if (b) r.setRight(r.right() - r.height());
  TMetaCellEditor::Draw(r);
  Inplace()->setTextMargins(2, 2, 0, 0);
  if (b) {
    if (b->parentWidget() != Inplace()->parentWidget()) b->setParent(Inplace()->parentWidget());
    b->setText(ElipsisCaption);
    b->setToolTip(ElipsisHint);
    b->setGeometry(r.right() + 1, r.top(), r.height(), r.height());
    b->show();
    b->raise();
  }
}

QFont TEditCellEditor::ElipsisFont() const {
  if (auto* e = Inplace(); e && e->Button()) return e->Button()->font();
  return FElipsisFont ? *FElipsisFont : QApplication::font();
}

void TEditCellEditor::SetElipsisFont(const QFont& font) {
  FElipsisFont = font;
  if (auto* e = Inplace(); e && e->Button()) e->Button()->setFont(font);
}

void TEditCellEditor::Clear() {
  TMetaCellEditor::Clear();
  if (auto* e = Inplace())
    if (e->Button()) e->Button()->hide();
}

// ---------------------------------------------------------------- combo

namespace {

// The list items of the owner-drawn combo styles, drawn by the control.
class TComboItemDelegate : public QStyledItemDelegate {
 public:
  explicit TComboItemDelegate(TComboInplace* combo) : QStyledItemDelegate(combo), FCombo(combo) {}
  void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
    FCombo->DrawItem(*p, idx.row(), opt.rect, opt.state & QStyle::State_Selected);
  }
  QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
    QSize s = QStyledItemDelegate::sizeHint(opt, idx);
    if (FCombo->ItemHeight > 0) s.setHeight(FCombo->ItemHeight);
    return s;
  }

 private:
  TComboInplace* FCombo;
};

bool OwnerDrawn(TComboBoxStyle s) { return s == csOwnerDrawFixed || s == csOwnerDrawVariable; }

// The control's look for a style: typed into or a list, drawn by the control.
void ApplyComboStyle(TComboInplace* c, TComboBoxStyle s) {
  c->setEditable(s == csDropDown || s == csSimple);
  const bool own = OwnerDrawn(s);
  c->OwnerDraw = own;
  c->update();
  if (own && !dynamic_cast<TComboItemDelegate*>(c->itemDelegate()))
    c->setItemDelegate(new TComboItemDelegate(c));
  else if (!own && dynamic_cast<TComboItemDelegate*>(c->itemDelegate()))
    c->setItemDelegate(new QStyledItemDelegate(c));
}

// The character height of a font in pixels (what the desktop keeps as a
// negative font height).
int FontPixelHeight(const QFont& f, const QPaintDevice* dev) {
  if (f.pixelSize() > 0) return f.pixelSize();
  const int dpi = dev ? dev->logicalDpiY() : 96;
  return int(std::lround(f.pointSizeF() * dpi / 72.0));
}

}  // namespace

QColor TComboInplace::GetColor(int index) const {
  const QVariant v = itemData(index, Qt::UserRole);
  return v.canConvert<QColor>() ? v.value<QColor>() : QColor(Qt::black);
}

void TComboInplace::DrawItem(QPainter& p, int index, QRect rect, bool selected) const {
  const TCellFormat& fmt = CellEditor()->CellFormat();
  auto s = [this](int n) { return ScaleInt(n, 96, logicalDpiY()); };
  p.save();
  p.setFont(font());
  const QBrush brush = palette().brush(selected ? QPalette::Highlight : QPalette::Base);
  p.fillRect(rect, brush);
  const QColor color = GetColor(index);
  QColor textColor = palette().color(QPalette::Text);
  int left = rect.left(), top = rect.top();
  if (fmt.DrawBoxColor) {
    const int h = FontPixelHeight(font(), this);
    const int boxTop = rect.top() + rect.height() / 2 - h / 2 - 1;
    const int boxLeft = rect.left() + s(2);
    const QRect box(boxLeft, boxTop, h + 2, h + 2);
    p.fillRect(box, color);
    const QColor frame = (color.red() > 192 || color.green() > 192 || color.blue() > 192)
                             ? QColor(Qt::black)
                             : selected ? QColor(Qt::white) : color;
    p.setPen(QPen(frame, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(0, 0, -1, -1));
    left = box.left() + box.width() + s(5);
  }
  if (fmt.DrawTxtColor) {
    textColor = color;
    left += s(2);
    top -= s(1);
  }
  if (selected) textColor = Qt::white;
  left += 2;
  const int bottom = rect.top() + rect.height();
  top += (bottom - top - p.fontMetrics().height()) / 2;
  p.setPen(textColor);
  p.setClipRect(rect);
  const int right = rect.left() + rect.width();
  auto write = [&](int x, const QString& t) {
    p.drawText(QRect(x, top, std::max(0, right - x), p.fontMetrics().height()),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t);
  };
  if (!Separator.isNull() && FHasSeparation && index < FItemsLeft.size()) {
    write(left, FItemsLeft[index]);
    left += FMaxLenLeft;
    write(left, FItemsRight[index]);
  } else {
    write(left, itemText(index));
  }
  p.restore();
  // The form may draw over the item, in the rectangle left for its text.
  if (OnDrawItem) OnDrawItem(*this, p, index, QRect(left, top, std::max(0, right - left), std::max(0, bottom - top)), selected);
}

void TComboInplace::paintEvent(QPaintEvent* e) {
  if (!OwnerDraw || isEditable()) {
    QComboBox::paintEvent(e);
    return;
  }
  // The frame and the arrow as the style draws them; the chosen item as the list does.
  QStylePainter p(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  opt.currentText.clear();
  opt.currentIcon = QIcon();
  p.drawComplexControl(QStyle::CC_ComboBox, opt);
  if (currentIndex() >= 0)
    DrawItem(p, currentIndex(),
             style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this),
             hasFocus());
}

TComboInplace::TComboInplace(QWidget* parent, TMetaCellEditor* editor)
    : QComboBox(parent), TInplaceBase(this, editor) {
  setFrame(false);
  // A long list (the deed types) within its drop-down count, below the cell.
  ui::DropListBelowBox(this);
  setFocusPolicy(Qt::ClickFocus);
  hide();
  QObject::connect(this, &QComboBox::activated, this, [this] { UserChose = true; });
  // The open list's letters go to the same search as the closed box's.
  view()->installEventFilter(this);
  auto changed = [this] {
    auto* ed = static_cast<TComboCellEditor*>(CellEditor());
    if (ed->OnChange) ed->OnChange(ed);
  };
  QObject::connect(this, &QComboBox::currentIndexChanged, this, changed);
  QObject::connect(this, &QComboBox::editTextChanged, this, [this, changed] {
    if (isEditable() && hasFocus()) UserChose = true;
    changed();
  });
}

void TComboInplace::ApplySeparator() {
  if (Separator.isNull() || FHasSeparation || count() == 0) return;
  FMaxLenLeft = 0;
  FItemsLeft.clear();
  FItemsRight.clear();
  for (int i = 0; i < count(); ++i) {
    QString l, r;
    SplitFields2Raw(itemText(i), Separator, l, r);
    FItemsLeft << l;
    FItemsRight << QString(Separator) + r;
    FMaxLenLeft = std::max(FMaxLenLeft, TextWidthPx(l, font()));
  }
  FHasSeparation = !FItemsLeft.isEmpty() && FItemsLeft.size() == count();
}

TInplaceCaret TComboInplace::Caret() const {
  if (!isEditable() || !lineEdit()) return {0, 0, false, false};
  return {lineEdit()->cursorPosition(), int(currentText().size()), lineEdit()->hasSelectedText(), true};
}

void TComboInplace::SetControlText(const QString& t, bool selectAll) {
  if (isEditable()) {
    setEditText(t);
    if (selectAll && lineEdit()) lineEdit()->selectAll();
  } else {
    setCurrentIndex(findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive));
  }
}

void TComboInplace::SearchKey(QChar ch) {
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  if (now - FSearchAt > QApplication::keyboardInputInterval()) FSearch.clear();
  FSearchAt = now;
  auto find = [this](const QString& word) {
    for (int i = 0; i < count(); ++i)
      if (itemText(i).startsWith(word, Qt::CaseInsensitive)) return i;
    return -1;
  };
  FSearch += ch;
  int i = find(FSearch);
  if (i < 0 && FSearch.size() > 1) {
    FSearch = QString(ch);
    i = find(FSearch);
  }
  if (i < 0) return;
  setCurrentIndex(i);
  if (view()->isVisible()) view()->setCurrentIndex(model()->index(i, modelColumn(), rootModelIndex()));
  UserChose = true;
}

bool TComboInplace::eventFilter(QObject* o, QEvent* e) {
  if (o == view() && e->type() == QEvent::KeyPress && !isEditable()) {
    auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    if (t.size() == 1 && t[0] > QLatin1Char(' ') && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      SearchKey(t[0]);
      return true;
    }
  }
  return QComboBox::eventFilter(o, e);
}

void TComboInplace::CompleteTyped() {
  QLineEdit* le = lineEdit();
  if (!isEditable() || !le) return;
  const QString typed = le->hasSelectedText() && le->selectionStart() + le->selectedText().size() == le->text().size()
                            ? le->text().left(le->selectionStart())
                            : le->text();
  if (typed.isEmpty() || (le->cursorPosition() < le->text().size() && !le->hasSelectedText())) return;
  for (int i = 0; i < count(); ++i) {
    const QString item = itemText(i);
    if (!item.startsWith(typed, Qt::CaseInsensitive)) continue;
    le->setText(item);
    le->setSelection(item.size(), int(typed.size()) - int(item.size()));
    return;
  }
}

void TComboInplace::keyPressEvent(QKeyEvent* e) {
  if (InplaceKeyDown(e)) return;
  const QString t = e->text();
  if (t.size() == 1 && isEditable()) {
    const QChar k = InplaceKeyPress(t[0], currentText());
    if (k.isNull()) return;
    if (k > QLatin1Char(' ') && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      QComboBox::keyPressEvent(e);
      CompleteTyped();
      return;
    }
  } else if (t.size() == 1 && t[0] > QLatin1Char(' ') &&
             !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    SearchKey(t[0]);
    return;
  }
  QComboBox::keyPressEvent(e);
}

void TComboInplace::keyReleaseEvent(QKeyEvent* e) {
  if (!InplaceKeyUp(e)) QComboBox::keyReleaseEvent(e);
}

void TComboInplace::focusInEvent(QFocusEvent* e) {
  QComboBox::focusInEvent(e);
  if (e->reason() == Qt::PopupFocusReason) return;
  EnterStep();
}

void TComboInplace::focusOutEvent(QFocusEvent* e) {
  QComboBox::focusOutEvent(e);
  // The open list takes the focus for itself (not always as a popup's
  // focus): the edit goes on in it.
  QWidget* to = QApplication::focusWidget();
  QWidget* list = view()->window();
  if (to && list != window() && (to == list || list->isAncestorOf(to))) return;
  if (e->reason() != Qt::PopupFocusReason) FocusLost(to);
}

bool TComboInplace::focusNextPrevChild(bool next) {
  TXStringGrid* g = CellEditor()->Grid();
  return GridTabs() || !g ? false : g->FocusNextOnForm(next);
}

void TComboInplace::mouseDoubleClickEvent(QMouseEvent* e) {
  QComboBox::mouseDoubleClickEvent(e);
  if (CellEditor()->OnDblClickCombo) CellEditor()->OnDblClickCombo(this, currentText());
}

void TComboInplace::showPopup() {
  int widest = ui::WidestItemText(this);
  if (!Separator.isNull() && FHasSeparation) {
    // Drawn in two columns, the right parts after the widest left one.
    const QFontMetrics fm(font());
    int right = 0;
    for (const QString& r : FItemsRight) right = std::max(right, fm.horizontalAdvance(r));
    widest = std::max(widest, FMaxLenLeft + right);
  }
  // The owner drawing's own margin, and a colour box before the text.
  if (OwnerDraw) widest += 2 + (CellEditor()->CellFormat().DrawBoxColor ? FontPixelHeight(font(), this) + 9 : 0);
  ui::WidenListToItems(this, widest);
  QComboBox::showPopup();
}

void TComboInplace::hidePopup() {
  QComboBox::hidePopup();
  auto* ed = static_cast<TComboCellEditor*>(CellEditor());
  if (!ed->StopEditAfterSelectItem || !isVisible()) return;
  // The list closes before the box takes the item clicked or chosen with
  // Enter: the edit ends once the choice is in the box.
  QMetaObject::invokeMethod(
      this,
      [this, ed] {
        if (!isVisible() || !ed->IsInEditMode || ed->Inplace() != this) return;
        ExitStep();
        if (ed->Grid()) ed->Grid()->setFocus(Qt::OtherFocusReason);
      },
      Qt::QueuedConnection);
}

void TComboCellEditor::SetDropDownCount(int n) {
  FDropDownCount = n;
  if (auto* c = Inplace()) c->setMaxVisibleItems(std::max(1, n));
}

void TComboCellEditor::SetItems(const QStringList& items) {
  FItems = items;
  if (auto* c = Inplace()) {
    c->clear();
    c->addItems(items);
  }
}

void TComboCellEditor::SetSeparatorChar(QChar c) {
  FSeparatorChar = c;
  if (!c.isNull()) SetStyle(csOwnerDrawFixed);
}

void TComboCellEditor::SetStyle(TComboBoxStyle s) {
  FStyle = s;
  if (auto* c = Inplace()) {
    ApplyComboStyle(c, s);
    if (s == csOwnerDrawFixed && FGrid) c->ItemHeight = FGrid->DefaultRowHeight();
  }
  if (s != csOwnerDrawFixed) FSeparatorChar = QChar(0);
}

QString TComboCellEditor::KeepUpperLetters(const QString& s) {
  QString out;
  for (const QChar ch : s)
    if (ch.isLetter() && ch == ch.toUpper()) out += ch;
  return out;
}

int TComboCellEditor::FindIndex(const QString& value) const {
  if (!AddOnlyUpperCase) return int(FItems.indexOf(value));
  for (int i = 0; i < FItems.size(); ++i)
    if (KeepUpperLetters(FItems[i]) == value) return i;
  return -1;
}

QWidget* TComboCellEditor::CreateEditor(QWidget* owner) {
  auto* c = new TComboInplace(owner, this);
  c->setMaxVisibleItems(std::max(1, FDropDownCount));
  ApplyComboStyle(c, FStyle);
  c->Separator = FSeparatorChar;
  return c;
}

void TComboCellEditor::StartEdit() {
  if (!FEditor || !FGrid) Init();
  IsInEditMode = true;
  auto* c = Inplace();
  if (!c || !FGrid) return;
  c->FEscapeIsUsed = false;
  FStartEditText = FGrid->GetEditText(FGrid->Col(), FGrid->Row());
  c->setFont(Font);
  {
    const QSignalBlocker block(c);
    c->clear();
    c->addItems(FItems);
    for (int i = 0; i < std::min<int>(c->count(), ItemColors.size()); ++i)
      c->setItemData(i, ItemColors[i], Qt::UserRole);
  }
  if (GetStyle() == csOwnerDrawFixed) {
    // Twice the character height less the point size: 15 for 9 points at 96 dpi.
    const int px = FontPixelHeight(c->font(), c);
    const double pt = c->font().pointSizeF() > 0 ? c->font().pointSizeF() : px * 72.0 / c->logicalDpiY();
    c->ItemHeight = std::abs(-2 * px + int(std::lround(pt)));
  }
  c->ApplySeparator();
  if (!FGrid->LastChar.isNull()) {
    // The typed character reaches the box as its first key.
    const QChar ch = FGrid->LastChar;
    FGrid->LastChar = QChar(0);
    const QSignalBlocker block(c);
    if (c->isEditable()) {
      // The letter completed as every typed letter is ("D" gives "Da").
      c->setEditText(QString(ch));
      c->CompleteTyped();
      c->UserChose = true;
    } else {
      // The first letter of the word the next letters go on with.
      c->ResetSearch();
      c->SearchKey(ch);
    }
    return;
  }
  {
    const QSignalBlocker block(c);
    switch (GetStyle()) {
      case csDropDown: c->setEditText(FStartEditText); break;
      case csDropDownList:
      case csOwnerDrawFixed:
        c->setCurrentIndex(FStartEditText.isEmpty() ? 0 : FindIndex(FStartEditText));
        break;
      default: break;
    }
    if (c->currentText().isEmpty() && c->isEditable()) c->setEditText(DefaultText);
  }
  c->UserChose = false;
}

void TComboCellEditor::EndEdit() {
  IsInEditMode = false;
  auto* c = Inplace();
  if (!c || !FGrid) return;
  QString t = c->currentText();
  if (AddOnlyUpperCase && !t.isEmpty()) t = KeepUpperLetters(t);
  // A cell that was empty and in which nothing was chosen stays empty: the
  // list's first item is only what the box shows.
  if (c->FEscapeIsUsed || (FStartEditText.isEmpty() && !c->UserChose)) SetCellText(FStartEditText);
  else SetCellText(t);
  if (FGrid->Columns(FGrid->EditCol())->LockedForChanges()) SetCellText(c->FValueOnEnter);
}

void TComboCellEditor::Draw(const QRect& rect) {
  auto* c = Inplace();
  if (!c) return;
  QRect r = rect;
  const int h = std::min(r.height(), c->sizeHint().height());
  if (VertAlign == vaCenter) r.setTop(r.top() + (r.height() - h) / 2);
  else if (VertAlign == vaBottom) r.setTop(r.bottom() + 1 - h);
  r.setHeight(h);
  if (DropDownStyle == dsAuto && !FItems.isEmpty()) {
    int a = 0, b = 0;
    for (const QString& it : FItems) {
      if (!FSeparatorChar.isNull()) {
        QString l, rr;
        SplitFields2Raw(it, FSeparatorChar, l, rr);
        a = std::max(a, TextWidthPx(l + FSeparatorChar, Font));
        b = std::max(b, TextWidthPx(rr, Font));
      } else {
        a = std::max(a, TextWidthPx(it, Font));
      }
    }
    const int w = std::max(r.width(), a + b + FGrid->S(7));
    if (HorizAlign == haCenter) r.moveLeft(r.left() + (r.width() - w) / 2);
    else if (HorizAlign == haRight) r.moveLeft(r.left() + r.width() - w);
    r.setWidth(w);
  }
  TMetaCellEditor::Draw(r);
}

// ---------------------------------------------------------------- masked

TMaskEditInplace::TMaskEditInplace(QWidget* parent, TMetaCellEditor* editor)
    : QLineEdit(parent), TInplaceBase(this, editor) {
  setFrame(false);
  setFocusPolicy(Qt::ClickFocus);
  hide();
}

void TMaskEditInplace::SetEditMask(const QString& vclMask) {
  Mask = VclMaskToQtInputMask(vclMask, FormatSettings().DateSeparator, QLatin1Char(':'));
  setInputMask(Mask.inputMask);
}

TInplaceCaret TMaskEditInplace::Caret() const {
  return {cursorPosition(), int(text().size()), hasSelectedText(), true};
}

void TMaskEditInplace::SetControlText(const QString& t, bool selectAll) {
  setText(t);
  if (selectAll) this->selectAll();
}

void TMaskEditInplace::keyPressEvent(QKeyEvent* e) {
  if (InplaceKeyDown(e)) return;
  const QString t = e->text();
  if (t.size() == 1) {
    const QChar k = InplaceKeyPress(t[0], text());
    if (k.isNull()) return;
  }
  QLineEdit::keyPressEvent(e);
}

void TMaskEditInplace::keyReleaseEvent(QKeyEvent* e) {
  if (!InplaceKeyUp(e)) QLineEdit::keyReleaseEvent(e);
}

void TMaskEditInplace::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  EnterStep();
}

void TMaskEditInplace::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  if (e->reason() != Qt::PopupFocusReason) FocusLost(QApplication::focusWidget());
}

bool TMaskEditInplace::focusNextPrevChild(bool next) {
  TXStringGrid* g = CellEditor()->Grid();
  return GridTabs() || !g ? false : g->FocusNextOnForm(next);
}

void TMaskEditCellEditor::SetEditMask(const QString& m) {
  FEditMask = m;
  if (auto* c = Inplace()) c->SetEditMask(m);
}

QWidget* TMaskEditCellEditor::CreateEditor(QWidget* owner) {
  auto* c = new TMaskEditInplace(owner, this);
  c->SetEditMask(FEditMask);
  return c;
}

void TMaskEditCellEditor::StartEdit() {
  if (!FEditor || !FGrid) Init();
  IsInEditMode = true;
  auto* c = Inplace();
  if (!c || !FGrid) return;
  c->setReadOnly(FGrid->Columns(FGrid->Col())->LockedForChanges());
  c->setFont(Font);
  if (!FGrid->LastChar.isNull()) {
    c->setText(QString());
    c->setCursorPosition(0);
    c->insert(QString(FGrid->LastChar));
    FGrid->LastChar = QChar(0);
    return;
  }
  QString t = FGrid->GetEditText(FGrid->Col(), FGrid->Row());
  if (t.isEmpty()) t = DefaultText;
  c->setText(t);
}

void TMaskEditCellEditor::EndEdit() {
  IsInEditMode = false;
  if (FEditor && FGrid) SetCellText(Inplace()->CellText());
}

void TMaskEditCellEditor::Draw(const QRect& rect) {
  if (!FEditor) return;
  TMetaCellEditor::Draw(rect.adjusted(1, 1, -1, -1));
}

// ---------------------------------------------------------------- up-down

namespace {
int IntOr0(const QString& t) {
  bool ok = false;
  const int v = t.trimmed().toInt(&ok);
  return ok ? v : 0;
}
}  // namespace

TUpDownInplace::TUpDownInplace(QWidget* parent, TMetaCellEditor* editor)
    : QLineEdit(parent), TInplaceBase(this, editor) {
  setFrame(false);
  setFocusPolicy(Qt::ClickFocus);
  hide();
  auto* box = new QWidget(parent);
  box->hide();
  box->setFocusPolicy(Qt::NoFocus);
  auto* lay = new QVBoxLayout(box);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  for (bool next : {true, false}) {
    auto* b = new QToolButton(box);
    b->setObjectName(next ? QStringLiteral("up") : QStringLiteral("down"));
    b->setArrowType(next ? Qt::UpArrow : Qt::DownArrow);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    lay->addWidget(b);
    QObject::connect(b, &QToolButton::clicked, this, [this, next] { UpDownClick(next); });
  }
  FUpDown = box;
}

TUpDownInplace::~TUpDownInplace() { delete FUpDown.data(); }

void TUpDownInplace::UpDownClick(bool next) {
  int v = IntOr0(text());
  if (next && v + Increment <= Max) v += Increment;
  else if (!next && v - Increment >= Min) v -= Increment;
  Position = v;
  setText(QString::number(v));
}

TInplaceCaret TUpDownInplace::Caret() const {
  return {cursorPosition(), int(text().size()), hasSelectedText(), true};
}

void TUpDownInplace::SetControlText(const QString& t, bool selectAll) {
  setText(t);
  if (selectAll) this->selectAll();
}

void TUpDownInplace::keyPressEvent(QKeyEvent* e) {
  if (InplaceKeyDown(e)) return;
  if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
    UpDownClick(e->key() == Qt::Key_Up);
    return;
  }
  const QString t = e->text();
  if (t.size() == 1) {
    const QChar k = InplaceKeyPress(t[0], text());
    if (k.isNull()) return;
  }
  QLineEdit::keyPressEvent(e);
}

void TUpDownInplace::keyReleaseEvent(QKeyEvent* e) {
  if (!InplaceKeyUp(e)) QLineEdit::keyReleaseEvent(e);
}

void TUpDownInplace::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  EnterStep();
}

void TUpDownInplace::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  if (e->reason() != Qt::PopupFocusReason) FocusLost(QApplication::focusWidget());
}

bool TUpDownInplace::focusNextPrevChild(bool next) {
  TXStringGrid* g = CellEditor()->Grid();
  return GridTabs() || !g ? false : g->FocusNextOnForm(next);
}

QWidget* TUpDownCellEditor::CreateEditor(QWidget* owner) {
  auto* c = new TUpDownInplace(owner, this);
  c->Max = Max;
  c->Min = Min;
  c->Increment = Increment;
  return c;
}

void TUpDownCellEditor::StartEdit() {
  if (!FEditor || !FGrid) Init();
  IsInEditMode = true;
  auto* c = Inplace();
  if (!c || !FGrid) return;
  c->Max = Max;
  c->Min = Min;
  c->Increment = Increment;
  c->setReadOnly(FGrid->Columns(FGrid->Col())->LockedForChanges());
  c->setFont(Font);
  if (!FGrid->LastChar.isNull()) {
    c->setText(QString(FGrid->LastChar));
    FGrid->LastChar = QChar(0);
    c->setCursorPosition(1);
  } else {
    QString t = FGrid->GetEditText(FGrid->Col(), FGrid->Row());
    if (t.isEmpty()) t = DefaultText;
    c->setText(t);
    c->selectAll();
  }
  c->Position = IntOr0(c->text());
}

void TUpDownCellEditor::EndEdit() {
  IsInEditMode = false;
  if (FEditor && FGrid) SetCellText(Inplace()->text());
}

void TUpDownCellEditor::Draw(const QRect& rect) {
  auto* c = Inplace();
  if (!c) return;
  QWidget* ud = c->UpDown();
  const int bw = ud ? std::max(12, FGrid ? FGrid->S(16) : 16) : 0;
  QRect r = rect.adjusted(1, 1, -bw, -1);
  TMetaCellEditor::Draw(r);
  if (ud) {
    if (ud->parentWidget() != c->parentWidget()) ud->setParent(c->parentWidget());
    ud->setGeometry(r.right() + 1, r.top(), bw, r.height());
    ud->show();
    ud->raise();
  }
}

void TUpDownCellEditor::Clear() {
  TMetaCellEditor::Clear();
  if (auto* c = Inplace())
    if (c->UpDown()) c->UpDown()->hide();
}

}  // namespace plovit
