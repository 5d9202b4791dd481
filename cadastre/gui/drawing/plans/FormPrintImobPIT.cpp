// TFormPrintImobPIT: the batch PIT printing dialog.
#include "FormPrintImobPIT.h"

#include "LangFile.h"
#include "MsgVUD.h"
#include "WorkRowStore.h"
#include "XStringGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace plovit::cadastre::gui {

namespace {

// The Romanian texts, used without a language file.
const char* const kPrintPitTexts[] = {
    "Imprimare planuri de încadrare în tarla (PIT) imobile în fişiere PDF",
    "Pasul 1:",
    "Înainte de a imprima toate desenele în fişiere PDF folosiţi programul CAD pentru a imprima într-un fişier PDF "
    "unul din PIT-urile din tabel. Astfel veţi stabili configurarea de imprimare valabilă pentru toate fişierele.",
    "Notă: Pentru a evita suprasolicitarea computerului vă recomandăm ca înainte de folosi această comandă să anulaţi "
    "previzualizarea fişierelor PDF debifând câmpul “Show result in viewer” al driverului de imprimare “DWG to "
    "PDF.pc3” din fereastra “PDF Options” a comenzii PLOT. Această setare este valabilă pentru AutoCAD, în celelalte "
    "programe CAD această setare este puţin diferită.",
    "Număr\nlucrare",
    "Directorul\nalocat",
    "Fişierul\nalocat",
    "Imprimaţi",
    "Închideţi",
    "Reîncărcaţi lista cu lucrările selectate din tabelul cu imobile",
};
constexpr int kPrintPitTextCount = int(sizeof(kPrintPitTexts) / sizeof(kPrintPitTexts[0]));

}  // namespace

namespace {
QString& PrintPitSearchText() {
  static QString text;
  return text;
}
}  // namespace

TFormPrintImobPIT::TFormPrintImobPIT(QWidget* owner, const TPitBatchIn& in, TPlanEditor* editor)
    : TFormPitBatch(owner, in, editor, QStringLiteral("PrintImobPIT"), PrintPitSearchText()) {
  setObjectName(QStringLiteral("FormPrintImobPIT"));
  setWindowTitle(Text(0));
  auto* top = new QVBoxLayout(this);
  top->addWidget(GridPanel, 1);
  LabelPas1 = new QLabel(Text(1), this);
  QFont bold = LabelPas1->font();
  bold.setBold(true);
  bold.setUnderline(true);
  LabelPas1->setFont(bold);
  LabelText = new QLabel(Text(2), this);
  LabelText->setWordWrap(true);
  LabelNota = new QLabel(Text(3), this);
  LabelNota->setWordWrap(true);
  QFont italic = LabelNota->font();
  italic.setItalic(true);
  LabelNota->setFont(italic);
  top->addWidget(LabelPas1);
  top->addWidget(LabelText);
  top->addWidget(LabelNota);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  ButtonPrint = new QPushButton(Text(7), this);
  ButtonPrint->setObjectName(QStringLiteral("ButtonPrint"));
  LabelPas1->setObjectName(QStringLiteral("LabelPas1"));
  LabelText->setObjectName(QStringLiteral("LabelText"));
  LabelNota->setObjectName(QStringLiteral("LabelNota"));
  ButtonClose = new QPushButton(Text(8), this);
  ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
  ButtonClose->setDefault(true);
  buttons->addWidget(ButtonPrint);
  buttons->addWidget(ButtonClose);
  top->addLayout(buttons);
  connect(ButtonPrint, &QPushButton::clicked, this, [this] { ButtonPrintClick(); });
  connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
}

QString TFormPrintImobPIT::Text(int i) const {
  const frame::TLangFile& lf = frame::LangFile();
  if (lf.Loaded()) {
    const QString t = lf.GetLangCapt(kPrintPitFirstLine + i).section(u';', 0, 0);
    if (!t.isEmpty()) return t;
  }
  return i >= 0 && i < kPrintPitTextCount ? QString::fromUtf8(kPrintPitTexts[i]) : QString();
}

void TFormPrintImobPIT::WorksLoaded() { ButtonPrint->setFocus(); }

void TFormPrintImobPIT::ButtonPrintClick() {
  setResult(0);
  if (!FIn.Rows || FIn.Rows->IsEmpty() || FWorks.empty()) return;
  const TPitCheck c = PitCheckPrint(FWorks, CheckedRows(), FIn, [this](const QString& dwg) {
    // The file cell of the missing drawing current while asked, the mouse on
    // it when the options say so (as at the other refused rows).
    const int r = PitGridRowOfDrawing(FWorks, FIn, dwg);
    if (r > 0) {
      XStringGridLucr->setFocus();
      XStringGridLucr->SelectAndCellCenterToMouse(3, r, FIn.Opt.MutaMouse);
    }
    return cadastre::AskQuestionVUD(409, dwg) == 6;
  });
  if (!TakeCheck(c, FIn.Opt.MutaMouse)) return;
  FLstDwgFiles = c.Dwg;
  accept();
}

void TFormPrintImobPIT::ButtonCloseClick() {
  FLstDwgFiles.clear();
  reject();
}

bool ShowFormPrintImobPIT(QWidget* owner, const TPitBatchIn& in, QStringList& lstDwgFiles, TPlanEditor* editor) {
  lstDwgFiles.clear();
  if (!in.Rows) return false;
  TFormPrintImobPIT f(owner, in, editor);
  if (f.exec() != QDialog::Accepted || f.LstDwgFiles().isEmpty()) return false;
  lstDwgFiles = f.LstDwgFiles();
  return true;
}

}  // namespace plovit::cadastre::gui
