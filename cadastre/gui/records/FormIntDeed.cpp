#include "FormIntDeed.h"
#include "ShellOpen.h"
#include "WindowFrame.h"
#include "DateEditSections.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDoubleValidator>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "ComboSmart.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "FormPlace.h"
#include "IniFonts.h"
#include "RecordsKit.h"
#include "UtilComps.h"
#include "FormFilterRef.h"
#include "FrmDlgSelItem.h"
#include "HintWindows.h"
#include "OptVUDLang.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"

namespace plovit::cadastre::gui {

bool FormIntDeedIsOpen = false;

namespace intdeed {

QString Txt(int line, const char* def) {
  const QString t = cadastre::OptCapt(line);
  return t.isEmpty() ? QString::fromUtf8(def) : t;
}

QString Hint(int line, const char* def) {
  const QString t = cadastre::OptHint(line);
  return t.isEmpty() || t == QStringLiteral("X") ? QString::fromUtf8(def) : t;
}

std::function<QString(QWidget*, const QString&)>& NotarPicker() {
  static std::function<QString(QWidget*, const QString&)> pick = [](QWidget* owner, const QString& filter) {
    return ShowFormFilterNotar(owner, filter);
  };
  return pick;
}

std::function<int(TFormIntDeed&)>& Exec() {
  static std::function<int(TFormIntDeed&)> exec;
  return exec;
}

// Backspace or Delete in the currency list clears it.
class TClearOnDelete : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        ui::ComboClearOnDeleteKey(qobject_cast<QWidget*>(o), key, -1);
        return true;
      }
    }
    return false;
  }
};

}  // namespace intdeed

using namespace intdeed;

void GuardPathEdit(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    QString kept;
    for (QChar c : text)
      if (IsValidPathChar(c)) kept += c;
    if (kept == text) return;
    const int pos = edit->cursorPosition() - int(text.size() - kept.size());
    edit->setText(kept);
    edit->setCursorPosition(std::max(pos, 0));
    QApplication::beep();
    ui::ShowColorHint(edit, MsgBlock1(QStringLiteral("Caracter neacceptat!"), QString(), QString()), 0, false, false, 0);
  });
}

void TFormIntDeed::SetNotarPicker(std::function<QString(QWidget*, const QString&)> picker) {
  NotarPicker() = std::move(picker);
}

void SetFormIntDeedExec(std::function<int(TFormIntDeed&)> exec) { Exec() = std::move(exec); }

void TDeedTypeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  const int object = index.data(Qt::UserRole).toInt();
  const bool group = object < 0;
  const bool marked = index.data(kMarkedRole).toBool();
  const QString text = opt.text;
  opt.text.clear();
  opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
  painter->save();
  QFont f = opt.font;
  f.setBold(group || marked);
  painter->setFont(f);
  const bool selected = opt.state & QStyle::State_Selected;
  QColor c = opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
  if (marked && !selected) c = opt.palette.color(QPalette::Highlight);
  painter->setPen(c);
  const qreal scale = opt.widget ? opt.widget->logicalDpiX() / 96.0 : 1.0;
  const int indent = group ? 0 : int(20 * scale);
  const QRect r = opt.rect.adjusted(int(2 * scale) + indent, 0, 0, 0);
  painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, text);
  painter->restore();
}

// The clipboard and the favourites.
QHBoxLayout* TFormIntDeed::BuildTools() {
  auto* tools = new QHBoxLayout;
  tools->addStretch();
  FClip = new QToolButton(this);
  FClip->setText(Txt(idlClipMenu, "Copiere/Inserare"));
  FClip->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(FClip);
  menu->addAction(Txt(idlCut, "Decupaţi"));
  menu->addAction(Txt(idlCopy, "Copiaţi"));
  menu->addAction(Txt(idlPaste, "Inseraţi"));
  FClip->setMenu(menu);
  FAddFav = new QToolButton(this);
  FAddFav->setText(QStringLiteral("+★"));
  FAddFav->setToolTip(Hint(idlAddFav, "Adăugaţi actul la lista cu actele favorite"));
  FLoadFav = new QToolButton(this);
  FLoadFav->setText(QStringLiteral("★"));
  FLoadFav->setToolTip(Hint(idlLoadFav, "Preluaţi un act din lista cu actele favorite"));
  tools->addWidget(FClip);
  tools->addWidget(FAddFav);
  tools->addWidget(FLoadFav);
  return tools;
}

// The dialog's events.
void TFormIntDeed::ConnectWindow() {
  connect(FOk, &QPushButton::clicked, this, [this] { Accept(); });
  connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(FAccNoData, &QCheckBox::toggled, this, [this](bool on) { FDate->setEnabled(!on); });
  connect(FType, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
    if (!FFilling) TypeChanged();
  });
  connect(FComJud, &QToolButton::clicked, this, [this] {
    FromControls();
    FCtl.AddComJud();
    FAuthority->setText(FCtl.Authority);
  });
  connect(FNotPub, &QToolButton::clicked, this, [this] {
    FromControls();
    FCtl.AddNotPub([this](const QString& a) { return NotarPicker() ? NotarPicker()(this, a) : QString(); });
    FAuthority->setText(FCtl.Authority);
  });
  connect(FAuthority, &QLineEdit::editingFinished, this, [this] { FAuthority->setText(FAuthority->text().trimmed()); });
  connect(FAddFav, &QToolButton::clicked, this, [this] { AddToFav(); });
  connect(FLoadFav, &QToolButton::clicked, this, [this] { LoadFromFav(); });
  QMenu* menu = FClip->menu();
  const QList<QAction*> clip = menu->actions();
  QAction *cut = clip.value(0), *copy = clip.value(1), *paste = clip.value(2);
  connect(menu, &QMenu::aboutToShow, this, [this, cut, copy] {
    FromControls();
    cut->setEnabled(FCtl.HasDeedData());
    copy->setEnabled(FCtl.HasDeedData());
  });
  connect(copy, &QAction::triggered, this, [this] {
    FromControls();
    FCtl.GetDeed().CopyToClipboard();
  });
  connect(cut, &QAction::triggered, this, [this] {
    FromControls();
    FCtl.GetDeed().CopyToClipboard();
    FCtl.Clear();
    ToControls();
  });
  connect(paste, &QAction::triggered, this, [this] {
    TDeed d;
    if (!d.PasteFromClipboard()) return;
    FCtl.Clear();
    FCtl.SetDeed(d, FAccNoData->isChecked());
    ToControls();
  });
  connect(FScan, &QLineEdit::textChanged, this, [this] { ScanChanged(); });
  FScan->installEventFilter(this);
  connect(FScan, &QLineEdit::editingFinished, this, [this] {
    FCtl.ScanFile = FScan->text();
    FCtl.MakeScanFileRelative();
    FScan->setText(FCtl.ScanFile);
  });
  connect(FOpenScan, &QToolButton::clicked, this, [this] {
    FCtl.ScanFile = FScan->text();
    const QString f = FCtl.OpenableScanFile();
    if (!f.isEmpty()) plovit::OpenLocalPath(f);
  });
  connect(FSelScan, &QToolButton::clicked, this, [this] {
    ui::HideColorHint();
    FCtl.ScanFile = FScan->text();
    const QString chosen = RecordsOpenScanFile(this, FCtl.ScanFileName(), FCtl.AttachDir1, FCtl.AttachDir2);
    if (chosen.isEmpty()) return;
    FCtl.ScanFile = chosen;
    FCtl.MakeScanFileRelative();
    FScan->setText(FCtl.ScanFile);
  });
}

TFormIntDeed::TFormIntDeed(QWidget* owner, bool showScan) : QDialog(owner) {
  // The form's resolution goes to the font settings with its options font.
  frame::IniFonts().pixelsPerInch = logicalDpiY();
  RecSetOptionsFont(this);
  setWindowTitle(Txt(idlCaption, "Introduceţi actul"));
  ui::CreateColorHintWindow(this);
  auto* top = new QVBoxLayout(this);

  top->addLayout(BuildTools());

  auto* form = new QFormLayout;
  FNumber = new QLineEdit(this);
  form->addRow(Txt(idlNumber, "&Număr:"), FNumber);
  auto* dateRow = new QHBoxLayout;
  FDate = new QDateEdit(this);
  FDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  FDate->setCalendarPopup(true);
  ui::TypeDatesOverSections(FDate);
  FAccNoData = new QCheckBox(Txt(idlAccNoData, "Acceptă actele fără dată"), this);
  FAccNoData->setToolTip(Hint(idlAccNoData,
                              "Setare utilă pentru generarea documentelor cadastrale chiar dacă nu este cunoscută "
                              "data actului"));
  dateRow->addWidget(FDate);
  dateRow->addWidget(FAccNoData);
  dateRow->addStretch();
  auto* dateLabel = new QLabel(Txt(idlDate, "&Data:"), this);
  dateLabel->setBuddy(FDate);
  form->addRow(dateLabel, dateRow);
  FType = new ui::TComboBoxSmart(this);
  form->addRow(Txt(idlType, "&Tip:"), FType);
  auto* autRow = new QHBoxLayout;
  FAuthority = new QLineEdit(this);
  FComJud = new QToolButton(this);
  FComJud->setText(Txt(idlAddComJud, "+CJ"));
  FComJud->setToolTip(Hint(idlAddComJud, "Adăugaţi numele comisiei judeţene pentru titlurile de proprietate"));
  FNotPub = new QToolButton(this);
  FNotPub->setText(Txt(idlAddNotPub, "+NP"));
  FNotPub->setToolTip(Hint(idlAddNotPub, "Adăugaţi un notar public pentru actele notariale"));
  autRow->addWidget(FAuthority, 1);
  autRow->addWidget(FComJud);
  autRow->addWidget(FNotPub);
  auto* autLabel = new QLabel(Txt(idlAuthority, "&Autoritatea:"), this);
  autLabel->setBuddy(FAuthority);
  form->addRow(autLabel, autRow);
  FCurrency = new QComboBox(this);
  FCurrency->addItems(DeedCurrencyCodes());
  FCurrency->setMaxVisibleItems(16);
  FCurrencyLabel = new QLabel(Txt(idlCurrency, "&Moneda:"), this);
  FCurrencyLabel->setBuddy(FCurrency);
  form->addRow(FCurrencyLabel, FCurrency);
  FValue = new QLineEdit(this);
  auto* v = new QDoubleValidator(0, 1.6e306, 2, FValue);
  v->setNotation(QDoubleValidator::StandardNotation);
  v->setLocale(QLocale::c());
  FValue->setValidator(v);
  FValueLabel = new QLabel(Txt(idlValue, "&Valoare:"), this);
  FValueLabel->setBuddy(FValue);
  form->addRow(FValueLabel, FValue);
  FNotes = new QPlainTextEdit(this);
  FNotesLabel = new QLabel(Txt(idlNotes, "&Observaţii (Acte adiţionale):"), this);
  FNotesLabel->setBuddy(FNotes);
  form->addRow(FNotesLabel, FNotes);
  top->addLayout(form);

  FScanPanel = new QWidget(this);
  auto* scanRow = new QHBoxLayout(FScanPanel);
  scanRow->setContentsMargins(0, 0, 0, 0);
  FScan = new QLineEdit(FScanPanel);
  FScan->setPlaceholderText(Txt(idlScanFile, "Fişierul cu actul scanat"));
  FOpenScan = new QToolButton(FScanPanel);
  FOpenScan->setText(QStringLiteral("↗"));
  FOpenScan->setToolTip(Hint(idlScanFile, "Deschideţi fişierul"));
  FSelScan = new QToolButton(FScanPanel);
  FSelScan->setText(QStringLiteral("…"));
  FSelScan->setToolTip(Hint(idlSelFile, "Selectaţi fişierul"));
  scanRow->addWidget(FScan, 1);
  scanRow->addWidget(FOpenScan);
  scanRow->addWidget(FSelScan);
  FScanPanel->setVisible(showScan);
  GuardPathEdit(FScan);
  FCurrency->installEventFilter(new TClearOnDelete(FCurrency));
  top->addWidget(FScanPanel);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  FOk = new QPushButton(Txt(idlOK, "Ok"), this);
  FOk->setDefault(true);
  FCancel = new QPushButton(Txt(idlCancel, "Anulaţi"), this);
  buttons->addWidget(FOk);
  buttons->addWidget(FCancel);
  top->addLayout(buttons);
  resize(664, 441);
  const std::pair<QWidget*, const char*> names[] = {
      {FClip, "ToolButtonClipboard"}, {FAddFav, "ToolButtonAddDeedToFav"}, {FLoadFav, "ToolButtonLoadDeedFromFav"},
      {FNumber, "EditNrAct"}, {FDate, "DateTimePickerDataAct"}, {FAccNoData, "CheckBoxAccNoData"},
      {FType, "ComboBoxSmartTipAct"}, {FAuthority, "EditAutorit"}, {FComJud, "ToolButtonAddComJud"},
      {FNotPub, "ToolButtonAddNotPub"}, {FCurrency, "ComboBoxMoneda"}, {FValue, "EditRealValoare"},
      {FNotes, "MemoObs"}, {FScan, "ButtonedEditFileScan"}, {FSelScan, "ButtonSelFileScan"},
      {FOk, "ButtonOK"}, {FCancel, "ButtonCancel"}};
  for (const auto& [w, n] : names) w->setObjectName(QString::fromLatin1(n));

  ConnectWindow();
}

TFormIntDeed::~TFormIntDeed() {
  ui::HideColorHint();
  ui::FreeColorHintWindow();
}

void TFormIntDeed::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (FPlaced) return;
  FPlaced = true;
  if (RestoreRecordsPlacement(this, QString::fromUtf16(kFormIntDeedSection))) return;
  // No placement saved: 664 x 441 at 96 dpi, scaled to the form's, centred on the owner.
  const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
  resize(ui::MulDivScale(664, 96, dpi), ui::MulDivScale(441, 96, dpi));
  if (QWidget* owner = parentWidget(); owner && owner->isVisible()) {
    const QPoint c = WindowFrameGeometry(owner).center();
    move(c.x() - width() / 2, c.y() - height() / 2);
  }
  ui::FitFormToWorkArea(this);
}

void TFormIntDeed::done(int r) {
  ui::HideColorHint();
  SaveRecordsPlacement(this, QString::fromUtf16(kFormIntDeedSection));
  QDialog::done(r);
}

void TFormIntDeed::SetAllCfgValue(const TDeed& deed, bool accNoData, const QString& numeJud) {
  FCtl.Init(IsSystematicMode, GWorkTipActSpec, numeJud);
  // The documents folder of the open work, then the work file's folder.
  const int kind = IsSystematicMode ? 2 : 1;
  FCtl.AttachDir1 = BaseDirAttach1.isEmpty() ? QString() : GetWorkRelativePath(kind, BaseDirAttach1, {}, {});
  FCtl.AttachDir2 = GetWorkRelativePath(kind, {}, {}, {});
  FFilling = true;
  FType->clear();
  for (const TDeedTypeRow& r : FCtl.TypeRows()) {
    FType->addItem(r.Shown(), r.Object);
    FType->setItemData(FType->count() - 1, r.Marked, TDeedTypeDelegate::kMarkedRole);
  }
  FType->LoadItemsToStoredItems();
  FType->setMaxVisibleItems(FCtl.DropDownRows());
  if (FCtl.OwnerDrawn()) FType->setItemDelegate(new TDeedTypeDelegate(FType));
  FFilling = false;
  const bool sys = FCtl.Systematic();
  for (QWidget* w : {static_cast<QWidget*>(FCurrency), static_cast<QWidget*>(FValue), static_cast<QWidget*>(FNotes),
                     static_cast<QWidget*>(FCurrencyLabel), static_cast<QWidget*>(FValueLabel),
                     static_cast<QWidget*>(FNotesLabel)})
    w->setEnabled(sys);
  FCtl.AccNoData = accNoData;
  FCtl.SetDeed(deed, accNoData);
  FLoadFav->setEnabled(FavDeedCount() > 0);
  ToControls();
}

void TFormIntDeed::ToControls() {
  FFilling = true;
  FNumber->setText(FCtl.Number);
  FDate->setDate(FCtl.Date.isValid() ? FCtl.Date : QDate::currentDate());
  FAccNoData->setChecked(FCtl.AccNoData);
  FDate->setEnabled(FCtl.DateEnabled());
  int combo = -1;
  if (FCtl.TypeRow() >= 0) combo = FType->findData(FCtl.TypeRows()[size_t(FCtl.TypeRow())].Object);
  FType->setCurrentIndex(combo);
  FAuthority->setText(FCtl.Authority);
  FCurrency->setCurrentIndex(FCtl.Currency);
  FValue->setText(FCtl.Value > 1e-4 ? QString::number(FCtl.Value, 'f', 2) : QString());
  FNotes->setPlainText(FCtl.Notes);
  FScan->setText(FCtl.ScanFile);
  FFilling = false;
  UpdateStates();
}

void TFormIntDeed::FromControls() {
  FCtl.Number = FNumber->text();
  FCtl.Date = FDate->date();
  FCtl.AccNoData = FAccNoData->isChecked();
  FCtl.Authority = FAuthority->text();
  FCtl.Currency = FCurrency->currentIndex();
  // The shown value when the text is that of the value kept.
  const QString shown = FCtl.Value > 1e-4 ? QString::number(FCtl.Value, 'f', 2) : QString();
  if (FValue->text() != shown) FCtl.Value = FValue->text().isEmpty() ? 0 : QLocale::c().toDouble(FValue->text());
  if (FNotes->toPlainText() != QString(FCtl.Notes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
    FCtl.Notes = FNotes->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
  FCtl.ScanFile = FScan->text();
}

void TFormIntDeed::TypeChanged() {
  const int object = FType->currentData().toInt();
  int row = -1;
  for (size_t i = 0; i < FCtl.TypeRows().size(); ++i)
    if (FCtl.TypeRows()[i].Object == object && FType->currentIndex() >= 0) row = int(i);
  FCtl.SelectTypeRow(row);
  UpdateStates();
}

void TFormIntDeed::UpdateStates() {
  FComJud->setEnabled(FCtl.CjEnabled());
  FNotPub->setEnabled(FCtl.NpEnabled());
  FType->setToolTip(TypeListHint());
  FromControls();
  FAddFav->setEnabled(FCtl.HasDeedData());
}

QString TFormIntDeed::TypeListHint() const {
  QString hint = FCtl.TypeHint();
  if (FType->currentIndex() < 0) return hint;
  const int object = FType->currentData().toInt();
  const TDeedTypeRow* row = nullptr;
  for (const TDeedTypeRow& r : FCtl.TypeRows())
    if (r.Object == object) row = &r;
  if (!row) return hint;
  // The shown text as the list draws it: a specific type indented, groups and
  // the marked set bold; when it does not fit beside the arrow it joins the hint.
  const QString shown = row->Shown();
  const bool marked = FType->currentData(TDeedTypeDelegate::kMarkedRole).toBool();
  QFont f = FType->font();
  f.setBold(FCtl.OwnerDrawn() && (row->Group() || marked));
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  const int indent = FCtl.OwnerDrawn() && !row->Group() ? ui::MulDivScale(20, 96, dpi) : 0;
  QStyleOptionComboBox opt;
  opt.initFrom(FType);
  opt.editable = FType->isEditable();
  const int arrow = FType->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, FType).width();
  if (FType->width() - arrow - ui::MulDivScale(4, 96, dpi) < indent + QFontMetrics(f).horizontalAdvance(shown) + 2)
    hint += (hint.isEmpty() ? QString() : QStringLiteral(" - ")) + shown;
  return hint;
}

void TFormIntDeed::ScanChanged() {
  FCtl.ScanFile = FScan->text();
  ShowScanFieldState(FScan, FOpenScan, FCtl.ScanFileName(), &FScanIcons);
}

bool TFormIntDeed::eventFilter(QObject* watched, QEvent* e) {
  // A resized form shows the scanned file's end (its name) and weighs the hint again.
  if (watched == FScan && e->type() == QEvent::Resize) {
    FScan->end(false);
    ShowScanFieldState(FScan, nullptr, QString(), nullptr);
  }
  if (watched == FScan && e->type() == QEvent::MouseButtonDblClick && FSelScan && FSelScan->isEnabled()) {
    FSelScan->click();
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

void TFormIntDeed::FocusField(TDeedField f) {
  QWidget* w = nullptr;
  switch (f) {
    case TDeedField::Number: w = FNumber; break;
    case TDeedField::Date: w = FDate; break;
    case TDeedField::Type: w = FType; break;
    case TDeedField::Authority: w = FAuthority; break;
    case TDeedField::Currency: w = FCurrency; break;
    case TDeedField::Value: w = FValue; break;
    case TDeedField::Notes: w = FNotes; break;
    case TDeedField::ScanFile:
    case TDeedField::ScanBrowse:
      FScan->selectAll();
      w = FScan;
      break;
    case TDeedField::None: break;
  }
  if (!w) return;
  w->setFocus();
  // A missing scanned file points at its browse button.
  QWidget* pointAt = w == FScan ? static_cast<QWidget*>(FSelScan) : w;
  if (FCtl.PointerMoved()) QCursor::setPos(pointAt->mapToGlobal(pointAt->rect().center()));
}

void TFormIntDeed::Accept() {
  ui::HideColorHint();
  FromControls();
  if (!FCtl.Accept()) {
    FocusField(FCtl.FocusField());
    return;
  }
  accept();
}

void TFormIntDeed::AddToFav() {
  FromControls();
  QString msg;
  const bool added = AddDeedToFavorites(FCtl.GetDeed(), msg);
  if (!added && !msg.isEmpty()) QApplication::beep();
  if (added) FLoadFav->setEnabled(true);
  if (!msg.isEmpty()) ui::ShowColorHint(FNumber, msg, 0, false, false, 0);
}

void TFormIntDeed::LoadFromFav() {
  TDeed d;
  int count = 0;
  const TFavChooser chooser = [this](const QString& word, TStringList& items, int& selected, bool& changed) {
    selected = -1;
    return ui::DlgSelItem(this, font().family(), word, QString(), false, true, false, true, items, {}, selected,
                          changed) == 1;
  };
  const bool picked = SelectDeedFromFavorites(chooser, d, count);
  FLoadFav->setEnabled(count > 0);
  if (!picked) return;
  FCtl.SetDeed(d, FAccNoData->isChecked());
  ToControls();
}

bool ShowFormIntDeed(QWidget* owner, const QString& numeJud, bool showScan, TDeed& deed, bool& accNoData,
                     bool& modified) {
  modified = false;
  FormIntDeedIsOpen = true;
  struct TClearFlag {
    ~TClearFlag() { FormIntDeedIsOpen = false; }
  } clearFlag;
  TFormIntDeed form(owner ? owner : QApplication::activeWindow(), showScan);
  form.SetAllCfgValue(deed, accNoData, numeJud);
  const int r = Exec() ? Exec()(form) : form.exec();
  if (r != QDialog::Accepted) return false;
  const TDeed out = form.Ctl().Deed();
  modified = !deed.IsEqualWith(out);
  deed = out;
  accNoData = form.Ctl().AccNoData;
  return true;
}

}  // namespace plovit::cadastre::gui
