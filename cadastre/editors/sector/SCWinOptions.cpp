// The work options panel of the sector editor's window: its controls, their
// events and the panel's slide over the table (see SCWinOptions.h).
#include "SCWinOptions.h"

#include "SCWinHints.h"
#include "SCWinBatches.h"
#include <algorithm>
#include <utility>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QAbstractSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QAbstractItemView>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include "FormCheckTabSC.h"
#include "CadWindow.h"
#include "DateEditSections.h"
#include "FormPlace.h"
#include "EditReal.h"
#include "HintWindows.h"
#include "ImageUtils.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "SendMsg.h"
#include "ShellOpen.h"
#include "PanelKit.h"
#include "XStringGrid.h"
#include <QFontMetrics>
#include "FormOptVUD.h"

namespace plovit::cadastre::gui {

namespace {

// The panel's width at 96 dpi.
constexpr int kOptPanelWidth = 415;

// The default land-use category list drawn by the form, code and name in
// two columns.
class TCategFolDelegateSC : public QStyledItemDelegate {
 public:
  TCategFolDelegateSC(TSCWinOptions* part, QObject* parent) : QStyledItemDelegate(parent), FPart(part) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->save();
    painter->setFont(option.font);
    FPart->ComboBoxCategFolImplDrawItem(*painter, option.rect, index.row(),
                                                  (option.state & QStyle::State_Selected) != 0);
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(std::max(s.height(), FPart->ScaleToEditorDpi(18)));
    return s;
  }

 private:
  TSCWinOptions* FPart;
};

}  // namespace

TSCWinOptions::TSCWinOptions(TSCOptionsHost& host) : H(host) {}
TSCWinOptions::~TSCWinOptions() = default;

QString TSCWinOptions::GetCategFolImplSC() const { return SCCategFolCode(ComboBoxCategFolImpl->currentIndex()); }

void TSCWinOptions::AllEnter(QObject* sender) {
  if (!FOptOpen) {
    SetOptPanelOpen(true);
    // A path entered with the panel shut shows its beginning.
    if (auto* le = qobject_cast<QLineEdit*>(sender);
        le && (le == ButtonedEditCaleActe || le == ButtonedEditFisDwg || le == ButtonedEditFisMdb ||
               le == ButtonedEditFisSemnAut))
      le->setCursorPosition(0);
  }
  FTextOnEnter = ControlValueText(sender);
  if (sender == ButtonedEditCaleActe) FCaleActeOnEnter = ButtonedEditCaleActe->text();
}

void TSCWinOptions::AllExit(QObject* sender) {
  // The address boxes are one change, recorded when the panel is left.
  if (sender == ComboBoxJud || sender == ComboBoxTeritAdm || sender == ComboBoxDestTeren || sender == ComboBoxLoc)
    return;
  const QString now = ControlValueText(sender);
  if (now == FTextOnEnter) return;
  const QString old = FTextOnEnter;
  FTextOnEnter = now;
  H.Editor().RecordControlChange(old, now, [this, sender](const QString& t) {
    SGUndoRedoManagerParcControlTextChanged(sender, t);
  });
  if (sender == ButtonedEditFisSemnAut) FPanel.PersAut.FisSemn = now;
  H.UpdateTitleLabel();
}

void TSCWinOptions::AllEditExit(QObject* sender) {
  if (auto* le = qobject_cast<QLineEdit*>(sender); le && !le->isReadOnly()) {
    const QString t = le->text().simplified();
    if (t != le->text()) le->setText(t);
  }
  AllExit(sender);
}

bool TSCWinOptions::ComboBoxAllKeyDown(QObject* sender, int key) {
  auto* c = qobject_cast<QComboBox*>(sender);
  if (!c) return false;
  if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
    c->setCurrentIndex(-1);
    return true;
  }
  if (key == Qt::Key_Escape && !c->view()->isVisible()) {
    SetOptPanelOpen(false);
    H.Table().setFocus(Qt::OtherFocusReason);
    return true;
  }
  return false;
}

void TSCWinOptions::SplitViewOptLucrEnter() {
  FAddressOnEnter = SCAddressPair(H.Address());
  if (TWorkUndoStack* u = H.WorkRows()->UndoStack()) u->BeginJoin();
}

void TSCWinOptions::SplitViewOptLucrExit() {
  // Another unit or destination chosen in the panel: a change of the step.
  RecordAddressChangeSC(H.Editor(), H.Address(), FAddressOnEnter, [this] { FillAddressBoxes(); });
  FAddressOnEnter = SCAddressPair(H.Address());
  if (TWorkUndoStack* u = H.WorkRows()->UndoStack()) u->EndJoin();
  H.UpdateTitleLabel();
}

bool TSCWinOptions::InOptPanel(const QWidget* w) const {
  // Up through the parents, a combo box's list and a calendar (windows of
  // their own) included.
  for (; w; w = w->parentWidget())
    if (w == SplitViewOptLucr) return true;
  return false;
}

void TSCWinOptions::OptPanelFocusChanged(QWidget* old, QWidget* now) {
  // Called after the field's own leaving, so its change is in the step.
  if (!H.WorkRows() || !H.EditorMade()) return;
  const bool was = InOptPanel(old), is = InOptPanel(now);
  if (!was && is)
    SplitViewOptLucrEnter();
  else if (was && !is)
    SplitViewOptLucrExit();
}

void TSCWinOptions::EndPanelVisit() {
  QWidget* w = QApplication::focusWidget();
  if (FFilling || !InOptPanel(w) || !H.WorkRows() || !H.EditorMade()) return;
  // A date's or a list's own line edit stands for its control.
  for (QWidget* p = w->parentWidget(); p && p != SplitViewOptLucr; p = p->parentWidget())
    if (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p)) w = p;
  QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
  ControlEventSC(w, &out);
  SplitViewOptLucrExit();
  SplitViewOptLucrEnter();
}

void TSCWinOptions::ButtonedEditAllChange(QLineEdit* sender) {
  if (!sender) return;
  if (sender == ButtonedEditFisDwg && FActionFisDwg) {
    const QString work = H.Editor().WorkDir();
    const QString t = sender->text().trimmed();
    const QString abs = t.isEmpty() || QDir::isAbsolutePath(t) || work.isEmpty() ? t : QDir(work).filePath(t);
    ui::SetEditFileIcon(abs, sender, FActionFisDwg, FImagesFisDwg.get());
    // Without the file the button still brings up a CAD window showing it.
    FActionFisDwg->setVisible(!t.isEmpty());
  }
  // The whole path as the hint when the edit cannot show it.
  const int buttonW = sender->actions().isEmpty() ? 0 : H.ScaleToEditorDpi(20);
  const int room = sender->width() - buttonW - H.ScaleToEditorDpi(6);
  const bool cut = QFontMetrics(sender->font()).horizontalAdvance(sender->text()) > room;
  sender->setToolTip(cut ? sender->text() : QString());
}

bool TSCWinOptions::ButtonedEditAllKeyPress(QLineEdit* sender, QChar key) {
  if (key.isNull()) return false;
  // "/" divides the folders here.
  if (!CMPathCharAccepted(key) && key != u'/') {
    ui::ShowColorHint(sender, SCText(7353, "Caracter neacceptat!"), 0, false, false, 0);
    QApplication::beep();
    return true;
  }
  return false;
}

void TSCWinOptions::ButtonedEditFisSemnAutChange() {
  if (FActionFisSemn) ui::SetEditFileIcon(ButtonedEditFisSemnAut->text().trimmed(), ButtonedEditFisSemnAut,
                                          FActionFisSemn, FImagesFisSemn.get());
  ButtonedEditAllChange(ButtonedEditFisSemnAut);
}

void TSCWinOptions::ButtonEditNumeAutClick() {
  if (H.IsProcessBusy()) return;
  // The documentation options on their authorised person.
  OptVUDStartPage = 1;
  OptVUDStartItem = -1;
  H.OptVUDButton()->click();
}

void TSCWinOptions::ComboBoxAllDropDown(QComboBox* sender) {
  FSaveFontStyle = sender->font();
  QFont plain = FSaveFontStyle;
  plain.setBold(false);
  sender->view()->setFont(plain);
}

void TSCWinOptions::ComboBoxAllCloseUp(QComboBox* sender) { sender->setFont(FSaveFontStyle); }

void TSCWinOptions::ComboBoxCategFolImplDrawItem(QPainter& painter, const QRect& rect, int index, bool selected) {
  const QString item = ComboBoxCategFolImpl->itemText(index);
  const int dash = item.indexOf(u'-');
  const QString code = (dash < 0 ? item : item.left(dash)).trimmed();
  const QString name = dash < 0 ? QString() : item.mid(dash + 1).trimmed();
  const QPalette& pal = ComboBoxCategFolImpl->palette();
  const QPen pen = painter.pen();
  painter.fillRect(rect, selected ? pal.highlight() : pal.base());
  painter.setPen(selected ? QColor(Qt::white) : pal.text().color());
  const QFontMetrics fm(painter.font());
  const int left = rect.left() + 2;
  painter.drawText(QRect(left, rect.top(), rect.width() - 2, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, code);
  // The names in a column of their own, after the widest code.
  int codeW = 0;
  for (int i = 0; i < ComboBoxCategFolImpl->count(); ++i)
    codeW = std::max(codeW, fm.horizontalAdvance(ComboBoxCategFolImpl->itemText(i).section(u'-', 0, 0).trimmed()));
  const int nameX = left + codeW + H.ScaleToEditorDpi(20);
  if (!name.isEmpty())
    painter.drawText(QRect(nameX, rect.top(), std::max(0, rect.right() - nameX), rect.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("- ") + name);
  painter.setPen(pen);
}

void TSCWinOptions::UpdateAddrCombosEnabled() {
  ComboBoxJud->setEnabled(true);
  ComboBoxTeritAdm->setEnabled(H.Address().UatEnabled());
  ComboBoxDestTeren->setEnabled(H.Address().DestEnabled());
  ComboBoxLoc->setEnabled(H.Address().LocEnabled());
  const std::pair<QLabel*, QComboBox*> labels[] = {
      {LabelJud, ComboBoxJud}, {LabelTeritAdm, ComboBoxTeritAdm}, {LabelDestTeren, ComboBoxDestTeren}, {LabelLoc, ComboBoxLoc}};
  for (const auto& [label, box] : labels)
    if (label) label->setEnabled(box->isEnabled());
  // The box whose code the sector takes stands in bold.
  QFont f = ComboBoxTeritAdm->font();
  f.setBold(H.Address().UatBold());
  ComboBoxTeritAdm->setFont(f);
  f.setBold(H.Address().LocEnabled());
  ComboBoxLoc->setFont(f);
}

bool TSCWinOptions::ControlEventSC(QObject* o, QEvent* e) {
  // A double click on the authorised person's edits edits the person; on
  // the signature, deeds-folder and database edits it chooses the file.
  if (e->type() == QEvent::MouseButtonDblClick) {
    using THandler = void (TSCWinOptions::*)();
    const std::pair<QObject*, THandler> dbl[] = {
        {EditNumePrenumeAut, &TSCWinOptions::ButtonEditNumeAutClick},
        {EditSerNrAut, &TSCWinOptions::ButtonEditNumeAutClick},
        {ButtonedEditFisSemnAut, &TSCWinOptions::ButtonSelFisSemnAutClick},
        {ButtonedEditCaleActe, &TSCWinOptions::ButtonedEditCaleActeRightButtonClick},
        {ButtonedEditFisMdb, &TSCWinOptions::ButtonedEditFisMdbRightButtonClick}};
    for (const auto& [control, handler] : dbl)
      if (o == control) {
        // Once the click is over: the dialog does not take the release.
        QTimer::singleShot(0, &FContext, [this, h = handler] { (this->*h)(); });
        return true;
      }
  }
  // A combo box's list dropped down and closed.
  if (const QVariant box = o->property("plovitComboSC"); box.isValid() &&
      (e->type() == QEvent::Show || e->type() == QEvent::Hide)) {
    if (auto* c = qobject_cast<QComboBox*>(box.value<QObject*>())) {
      if (e->type() == QEvent::Show)
        ComboBoxAllDropDown(c);
      else
        ComboBoxAllCloseUp(c);
    }
    return false;
  }
  // The options panel's controls: entering opens the panel and keeps the
  // value; leaving records a change as one undo step.
  const bool panelControl = o != H.OptionsBars().SearchBox && qobject_cast<QWidget*>(o) &&
                            SplitViewOptLucr->isAncestorOf(static_cast<QWidget*>(o));
  if (panelControl && e->type() == QEvent::FocusIn) {
    AllEnter(o);
    if (o == EditNumePrenumeAut) EditNumePrenumeAut->setCursorPosition(0);
  } else if (panelControl && e->type() == QEvent::FocusOut && !FFilling) {
    auto* le = qobject_cast<QLineEdit*>(o);
    if (le == EditOmitDblNrCad || le == EditOmitDblNrCF || le == EditOmitDblNrIE)
      EditOmitDblNrAllExit(le);
    else if (le == ButtonedEditCaleActe)
      ButtonedEditCaleActeExit();
    else if ((le && !le->isReadOnly() && le->validator() == nullptr) || o == CheckBoxAcceptGoluri)
      AllEditExit(o);
    else
      AllExit(o);
  } else if (panelControl && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (qobject_cast<QComboBox*>(o)) return ComboBoxAllKeyDown(o, k->key());
    if (k->key() == Qt::Key_Escape) {
      SetOptPanelOpen(false);
      H.Table().setFocus(Qt::OtherFocusReason);
      return true;
    }
    // A character a path cannot hold, typed into a path edit.
    const QChar ch = k->text().isEmpty() ? QChar() : k->text().at(0);
    if (o == ButtonedEditFisSemnAut) return ButtonedEditAllKeyPress(ButtonedEditFisSemnAut, ch);
    if (o == ButtonedEditCaleActe || o == ButtonedEditFisDwg || o == ButtonedEditFisMdb)
      return ButtonedEditAllKeyPress(static_cast<QLineEdit*>(o), ch);
  }
  return false;
}

void TSCWinOptions::BuildSlideInSC(QWidget* central) {
  SplitViewOptLucr = plovit::ui::MakeSlideInArea(central, "SplitViewOptLucr");
  SplitViewOptLucr->setWidget(BuildOptionsPanel(SplitViewOptLucr));
  SplitViewOptLucr->hide();
  FSlide = new QPropertyAnimation(SplitViewOptLucr, "geometry", &FContext);
  FSlide->setDuration(150);
}

bool TSCWinOptions::Sliding() const { return FSlide->state() == QAbstractAnimation::Running; }

void TSCWinOptions::FollowFocusSC(bool on) {
  if (!on) {
    QObject::disconnect(FOptFocusConn);
    return;
  }
  FOptFocusConn = QObject::connect(qApp, &QApplication::focusChanged, &FContext,
                                      [this](QWidget* old, QWidget* now) { OptPanelFocusChanged(old, now); });
}

QWidget* TSCWinOptions::BuildOptionsPanel(QWidget* parent) {
  const plovit::ui::TWorkPanelKit kit(parent, "PanelOptLucr", ControlEvents());
  QWidget* w = kit.Panel();
  QVBoxLayout* lay = kit.Column();
  const auto group = [&](const QString& title) { return kit.Group(title); };
  const auto edit = [&](const char* name, int maxLen) { return kit.Edit(name, maxLen); };
  // Every character but those a path cannot hold.
  auto* pathFolder = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"*<>?|]*")), w);

  QFormLayout* aut = group(SCText(7362, "Persoana autorizată"));
  EditNumePrenumeAut = edit("EditNumePrenumeAut", 40);
  EditNumePrenumeAut->setReadOnly(true);
  EditSerNrAut = edit("EditSerNrAut", 20);
  EditSerNrAut->setReadOnly(true);
  {
    // The name with the button that edits the authorised person.
    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(0, 0, 0, 0);
    ButtonEditNumeAut = new QToolButton(w);
    ButtonEditNumeAut->setObjectName(QStringLiteral("ButtonEditNumeAut"));
    ButtonEditNumeAut->setText(QStringLiteral("..."));
    ButtonEditNumeAut->setToolTip(SCText(8900, "Editaţi persoana autorizată"));
    QObject::connect(ButtonEditNumeAut, &QToolButton::clicked, &FContext, [this] { ButtonEditNumeAutClick(); });
    nameRow->addWidget(EditNumePrenumeAut, 1);
    nameRow->addWidget(ButtonEditNumeAut);
    aut->addRow(SCText(7320, "Nume autorizat"), nameRow);
  }
  aut->addRow(SCText(7321, "Serie şi număr autorizaţie"), EditSerNrAut);
  auto* semn = new QHBoxLayout;
  ButtonedEditFisSemnAut = edit("ButtonedEditFisSemnAut", 0);
  ButtonedEditFisSemnAut->setValidator(pathFolder);
  ButtonedEditFisSemnAut->setToolTip(SCText(7324, "Deschideţi fişierul"));
  auto* openSemn = ButtonedEditFisSemnAut->addAction(ButtonedEditFisSemnAut->style()->standardIcon(QStyle::SP_FileIcon), QLineEdit::TrailingPosition);
  openSemn->setToolTip(SCText(7324, "Deschideţi fişierul"));
  FActionFisSemn = openSemn;
  FImagesFisSemn = std::make_unique<ui::TImageList>();
  QObject::connect(openSemn, &QAction::triggered, &FContext, [this] { OpenWorkDataFileSC(ButtonedEditFisSemnAut->text()); });
  QObject::connect(ButtonedEditFisSemnAut, &QLineEdit::textChanged, &FContext, [this] { ButtonedEditFisSemnAutChange(); });
  ButtonSelFisSemnAut = new QToolButton(w);
  ButtonSelFisSemnAut->setObjectName(QStringLiteral("ButtonSelFisSemnAut"));
  ButtonSelFisSemnAut->setText(QStringLiteral("..."));
  ButtonSelFisSemnAut->setToolTip(SCText(7323, "Selectaţi fişierul"));
  QObject::connect(ButtonSelFisSemnAut, &QToolButton::clicked, &FContext, [this] { ButtonSelFisSemnAutClick(); });
  semn->addWidget(ButtonedEditFisSemnAut, 1);
  semn->addWidget(ButtonSelFisSemnAut);
  aut->addRow(SCText(7322, "Fişierul cu semnătura scanată"), semn);

  QFormLayout* gen = group(SCText(7363, "Date lucrare"));
  EditNrLucr = edit("EditNrLucr", 16);
  DateTimePickerDataLucr = new QDateEdit(w);
  DateTimePickerDataLucr->setObjectName(QStringLiteral("DateTimePickerDataLucr"));
  DateTimePickerDataLucr->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  DateTimePickerDataLucr->setCalendarPopup(true);
  DateTimePickerDataLucr->setDate(QDate::currentDate());
  DateTimePickerDataLucr->installEventFilter(ControlEvents());
  ui::TypeDatesOverSections(DateTimePickerDataLucr);
  {
    auto* nrRow = new QHBoxLayout;
    nrRow->setContentsMargins(0, 0, 0, 0);
    nrRow->addWidget(EditNrLucr, 1);
    nrRow->addWidget(H.Batches().BuildRegLucrMenu(w));
    auto* nrLabel = new QLabel(SCText(7325, "&Număr lucrare"), w);
    nrLabel->setBuddy(EditNrLucr);
    gen->addRow(nrLabel, nrRow);
  }
  gen->addRow(SCText(7326, "D&ată lucrare"), DateTimePickerDataLucr);
  BuildOptAddressSC(kit, w);
  BuildOptDefaultsSC(kit, w, pathFolder);

  LabelNota = new QLabel(SCText(7348, "(*) - valoare implicită folosită la completarea datelor despre teren pentru un "
                                      "imobil nou introdus sau la actualizarea datelor imobilelor."),
                         w);
  LabelNota->setObjectName(QStringLiteral("LabelNota"));
  LabelNota->setWordWrap(true);
  lay->addWidget(LabelNota);
  lay->addStretch(1);

  {
    QComboBox* const boxes[] = {ComboBoxJud, ComboBoxTeritAdm, ComboBoxDestTeren, ComboBoxLoc};
    for (int b = 0; b < 4; ++b)
      QObject::connect(boxes[b], &QComboBox::currentIndexChanged, &FContext, [this, b](int i) { ComboBoxAddrChange(b, i); });
  }
  return w;
}

// The sector's address in the options panel: the county, unit, destination
// and locality boxes with their captions, the SIRUTA search and the clearing.
void TSCWinOptions::BuildOptAddressSC(const plovit::ui::TWorkPanelKit& kit, QWidget* w) {
  const auto group = [&](const QString& title) { return kit.Group(title); };
  const auto edit = [&](const char* name, int maxLen) { return kit.Edit(name, maxLen); };
  const auto combo = [&](const char* name, const QStringList& items) { return kit.Combo(name, items); };
  QFormLayout* adr = group(SCText(7364, "Adresa sectorului"));
  ComboBoxJud = combo("ComboBoxJud", {});
  ComboBoxTeritAdm = combo("ComboBoxTeritAdm", {});
  ComboBoxDestTeren = combo("ComboBoxDestTeren", SCDestItems());
  ComboBoxLoc = combo("ComboBoxLoc", {});
  EditBCPI = edit("EditBCPI", 0);
  EditBCPI->setReadOnly(true);
  EditNrSectCad = edit("EditNrSectCad", 200);
  QFont bold = EditNrSectCad->font();
  bold.setBold(true);
  EditNrSectCad->setFont(bold);
  ComboBoxDestTeren->setFont(bold);
  auto* adrButtons = new QVBoxLayout;
  ToolButtonFindAdrSiruta = new QToolButton(w);
  ToolButtonFindAdrSiruta->setObjectName(QStringLiteral("ToolButtonFindAdrSiruta"));
  ToolButtonFindAdrSiruta->setText(SCText(7349, "Caută localitate după codul SIRUTA"));
  ToolButtonClearAdr = new QToolButton(w);
  ToolButtonClearAdr->setObjectName(QStringLiteral("ToolButtonClearAdr"));
  ToolButtonClearAdr->setText(SCText(7350, "Curăţă câmpurile adresei"));
  adrButtons->addWidget(ToolButtonFindAdrSiruta);
  adrButtons->addWidget(ToolButtonClearAdr);
  adr->addRow(adrButtons);
  // The captions of the address boxes follow their boxes' states.
  const auto boxLabel = [&](const char* name, const QString& text, QComboBox* box) {
    auto* l = new QLabel(text, w);
    l->setObjectName(QLatin1String(name));
    l->setBuddy(box);
    adr->addRow(l, box);
    return l;
  };
  LabelJud = boxLabel("LabelJud", SCText(7327, "&Judeţul"), ComboBoxJud);
  LabelTeritAdm = boxLabel("LabelTeritAdm", SCText(7328, "&Teritoriul administrativ"), ComboBoxTeritAdm);
  LabelDestTeren = boxLabel("LabelDestTeren", SCText(7329, "&Destinaţie teren"), ComboBoxDestTeren);
  LabelLoc = boxLabel("LabelLoc", SCText(7330, "&Localitatea"), ComboBoxLoc);
  // The lists of the unit, destination and locality in the normal font.
  for (QComboBox* box : {ComboBoxTeritAdm, ComboBoxDestTeren, ComboBoxLoc}) {
    box->view()->window()->installEventFilter(ControlEvents());
    box->view()->window()->setProperty("plovitComboSC", QVariant::fromValue(static_cast<QObject*>(box)));
  }
  adr->addRow(SCText(7331, "&Biroul CF"), EditBCPI);
  adr->addRow(SCText(7332, "Număr &sector cadastral"), EditNrSectCad);
  QObject::connect(ToolButtonFindAdrSiruta, &QToolButton::clicked, &FContext, [this] { ToolButtonFindAdrSirutaClick(); });
  QObject::connect(ToolButtonClearAdr, &QToolButton::clicked, &FContext, [this] { ToolButtonClearAdrClick(); });
}

// The default values, the accepted duplicate numbers and the paths of the
// options panel.
void TSCWinOptions::BuildOptDefaultsSC(const plovit::ui::TWorkPanelKit& kit, QWidget* w, QValidator* pathFolder) {
  const auto group = [&](const QString& title) { return kit.Group(title); };
  const auto edit = [&](const char* name, int maxLen) { return kit.Edit(name, maxLen); };
  const auto combo = [&](const char* name, const QStringList& items) { return kit.Combo(name, items); };
  QFormLayout* def = group(SCText(7365, "Valori implicite"));
  ComboBoxZonaCoop = combo("ComboBoxZonaCoop", SCZonaCoopItems());
  ComboBoxZonaCoop->setToolTip(SCText(7334, "Setarea este aplicată tuturor imobilelor din tabel"));
  ComboBoxImobImprej = combo("ComboBoxImobImprej", SCImobImprejItems());
  ComboBoxCategFolImpl = combo("ComboBoxCategFolImpl", SCCategFolItems());
  ComboBoxCategFolImpl->setMaxVisibleItems(13);
  ComboBoxCategFolImpl->setItemDelegate(new TCategFolDelegateSC(this, ComboBoxCategFolImpl));
  EditMentTerenImpl = edit("EditMentTerenImpl", 2000);
  CheckBoxAcceptGoluri = new QCheckBox(SCText(7338, "Acceptă goluri în interiorul sectorului cadastral"), w);
  CheckBoxAcceptGoluri->setObjectName(QStringLiteral("CheckBoxAcceptGoluri"));
  CheckBoxAcceptGoluri->installEventFilter(ControlEvents());
  def->addRow(SCText(7333, "&Zona imobilelor"), ComboBoxZonaCoop);
  def->addRow(SCText(7335, "&Imobil*"), ComboBoxImobImprej);
  def->addRow(SCText(7336, "&Categoria de folosinţă*"), ComboBoxCategFolImpl);
  def->addRow(SCText(7337, "&Menţiuni teren*"), EditMentTerenImpl);
  def->addRow(CheckBoxAcceptGoluri);
  QObject::connect(CheckBoxAcceptGoluri, &QCheckBox::toggled, &FContext, [this](bool on) { CheckBoxAcceptGoluriClick(on); });
  QObject::connect(ComboBoxZonaCoop, &QComboBox::activated, &FContext, [this](int index) { ComboBoxZonaCoopChange(index); });

  QFormLayout* omit = group(SCText(7366, "Numere dublate acceptate"));
  EditOmitDblNrCad = edit("EditOmitDblNrCad", 2000);
  EditOmitDblNrCF = edit("EditOmitDblNrCF", 2000);
  EditOmitDblNrIE = edit("EditOmitDblNrIE", 2000);
  omit->addRow(SCText(7339, "Numere cadastrale dublate"), EditOmitDblNrCad);
  omit->addRow(SCText(7340, "Numere CF dublate"), EditOmitDblNrCF);
  omit->addRow(SCText(7341, "Numere IE dublate"), EditOmitDblNrIE);

  QFormLayout* paths = group(SCText(7367, "Căi şi fişiere"));
  ButtonedEditCaleActe = edit("ButtonedEditCaleActe", 0);
  ButtonedEditCaleActe->setValidator(pathFolder);
  auto* chooseActe = ButtonedEditCaleActe->addAction(ButtonedEditCaleActe->style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
  chooseActe->setToolTip(SCText(7343, "Selectaţi calea de unde vor fi preluate actele scanate"));
  QObject::connect(chooseActe, &QAction::triggered, &FContext, [this] { ButtonedEditCaleActeRightButtonClick(); });
  ButtonedEditFisDwg = edit("ButtonedEditFisDwg", 0);
  ButtonedEditFisDwg->setValidator(pathFolder);
  ButtonedEditFisDwg->setToolTip(SCText(7345, "Fişierul dwg din care au fost preluate parcelele"));
  auto* openDwg = ButtonedEditFisDwg->addAction(ButtonedEditFisDwg->style()->standardIcon(QStyle::SP_FileIcon), QLineEdit::TrailingPosition);
  openDwg->setToolTip(SCText(7324, "Deschideţi fişierul"));
  FActionFisDwg = openDwg;
  FImagesFisDwg = std::make_unique<ui::TImageList>();
  QObject::connect(openDwg, &QAction::triggered, &FContext, [this] { ButtonedEditFisDwgRightButtonClick(); });
  ButtonedEditFisMdb = edit("ButtonedEditFisMdb", 0);
  ButtonedEditFisMdb->setValidator(pathFolder);
  auto* chooseMdb = ButtonedEditFisMdb->addAction(ButtonedEditFisMdb->style()->standardIcon(QStyle::SP_FileDialogStart), QLineEdit::TrailingPosition);
  chooseMdb->setToolTip(SCText(7347, "Selectaţi fişierul cu baza de date DDAPT a UAT-ului sectorului cadastral"));
  for (QLineEdit* path : {ButtonedEditCaleActe, ButtonedEditFisDwg, ButtonedEditFisMdb})
    QObject::connect(path, &QLineEdit::textChanged, &FContext, [this, path] { ButtonedEditAllChange(path); });
  QObject::connect(chooseMdb, &QAction::triggered, &FContext, [this] { ButtonedEditFisMdbRightButtonClick(); });
  // The labels by name: the reports quote their captions.
  const auto pathRow = [&](const char* name, const QString& caption, QLineEdit* e) {
    auto* l = new QLabel(caption, w);
    l->setObjectName(QLatin1String(name));
    l->setBuddy(e);
    paths->addRow(l, e);
  };
  pathRow("LabelCaleActe", SCText(7342, "Calea actelor &scanate"), ButtonedEditCaleActe);
  pathRow("LabelFisDwg", SCText(7344, "&Fişierul cu datele grafice"), ButtonedEditFisDwg);
  pathRow("LabelFisMdb", SCText(7346, "&Fişierul cu baza de date extrasă din DDAPT"), ButtonedEditFisMdb);
}

void TSCWinOptions::ButtonSelFisSemnAutClick() {
  if (H.IsProcessBusy()) return;
  const QString cur = ButtonedEditFisSemnAut->text();
  if (!OpenDialogFileImg) {
    OpenDialogFileImg = [this](const QString& start) {
      const QStringList filters = {
          SCText(7358, "Toate fişierele cunoscute (*.bmp; *.tif; *.tiff; *.png)") +
              QStringLiteral(" (*.bmp *.tif *.tiff *.png)"),
          SCText(8901, "Imagini Windows Bitmap (*.bmp)"), SCText(8902, "Imagini TIFF (*.tif, *.tiff)") +
              QStringLiteral(" (*.tif *.tiff)"),
          SCText(8903, "Imagini PNG (*.png)")};
      QFileDialog d(H.DialogParent(), SCText(7357, "Alege fişierul cu semnătura şi ştampila scanate"));
      d.setOption(QFileDialog::DontUseNativeDialog);
      d.setFileMode(QFileDialog::ExistingFile);
      d.setNameFilters(filters);
      if (!start.isEmpty()) d.selectFile(start);
      return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
  }
  // The folder of the current file when it exists, with the file's name.
  const QString f = OpenDialogFileImg(!cur.isEmpty() && QFileInfo(cur).absoluteDir().exists() ? cur : QString());
  if (f.isEmpty() || f == cur) return;
  H.Editor().RecordControlChange(cur, f, [this](const QString& t) {
    SGUndoRedoManagerParcControlTextChanged(ButtonedEditFisSemnAut, t);
  });
  ButtonedEditFisSemnAut->setCursorPosition(ButtonedEditFisSemnAut->text().size());
}

void TSCWinOptions::CheckBoxAcceptGoluriClick(bool on) {
  if (on && FShowMsgZoneNeacop && !FFilling) MsgSink().ShowAtentMsg(GetWarningVUD(580), true, true);
}

void TSCWinOptions::ComboBoxZonaCoopChange(int index) {
  H.Editor().ZonaCoop = index >= 0 && index <= 1 ? uint8_t(index) : 255;
  // Every description takes the zone: one undo step, with its progress.
  H.UpdateDescAllRowsSC();
}

// The address cascade: each box chosen empties and refills the boxes after it.
void TSCWinOptions::ComboBoxAddrChange(int box, int index) {
  if (FFilling) return;
  switch (box) {
    case 0: H.Address().ChooseJud(index); break;
    case 1: H.Address().ChooseUat(index); break;
    case 2: H.Address().ChooseDest(index); break;
    default: H.Address().ChooseLoc(index); break;
  }
  FillAddressBoxes();
}

void TSCWinOptions::FillAddressBoxes() {
  FFilling = true;
  const auto fill = [](QComboBox* c, const QStringList& items, int index) {
    QStringList now;
    for (int i = 0; i < c->count(); ++i) now << c->itemText(i);
    if (now != items) {
      c->clear();
      c->addItems(items);
    }
    c->setCurrentIndex(index);
  };
  fill(ComboBoxJud, H.Address().JudItems(), H.Address().Jud());
  fill(ComboBoxTeritAdm, H.Address().UatItems(), H.Address().Uat());
  ComboBoxDestTeren->setCurrentIndex(H.Address().Dest());
  fill(ComboBoxLoc, H.Address().LocItems(), H.Address().Loc());
  UpdateAddrCombosEnabled();
  ComboBoxJud->setToolTip(H.Address().HintJud());
  ComboBoxTeritAdm->setToolTip(H.Address().HintUat());
  ComboBoxLoc->setToolTip(H.Address().HintLoc());
  EditBCPI->setText(H.Address().Bcpi());
  FFilling = false;
  if (H.EditorMade()) {
    H.Editor().SelSiruta = H.Address().SelSiruta();
    H.Editor().SetAdrColsByDest(H.Address().Dest(), H.DescLocked());
    H.UpdateReplaceStrButton();
    H.Table().viewport()->update();
  }
  H.UpdateTitleLabel();
}

void TSCWinOptions::PanelToData() {
  FPanel.NrLucr = EditNrLucr->text();
  FPanel.DataLucr = DateTimePickerDataLucr->date();
  FPanel.NrSectCad = EditNrSectCad->text();
  FPanel.ImobImprej = ComboBoxImobImprej->currentIndex();
  FPanel.ZonaCoop = ComboBoxZonaCoop->currentIndex();
  FPanel.CategFol = ComboBoxCategFolImpl->currentIndex();
  FPanel.MentTeren = EditMentTerenImpl->text();
  FPanel.OmitDblNrCad = EditOmitDblNrCad->text();
  FPanel.OmitDblNrCF = EditOmitDblNrCF->text();
  FPanel.OmitDblNrIE = EditOmitDblNrIE->text();
  FPanel.AcceptGoluri = CheckBoxAcceptGoluri->isChecked();
  FPanel.CaleActe = ButtonedEditCaleActe->text();
  FPanel.MdbFile = ButtonedEditFisMdb->text();
  FPanel.FisDwg = ButtonedEditFisDwg->text();
  FPanel.PersAut.FisSemn = ButtonedEditFisSemnAut->text();
}

void TSCWinOptions::PanelFromData() {
  FFilling = true;
  // The controls take the file's values: no description follows them.
  const bool stopUpdate = H.Editor().FStopUpdate;
  H.Editor().FStopUpdate = true;
  const bool warn = FShowMsgZoneNeacop;
  FShowMsgZoneNeacop = false;
  EditNumePrenumeAut->setText(FPanel.PersAut.GetNumePrenume(false));
  EditNumePrenumeAut->setToolTip(FPanel.PersAut.GetTextHint());
  EditSerNrAut->setText(FPanel.PersAut.GetSerNr());
  ButtonedEditFisSemnAut->setText(FPanel.PersAut.FisSemn);
  EditNrLucr->setText(FPanel.NrLucr);
  DateTimePickerDataLucr->setDate(FPanel.DataLucr);
  EditNrSectCad->setText(FPanel.NrSectCad);
  ComboBoxImobImprej->setCurrentIndex(FPanel.ImobImprej);
  ComboBoxZonaCoop->setCurrentIndex(FPanel.ZonaCoop);
  ComboBoxCategFolImpl->setCurrentIndex(FPanel.CategFol);
  EditMentTerenImpl->setText(FPanel.MentTeren);
  EditOmitDblNrCad->setText(FPanel.OmitDblNrCad);
  EditOmitDblNrCF->setText(FPanel.OmitDblNrCF);
  EditOmitDblNrIE->setText(FPanel.OmitDblNrIE);
  CheckBoxAcceptGoluri->setChecked(FPanel.AcceptGoluri);
  ButtonedEditCaleActe->setText(FPanel.CaleActe);
  ButtonedEditFisMdb->setText(FPanel.MdbFile);
  ButtonedEditFisDwg->setText(FPanel.FisDwg);
  // The buttons' icons and the hints follow the files even when a text
  // did not change.
  ButtonedEditFisSemnAutChange();
  for (QLineEdit* path : {ButtonedEditCaleActe, ButtonedEditFisDwg, ButtonedEditFisMdb}) ButtonedEditAllChange(path);
  FShowMsgZoneNeacop = warn;
  FFilling = false;
  H.Editor().FStopUpdate = stopUpdate;
  H.Editor().ZonaCoop = FPanel.ZonaCoop >= 0 && FPanel.ZonaCoop <= 1 ? uint8_t(FPanel.ZonaCoop) : 255;
  FillAddressBoxes();
}

void TSCWinOptions::SetSectorNumber(const QString& nr) {
  EditNrSectCad->setText(nr);
  FPanel.NrSectCad = nr;
}

void TSCWinOptions::SetWorkNumber(const QString& nr) {
  EditNrLucr->setText(nr);
  FPanel.NrLucr = nr;
}

const TPersAut& TSCWinOptions::PanelPersAut() const { return FPanel.PersAut; }

void TSCWinOptions::SetPanelPersAut(const TPersAut& person) { FPanel.PersAut = person; }

int TSCWinOptions::ScaleToEditorDpi(int px) const { return H.ScaleToEditorDpi(px); }

namespace {

// The panel's controls' events handed to the window's handlers.
class TPanelEventRelay : public QObject {
 public:
  TPanelEventRelay(TSCOptionsHost& host, QObject* parent) : QObject(parent), FHost(host) {}
  bool eventFilter(QObject* o, QEvent* e) override { return FHost.PanelControlEvent(o, e); }

 private:
  TSCOptionsHost& FHost;
};

}  // namespace

QObject* TSCWinOptions::ControlEvents() {
  if (!FEvents) FEvents = new TPanelEventRelay(H, &FContext);
  return FEvents;
}

void TSCWinOptions::GetInfoSC(TInfo& info) const {
  const_cast<TSCWinOptions*>(this)->PanelToData();
  ::plovit::cadastre::gui::GetInfoSC(FPanel, H.Address(), H.Editor().CurFileSC(), -1, info);
}

void TSCWinOptions::SetInfoSC(const TInfo& info) {
  if (!::plovit::cadastre::gui::SetInfoSC(info, H.Editor().CurFileSC(), FPanel, H.Address())) return;
  PanelFromData();
  H.Editor().SetScanFolders(FPanel.CaleActe);
  H.Editor().SelSiruta = H.Editor().FFileSiruta = H.Address().SelSiruta();
}

void TSCWinOptions::ToolButtonFindAdrSirutaClick() {
  if (H.IsProcessBusy()) return;
  HideHintsSC();
  TakeCellEditSC(H.Table());
  const int32_t proposed = H.Address().ProposedSiruta() > 0 ? H.Address().ProposedSiruta() : H.RememberedLayout().lastFindSiruta;
  QString text = proposed > 0 ? QString::number(proposed) : QString();
  if (!ui::InputQueryDlg(H.DialogParent(), SCText(7351, "Caută localitate"), SCText(7352, "Introduceţi codul SIRUTA:"), text, 0, 38))
    return;
  FindAdrSirutaSC(H.Editor(), H.Address(), text, [this] { FillAddressBoxes(); });
  if (H.Address().LastFindSiruta() > 0) H.RememberedLayout().lastFindSiruta = H.Address().LastFindSiruta();
}

void TSCWinOptions::ButtonedEditFisDwgRightButtonClick() {
  const QString text = ButtonedEditFisDwg->text().trimmed();
  if (text.isEmpty()) return;
  const QString work = H.Editor().WorkDir();
  const QString dwg = QDir::isAbsolutePath(text) || work.isEmpty() ? text : QDir(work).filePath(text);
  if (const WindowHandle cad = FindCadWindowOfFile(H.BusHandle(), dwg)) {
    CadMainWnd = cad;
    ui::RestoreIfMinimized(cad);
    ActivateWindow(cad);
    return;
  }
  if (QFileInfo(dwg).isFile()) {
    CadMainWnd = 0;
    OpenLocalPath(dwg);
  }
}

void TSCWinOptions::ToolButtonClearAdrClick() {
  if (H.IsProcessBusy()) return;
  HideHintsSC();
  TakeCellEditSC(H.Table());
  QString sect = EditNrSectCad->text();
  const QString before = sect;
  if (!ClearAdrSC(H.Editor(), H.Address(), sect, [this] { FillAddressBoxes(); })) return;
  H.Editor().RecordControlChange(before, sect, [this](const QString& t) {
    SGUndoRedoManagerParcControlTextChanged(EditNrSectCad, t);
  });
}

bool TSCWinOptions::SelectAdrBySiruta(int32_t siruta) {
  const bool found = H.Address().SetAddrFromSiruta(siruta);
  FillAddressBoxes();
  return found;
}

bool TSCWinOptions::SelectAdrBySirutaDest(int32_t siruta, int dest) {
  const bool found = H.Address().SetAddrFromSirutaDest(siruta, dest);
  FillAddressBoxes();
  return found;
}

QString TSCWinOptions::ControlValueText(QObject* o) const {
  if (auto* e = qobject_cast<QLineEdit*>(o)) return e->text();
  if (auto* c = qobject_cast<QComboBox*>(o)) return c->currentText();
  if (auto* d = qobject_cast<QDateEdit*>(o)) return SCDateText(d->date());
  if (auto* b = qobject_cast<QCheckBox*>(o)) return b->isChecked() ? QStringLiteral("T") : QStringLiteral("F");
  return {};
}

void TSCWinOptions::SGUndoRedoManagerParcControlPointChanged(QObject* sender, QPoint point) {
  // The unit's box only: X the SIRUTA code of the unit, Y the land
  // destination; without a code the address boxes lose their choice. An
  // undo or redo shows it inside the options panel.
  if (sender != ComboBoxTeritAdm) return;
  // The recording itself hands over the address the boxes hold already.
  const bool replay = point.x() != H.Address().SelSiruta() || point.y() != H.Address().Dest();
  if (replay) {
    SetOptPanelOpen(true, false);
    SplitViewOptLucr->repaint();
  }
  if (point.x() != 0)
    H.Address().SetAddrFromSirutaDest(point.x(), point.y());
  else
    H.Address().Clear();
  H.Editor().SelSiruta = H.Address().SelSiruta();
  FillAddressBoxes();
  H.UpdateTitleLabel();
  if (!replay) return;
  if (ComboBoxTeritAdm->isEnabled()) ComboBoxTeritAdm->setFocus();
  // The panel's closing finds the address as it is now: nothing recorded.
  FAddressOnEnter = SCAddressPair(H.Address());
  FTextOnEnter = ControlValueText(ComboBoxTeritAdm);
  SetOptPanelOpen(false, false);
  if (H.Table().focusPolicy() != Qt::NoFocus) H.Table().setFocus(Qt::OtherFocusReason);
}

void TSCWinOptions::SGUndoRedoManagerParcControlTextChanged(QObject* sender, const QString& text) {
  // An undone or redone value of a control outside the table. The total
  // area is set directly; a control of the options panel gets its value
  // with the panel shown (opened at once, without its slide) and focused,
  // then the panel closes and the table takes the focus back.
  if (sender == H.OptionsBars().TotalArea) {
    H.OptionsBars().TotalArea->SetValueReal(StrToRealOr0(text));
    return;
  }
  auto* control = qobject_cast<QWidget*>(sender);
  if (!control) return;
  // Only an undo or a redo shows the panel: the recording itself hands over
  // the value the control holds already.
  const bool inPanel = ControlValueText(sender) != text && SplitViewOptLucr->isAncestorOf(control);
  if (inPanel) {
    SetOptPanelOpen(true, false);
    SplitViewOptLucr->repaint();
  }
  FFilling = true;
  const bool warn = FShowMsgZoneNeacop;
  FShowMsgZoneNeacop = false;
  if (auto* e = qobject_cast<QLineEdit*>(sender)) e->setText(text);
  else if (auto* c = qobject_cast<QComboBox*>(sender)) c->setCurrentIndex(c->findText(text));
  else if (auto* d = qobject_cast<QDateEdit*>(sender)) d->setDate(SCDateFromText(text));
  else if (auto* b = qobject_cast<QCheckBox*>(sender)) b->setChecked(text == QStringLiteral("T"));
  FShowMsgZoneNeacop = warn;
  // What the control's value drives besides itself.
  if (sender == ButtonedEditFisSemnAut) FPanel.PersAut.FisSemn = text;
  if (sender == ButtonedEditCaleActe) {
    H.Editor().SetScanFolders(text);
    FCaleActeOnEnter = text;
  }
  FFilling = false;
  H.UpdateTitleLabel();
  if (!inPanel) return;
  if (control->focusPolicy() != Qt::NoFocus && control->isEnabled()) {
    control->setFocus();
    control->repaint();
  }
  // Leaving the control now records nothing: the value is the one entered.
  FTextOnEnter = ControlValueText(sender);
  SetOptPanelOpen(false, false);
  if (H.Table().focusPolicy() != Qt::NoFocus) H.Table().setFocus(Qt::OtherFocusReason);
}

void TSCWinOptions::ButtonedEditCaleActeRightButtonClick() {
  if (H.IsProcessBusy()) return;
  HideHintsSC();
  H.Table().ForceToStopCellEditing();
  const QString work = H.Editor().WorkDir();
  const QString cur = ButtonedEditCaleActe->text();
  const QString start = cur.isEmpty() ? work : (QDir::isAbsolutePath(cur) ? cur : QDir(work).filePath(cur));
  const QString d = QFileDialog::getExistingDirectory(
      H.DialogParent(), SCText(7354, "Selectaţi directorul de unde vor fi preluate actele scanate"), start,
      QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
  if (d.isEmpty()) return;
  FCaleActeOnEnter = cur;
  ButtonedEditCaleActe->setText(CMFolderText(d, work));
  ButtonedEditCaleActeExit();
}

void TSCWinOptions::ButtonedEditFisMdbRightButtonClick() {
  if (H.IsProcessBusy()) return;
  const QString work = H.Editor().WorkDir();
  const QString cur = ButtonedEditFisMdb->text();
  const QString abs = cur.isEmpty() ? H.RememberedLayout().dbInitialDir : (QDir::isAbsolutePath(cur) ? cur : QDir(work).filePath(cur));
  const QString f = QFileDialog::getOpenFileName(
      H.DialogParent(), SCText(7355, "Alegeţi fişierul cu baza de date extrasă din DDAPT a UAT-ului ...")
                .replace(QStringLiteral("..."), ComboBoxTeritAdm->currentText()),
      abs, SCText(7356, "Fişier bază de date Access (*.mdb)"), nullptr,
      QFileDialog::DontUseNativeDialog);
  if (f.isEmpty()) return;
  H.RememberedLayout().dbInitialDir = QFileInfo(f).absolutePath();
  const QString rel = work.isEmpty() ? f : DelPathPrefix(DirWithSlash(work), f);
  H.Editor().RecordControlChange(cur, rel, [this](const QString& t) {
    SGUndoRedoManagerParcControlTextChanged(ButtonedEditFisMdb, t);
  });
}

void TSCWinOptions::EditOmitDblNrAllExit(QLineEdit* e) {
  if (!e->text().isEmpty()) {
    const QString clean = CleanOmitDblList(e->text());
    if (clean != e->text()) {
      e->setText(clean);
      QApplication::beep();
    }
  }
  AllEditExit(e);
}

void TSCWinOptions::ButtonedEditCaleActeExit() {
  const QString work = H.Editor().WorkDir();
  const QString t = CMFolderText(ButtonedEditCaleActe->text(), work);
  if (t != ButtonedEditCaleActe->text()) ButtonedEditCaleActe->setText(t);
  ButtonedEditCaleActe->setCursorPosition(t.size());
  H.Editor().SetScanFolders(t);
  if (t == FCaleActeOnEnter) return;
  const QString old = FCaleActeOnEnter;
  // The folder and the attached files' paths that follow it: one undo step.
  H.WorkRows()->BeginUndoStep();
  H.Editor().RecordControlChange(old, t, [this](const QString& v) {
    SGUndoRedoManagerParcControlTextChanged(ButtonedEditCaleActe, v);
  });
  // The attached files follow: resolved against the old folder first. The
  // message window's lines named them as they were.
  if (H.Editor().UpdateScanFilePaths(old, t) > 0 && H.FormCheck()) H.FormCheck()->ClearAllMsg();
  H.WorkRows()->EndUndoStep();
  FCaleActeOnEnter = t;
}

void TSCWinOptions::SetOptPanelOpen(bool open, bool animate) {
  if (open == FOptOpen) return;
  FOptOpen = open;
  if (H.OptionsBars().MenuButton->isChecked() != open) H.OptionsBars().MenuButton->setChecked(open);
  if (open) {
    // The address boxes follow the chosen code, the date its form.
    if (InOptPanel(QApplication::focusWidget()))
      SplitViewOptLucrEnter();
    else
      FAddressOnEnter = SCAddressPair(H.Address());
    DateTimePickerDataLucr->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    H.OptionsBars().SearchBox->hide();
    H.OptionsBars().PropertyCount->hide();
  }
  const QRect full = SplitViewOptLucr->geometry();
  PlaceOptPanel();
  const QRect target = SplitViewOptLucr->geometry();
  FSlide->stop();
  if (open) {
    SplitViewOptLucr->show();
    SplitViewOptLucr->raise();
  }
  if (!animate) {
    SplitViewOptLucr->setVisible(open);
  } else {
    const QRect shut(target.x(), target.y(), 0, target.height());
    FSlide->setStartValue(open ? shut : (full.width() > 0 ? full : target));
    FSlide->setEndValue(open ? target : shut);
    QObject::connect(FSlide, &QPropertyAnimation::finished, &FContext, [this, open] {
      SplitViewOptLucr->setVisible(open);
      if (open) PlaceOptPanel();
    }, Qt::SingleShotConnection);
    FSlide->start();
  }
  if (!open) {
    // With the focus in a field the panel is left when the focus goes.
    if (!InOptPanel(QApplication::focusWidget())) SplitViewOptLucrExit();
    H.OptionsBars().SearchBox->show();
    H.OptionsBars().PropertyCount->show();
  }
}

void TSCWinOptions::PlaceOptPanel() {
  const QRect c = H.ClientArea();
  const int buttons = H.ScaleToEditorDpi(kOptPanelWidth - 2);
  const QSize s = SCOptPanelSize(std::min(buttons, c.width() - 8), c.height(), H.OptionsBars().Toolbar->geometry().bottom() + 1,
                                 c.height() - H.OptionsBars().BottomBar->geometry().top());
  SplitViewOptLucr->setGeometry(4, H.OptionsBars().Toolbar->geometry().bottom() + 2, s.width(), s.height());
}

void TSCWinOptions::SGUndoRedoManagerParcControlStreamChanged(QObject* sender, QIODevice& stream) {
  // Only the authorised person's record travels as a stream.
  if (sender != EditNumePrenumeAut) return;
  TPersAut p;
  bool oom = false;
  stream.seek(0);
  if (!p.LoadFromStream(&stream, oom)) return;
  // The recording itself hands over the record the options hold already.
  const bool replay = !(p == H.ProgramOptions().PersAut);
  if (replay) {
    SetOptPanelOpen(true, false);
    SplitViewOptLucr->repaint();
  }
  H.ProgramOptions().PersAut = p;
  FPanel.PersAut = p;
  H.Editor().Document().WorkFile().SetPersAut(FPanel.PersAut);
  PanelFromData();
  H.UpdateTitleLabel();
  if (!replay) return;
  EditNumePrenumeAut->setFocus();
  EditNumePrenumeAut->repaint();
  FTextOnEnter = EditNumePrenumeAut->text();
  SetOptPanelOpen(false, false);
  H.Table().setFocus(Qt::OtherFocusReason);
}

}  // namespace plovit::cadastre::gui
