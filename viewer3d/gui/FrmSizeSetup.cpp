#include "FrmSizeSetup.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "IniFonts.h"
#include "OptVUDLang.h"
#include "ViewerState.h"
#include "ViewerTexts.h"

namespace plovit::viewer3d::gui {

TFormSizeSetup::TFormSizeSetup(QWidget* parent, int wmax, int hmax) : QDialog(parent) {
  setObjectName(QStringLiteral("FormSizeSetup"));
  setWindowTitle(ViewerText(kLnSizeSetup, "Viewport size setup"));
  QScreen* scr = parent ? parent->screen() : screen();
  FWmax = wmax > 0 ? wmax : scr->geometry().width();
  FHmax = hmax > 0 ? hmax : scr->geometry().height();
  // The window font for the form and the group captions (bold there); the
  // entries in a fixed-width face at the group's size, plain.
  {
    frame::TIniFonts& fonts = frame::IniFonts();
    fonts.pixelsPerInch = logicalDpiY();
    QFont f = font();
    fonts.SetFontToWin(f);
    setFont(f);
  }
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::Monospace);
  auto* lay = new QVBoxLayout(this);
  auto* std = new QGroupBox(ViewerText(kLnSizeSetup + 1, "Standard Resolution"), this);
  QFont bold = std->font();
  bold.setBold(true);
  std->setFont(bold);
  auto* grid = new QGridLayout(std);
  FStd = new QButtonGroup(this);
  // Three columns: the list fits a screen 768 pixels high at a scale of 1.5.
  const int rows = (kStandardSizeCount + 3) / 3;
  grid->setVerticalSpacing(2);
  for (int i = 0; i <= kStandardSizeCount; ++i) {
    auto* b = new QRadioButton(i < kStandardSizeCount ? QString::fromUtf8(StandardSizes()[size_t(i)].Caption)
                                                      : ViewerText(kLnSizeCustom, "Custom"),
                               std);
    QFont f = mono;
    f.setPointSizeF(std->font().pointSizeF());
    f.setBold(false);
    b->setFont(f);
    b->setObjectName(QStringLiteral("Std%1").arg(i));
    FStd->addButton(b, i);
    // As wide as its caption needs, whatever the column's share.
    b->setMinimumWidth(b->sizeHint().width() + 1);
    grid->addWidget(b, i % rows, i / rows);
  }
  lay->addWidget(std);
  auto* blk = new QGroupBox(ViewerText(kLnSizeSetup + 2, "Force Block"), this);
  blk->setFont(bold);
  auto* bl = new QHBoxLayout(blk);
  FBlock = new QButtonGroup(this);
  const char* blocks[] = {"None", "2\u00d72", "4\u00d74", "8\u00d78"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QRadioButton(i == 0 ? ViewerText(kLnSizeNone, "None") : QString::fromUtf8(blocks[i]), blk);
    QFont f = mono;
    f.setPointSizeF(blk->font().pointSizeF());
    f.setBold(false);
    b->setFont(f);
    b->setObjectName(QStringLiteral("Block%1").arg(i));
    FBlock->addButton(b, i);
    bl->addWidget(b);
  }
  FBlock->button(0)->setChecked(true);
  lay->addWidget(blk);
  auto* form = new QFormLayout;
  FEditW = new QLineEdit(this);
  FEditH = new QLineEdit(this);
  FEditW->setObjectName(QStringLiteral("EditW"));
  FEditH->setObjectName(QStringLiteral("EditH"));
  for (QLineEdit* e : {FEditW, FEditH}) e->installEventFilter(this);
  form->addRow(ViewerText(kLnSizeSetup + 3, "Width"), FEditW);
  form->addRow(ViewerText(kLnSizeSetup + 4, "Height"), FEditH);
  lay->addLayout(form);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  box->button(QDialogButtonBox::Ok)->setText(StdButtonText(0));
  box->button(QDialogButtonBox::Cancel)->setText(StdButtonText(1));
  box->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  lay->addWidget(box);
  connect(FStd, &QButtonGroup::idClicked, this, &TFormSizeSetup::ChooseStandard);
  connect(FBlock, &QButtonGroup::idClicked, this, &TFormSizeSetup::ChooseBlock);
  for (QLineEdit* e : {FEditW, FEditH})
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
      e->setText(QString::number(SizeFromText(e->text())));
      MarkMatching();
    });
}

void TFormSizeSetup::InitComponents(int w, int h) {
  FStd->button(kCustomSize)->setChecked(true);
  for (int i = 0; i < kStandardSizeCount; ++i) {
    const TStandardSize& s = StandardSizes()[size_t(i)];
    if (s.W == w && s.H == h) FStd->button(i)->setChecked(true);
    FStd->button(i)->setEnabled(StandardSizeFits(i, FWmax, FHmax));
  }
  FEditW->setText(QString::number(w));
  FEditH->setText(QString::number(h));
}

int TFormSizeSetup::GetW() const { return SizeFromText(FEditW->text()); }
int TFormSizeSetup::GetH() const { return SizeFromText(FEditH->text()); }
int TFormSizeSetup::CheckedStandard() const { return FStd->checkedId(); }
int TFormSizeSetup::CheckedBlock() const { return FBlock->checkedId(); }

void TFormSizeSetup::ChooseStandard(int index) {
  if (index < 0 || index >= kStandardSizeCount) return;
  FEditW->setText(QString::number(StandardSizes()[size_t(index)].W));
  FEditH->setText(QString::number(StandardSizes()[size_t(index)].H));
}

void TFormSizeSetup::ChooseBlock(int index) {
  const int b = 1 << index;  // 1, 2, 4, 8
  int w = GetW(), h = GetH();
  RoundToBlock(b, w, h);
  FEditW->setText(QString::number(w));
  FEditH->setText(QString::number(h));
  MarkMatching();
}

void TFormSizeSetup::MarkMatching() { FStd->button(MatchStandardSize(GetW(), GetH()))->setChecked(true); }

bool TFormSizeSetup::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && (o == FEditW || o == FEditH)) {
    auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    if (k->key() == Qt::Key_Backspace || (t.size() == 1 && t[0].isDigit() && t[0].unicode() < 128)) {
      FStd->button(kCustomSize)->setChecked(true);
      return false;
    }
    // Moving, Enter, Escape and Tab keep working; every other character is dropped.
    if (!t.isEmpty() && t[0].unicode() >= 32) return true;
  }
  return QDialog::eventFilter(o, e);
}

bool ShowSizeSetup(QWidget* parent, int& w, int& h) {
  TFormSizeSetup d(parent);
  d.InitComponents(w, h);
  if (d.exec() != QDialog::Accepted) return false;
  w = d.GetW();
  h = d.GetH();
  return true;
}

}  // namespace plovit::viewer3d::gui
