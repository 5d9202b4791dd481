#include "FormFilterImobTarla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

#include "FiltersKit.h"
#include "FormPlace.h"
#include "WindowFrame.h"
#include "MyIniFis.h"

namespace plovit::cadastre::gui {

QStringList CleanMemoLines(const QString& text) {
  QStringList out;
  for (QString line : text.split(QLatin1Char('\n'))) {
    line.removeIf([](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
    line = line.trimmed();
    if (!line.isEmpty() && !out.contains(line)) out << line;
  }
  return out;
}

namespace {

int NonEmptyLines(const QPlainTextEdit* memo) {
  int n = 0;
  for (const QString& l : memo->toPlainText().split(QLatin1Char('\n')))
    if (!l.trimmed().isEmpty()) ++n;
  return n;
}

void ShowCount(QLabel* label, QToolButton* clear, int n) {
  label->setText(QStringLiteral(" (%1) ").arg(n));
  QFont f = label->font();
  f.setBold(n > 0);
  label->setFont(f);
  label->setStyleSheet(n > 0 ? QStringLiteral("color: rgb(221,85,85);") : QString());
  clear->setEnabled(n > 0);
}

}  // namespace

TFormFilterImobTarla::TFormFilterImobTarla(QWidget* owner) : QDialog(owner) {
  setWindowTitle(FiltersText(
      2680, QString::fromUtf8("Introduceţi criteriile de căutare a imobilelor după tarla şi parcelă")));
  auto* lay = new QVBoxLayout(this);
  auto* groups = new QHBoxLayout;
  auto group = [&](int line, const char* caption, int derivLine, const char* deriv, QPlainTextEdit*& memo,
                   QLabel*& count, QToolButton*& clear, QCheckBox*& box) {
    auto* g = new QGroupBox(FiltersText(line, QString::fromUtf8(caption)), this);
    auto* gl = new QGridLayout(g);
    memo = new QPlainTextEdit(g);
    memo->installEventFilter(this);
    count = new QLabel(g);
    clear = new QToolButton(g);
    clear->setText(QStringLiteral("X"));
    clear->setToolTip(FiltersText(2682, QString::fromUtf8("Ştergeţi valorile introduse")));
    box = new QCheckBox(FiltersText(derivLine, QString::fromUtf8(deriv)), g);
    gl->addWidget(count, 0, 0);
    gl->addWidget(clear, 0, 1, Qt::AlignRight);
    gl->addWidget(memo, 1, 0, 1, 2);
    gl->addWidget(box, 2, 0, 1, 2);
    groups->addWidget(g);
  };
  group(2683, "Numere de tarla", 2684, "Include tarlalele derivate", MemoTarla, LabelCountTarla, ButtonClearTarla,
        CheckBoxInclDerivTarla);
  group(2685, "Numere de parcelă", 2686, "Include parcelele derivate", MemoParc, LabelCountParc, ButtonClearParc,
        CheckBoxInclDerivParc);
  lay->addLayout(groups);
  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel(FiltersText(2687, QString::fromUtf8("Condiţie logică")), this));
  ComboBoxLogic = new QComboBox(this);
  ComboBoxLogic->addItems({QString::fromUtf8(cadastre::LogConditText[0]),
                           QString::fromUtf8(cadastre::LogConditText[1])});
  ComboBoxLogic->setCurrentIndex(0);
  bar->addWidget(ComboBoxLogic);
  CheckBoxKeepFilter = new QCheckBox(FiltersText(2688, QString::fromUtf8("Reţine filtrul")), this);
  CheckBoxClearMsgAnt =
      new QCheckBox(FiltersText(2689, QString::fromUtf8("Curăţă din listă mesajele anterioare")), this);
  CheckBoxKeepFilter->setChecked(true);
  CheckBoxClearMsgAnt->setChecked(true);
  bar->addWidget(CheckBoxKeepFilter);
  bar->addWidget(CheckBoxClearMsgAnt);
  bar->addStretch();
  ButtonSearch = new QPushButton(FiltersText(2690, QString::fromUtf8("Căutaţi")), this);
  ButtonSearch->setDefault(true);
  ButtonCancel = new QPushButton(FiltersText(2656, QString::fromUtf8("Anulaţi")), this);
  bar->addWidget(ButtonSearch);
  bar->addWidget(ButtonCancel);
  lay->addLayout(bar);
  MemoTarla->setObjectName("MemoTarla");
  MemoParc->setObjectName("MemoParc");
  LabelCountTarla->setObjectName("LabelCountTarla");
  LabelCountParc->setObjectName("LabelCountParc");
  ButtonClearTarla->setObjectName("ButtonClearTarla");
  ButtonClearParc->setObjectName("ButtonClearParc");
  CheckBoxInclDerivTarla->setObjectName("CheckBoxInclDerivTarla");
  CheckBoxInclDerivParc->setObjectName("CheckBoxInclDerivParc");
  ComboBoxLogic->setObjectName("ComboBoxLogic");
  CheckBoxKeepFilter->setObjectName("CheckBoxKeepFilter");
  CheckBoxClearMsgAnt->setObjectName("CheckBoxClearMsgAnt");
  ButtonSearch->setObjectName("ButtonSearch");
  ButtonCancel->setObjectName("ButtonCancel");

  auto memoChanged = [this] {
    UpdateCounts();
    if (!ButtonSearch->isEnabled() && (!MemoTarla->document()->isEmpty() || !MemoParc->document()->isEmpty()))
      ButtonSearch->setEnabled(true);
  };
  connect(MemoTarla, &QPlainTextEdit::textChanged, this, memoChanged);
  connect(MemoParc, &QPlainTextEdit::textChanged, this, memoChanged);
  connect(ButtonClearTarla, &QToolButton::clicked, this, [this] {
    MemoTarla->clear();
    CheckBoxInclDerivTarla->setChecked(false);
    UpdateCounts();
  });
  connect(ButtonClearParc, &QToolButton::clicked, this, [this] {
    MemoParc->clear();
    CheckBoxInclDerivParc->setChecked(false);
    UpdateCounts();
  });
  connect(ButtonSearch, &QPushButton::clicked, this, [this] { ButtonSearchClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  UpdateCounts();

  // The database-window font; the clear buttons as wide as a vertical scroll
  // bar plus 2 (never narrower than their mark), the options as wide as
  // their captions.
  ApplyFiltersDbwFont(this);
  const int clearWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2;
  for (QToolButton* b : {ButtonClearTarla, ButtonClearParc}) b->setFixedWidth(std::max(clearWidth, b->sizeHint().width()));
  for (QCheckBox* b : {CheckBoxKeepFilter, CheckBoxClearMsgAnt}) b->setMinimumWidth(b->sizeHint().width());
  // A fixed border, 604 by 302 at the design resolution (more when the font
  // needs it), centred on the main form.
  const QWidget* over = ui::MainForm() ? ui::MainForm() : owner ? owner->window() : nullptr;
  const int dpi = over ? ui::FormDpi(over) : ui::DefaultDpi;
  const QSize want = QSize(ui::MulDivScale(604, ui::DefaultDpi, dpi), ui::MulDivScale(302, ui::DefaultDpi, dpi))
                         .expandedTo(minimumSizeHint());
  setFixedSize(want);
  const QSize frame = WindowFrameGeometry(this).size();
  ui::TRect rect = ui::TRect::Bounds(0, 0, frame.width(), frame.height());
  rect = over ? ui::CenterRectOnControl(over, rect) : ui::CenterRectInWorkArea(nullptr, rect);
  ui::PlaceFormAtRect(this, ui::TWindowState::wsNormal, rect);
}

bool TFormFilterImobTarla::event(QEvent* e) {
  // The main form's form style: on top exactly while it is.
  if (e->type() == QEvent::WindowActivate) ui::FollowMainFormOnTop(this);
  return QDialog::event(e);
}

bool TFormFilterImobTarla::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut && (o == MemoTarla || o == MemoParc)) CleanMemo(static_cast<QPlainTextEdit*>(o));
  return QDialog::eventFilter(o, e);
}

void TFormFilterImobTarla::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  ui::FollowMainFormOnTop(this);
  // A line in either memo (an empty one too) enables the search.
  const bool any = !MemoTarla->document()->isEmpty() || !MemoParc->document()->isEmpty();
  ButtonSearch->setEnabled(any);
  if (!any) ButtonCancel->setFocus();
}

void TFormFilterImobTarla::CleanMemo(QPlainTextEdit* memo) {
  const QString cleaned = CleanMemoLines(memo->toPlainText()).join(QLatin1Char('\n'));
  if (cleaned != memo->toPlainText()) memo->setPlainText(cleaned);
  UpdateCounts();
}

void TFormFilterImobTarla::UpdateCounts() {
  ShowCount(LabelCountTarla, ButtonClearTarla, NonEmptyLines(MemoTarla));
  ShowCount(LabelCountParc, ButtonClearParc, NonEmptyLines(MemoParc));
}

void TFormFilterImobTarla::SetFilterToForm(const cadastre::TFilterImobTarla& f) {
  MemoTarla->setPlainText(f.LstNrTarla.join(QLatin1Char('\n')));
  MemoParc->setPlainText(f.LstNrParc.join(QLatin1Char('\n')));
  CheckBoxInclDerivTarla->setChecked(f.InclDerivTarla);
  CheckBoxInclDerivParc->setChecked(f.InclDerivParc);
  ComboBoxLogic->setCurrentIndex(f.LogConditAND ? 1 : 0);
  CheckBoxKeepFilter->setChecked(f.KeepFilter);
  CheckBoxClearMsgAnt->setChecked(f.ClearMsgAnt);
  UpdateCounts();
}

void TFormFilterImobTarla::GetFilterFromForm(cadastre::TFilterImobTarla& f) const {
  f.Clear();
  if (!MemoTarla->document()->isEmpty()) f.LstNrTarla = MemoTarla->toPlainText().split(QLatin1Char('\n'));
  if (!MemoParc->document()->isEmpty()) f.LstNrParc = MemoParc->toPlainText().split(QLatin1Char('\n'));
  f.InclDerivTarla = CheckBoxInclDerivTarla->isChecked();
  f.InclDerivParc = CheckBoxInclDerivParc->isChecked();
  f.LogConditAND = ComboBoxLogic->currentIndex() == 1;
  f.KeepFilter = CheckBoxKeepFilter->isChecked();
  f.ClearMsgAnt = CheckBoxClearMsgAnt->isChecked();
}

void TFormFilterImobTarla::ButtonSearchClick() {
  // The lines as the memos show them, cleaned as on leaving them.
  CleanMemo(MemoTarla);
  CleanMemo(MemoParc);
  GetFilterFromForm(FFilterImobTarla);
  TIniFis ini(FiltersVudFile(), false);
  FFilterImobTarla.WriteToIniFile(&ini, cadastre::kSecFormLimUAT);
  const bool ok = ini.UpdateFile();
  ini.SetOnlyRead(true);  // nothing more is tried on closing
  if (!ok) {
    // The settings object has told the user; the dialog stays with the
    // edits, and nothing is handed back until the user searches again.
    std::fprintf(stderr, "tarla criteria not saved: %s\n", qPrintable(ini.FileName()));
    return;
  }
  accept();
}

bool ShowFormFilterImobTarla(QWidget* owner, cadastre::TFilterImobTarla& f) {
  TFormFilterImobTarla d(owner);
  {
    TIniFis ini(FiltersVudFile(), true);
    cadastre::TFilterImobTarla stored;
    stored.ReadFromIniFile(&ini, cadastre::kSecFormLimUAT);
    d.SetFilterToForm(stored);
  }
  if (RunFiltersDialog(d) != QDialog::Accepted) return false;
  f.CopyFrom(d.Filter());
  return true;
}

}  // namespace plovit::cadastre::gui
