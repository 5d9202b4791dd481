#include "FrmIntCooInv.h"

#include <algorithm>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "CellEditor.h"
#include "CommandTable.h"
#include "FrmFindReplace.h"
#include "HintWindows.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "ProcDataModule.h"
#include "VudGlobals.h"
#include "XStringGrid.h"
#include "IniFonts.h"

namespace plovit::cadastre::gui {

namespace {

// A label cut with an ellipsis at its end; the whole text in its hint when cut.
class TCutLabel : public QLabel {
 public:
  explicit TCutLabel(QWidget* parent) : QLabel(parent) { setMinimumWidth(20); }
  void SetFullText(const QString& t) {
    FText = t;
    Cut();
  }
  QString FullText() const { return FText; }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QLabel::resizeEvent(e);
    Cut();
  }
  QSize minimumSizeHint() const override { return QSize(20, QLabel::minimumSizeHint().height()); }

 private:
  void Cut() {
    const QString shown = fontMetrics().elidedText(FText, Qt::ElideRight, std::max(20, width()));
    setText(shown);
    setToolTip(shown != FText ? FText : QString());
  }
  QString FText;
};

// The label of the exported report: "Inventar de coordonate" and the
// description when there is one, else the name (without folder and
// extension) of the file the command line gave to read, else of the one it
// gave to write.
QString InvReportLabel(const QString& desc) {
  if (!desc.isEmpty()) return QStringLiteral("Inventar de coordonate ") + desc;
  const frame::CmdLineFiles& files = frame::CmdLineFileNames();
  for (const QString& f : {files.inputFile, files.outputFile}) {
    const QString base = QFileInfo(f).completeBaseName();
    if (!base.isEmpty()) return base;
  }
  return QStringLiteral("Inventar de coordonate");
}

}  // namespace

TFormIntCooInv::TFormIntCooInv(QWidget* owner, const frame::TPlovCfgFile* cfg) : TFormCooBase(owner, cfg) {
  setObjectName(QStringLiteral("FormIntCooInv"));
  setWindowTitle(CooTxt(4200, "Introducere coordonate"));
  auto* label = new TCutLabel(this);
  label->setObjectName(QStringLiteral("LabelNmInv"));
  label->SetFullText(CooTxt(4240, "Inventar de coordonate lucrare"));
  LabelNmInv = label;
  FMain->addWidget(LabelNmInv);
  // The window font's name a point under the options size.
  QFont f = LabelProjSys->font();
  f.setFamily(frame::IniFonts().winFontName);
  f.setPointSize(std::max(2, frame::IniFonts().optFontSize - 1));
  LabelProjSys->setFont(f);
  FMain->addWidget(LabelProjSys);
  ToolButtonInfo = new QToolButton(this);
  ToolButtonInfo->setObjectName(QStringLiteral("ToolButtonInfo"));
  ToolButtonInfo->setText(CooTxt(4243, "Info"));
  ToolButtonInfo->setToolTip(CooHint(4243, "Afişaţi informaţiile despre modul de utilizare a inventarului de coordonate"));
  ToolButtonInfo->setAutoRaise(true);
  FTools->addWidget(ToolButtonInfo);
  connect(ToolButtonInfo, &QToolButton::clicked, this, [] {
    ui::HideColorHint();
    ui::CloseFindReplaceDialog();
    ShowInfoVUD(801);
  });
  // The renumber button closes a viewer with its own result.
  ToolButtonRenum->disconnect();
  connect(ToolButtonRenum, &QToolButton::clicked, this, [this] { RenumberClick(); });
  FMain->addLayout(FTools);
  FMain->addWidget(XStringGridCoo, 1);
  FMain->addLayout(FBottom);
  // Every cell in red.
  for (int c = kCooColName; c <= kCooColEast; ++c) XStringGridCoo->Columns(c)->FontColor = QColor(Qt::red);
  resize(XStringGridCoo->S(440), XStringGridCoo->S(480));
}

void TFormIntCooInv::FillFromParcela() {
  WriteRows(ParcelaCoo ? CooRowsFromParcela(*ParcelaCoo) : TCooRows());
  FReportLabel = InvReportLabel(FDescCoo);
  FReportNote = QString::fromUtf8("Coordonate în sistemul de proiecţie Stereo '70");
  XStringGridCoo->Modified = false;
  FModificat = false;
  BindGridMenu();
}

void TFormIntCooInv::MakeViewer(const QString& description) {
  FDescCoo = description;
  setWindowTitle(CooTxt(4241, "Vizualizare coordonate puncte"));
  static_cast<TCutLabel*>(LabelNmInv)->SetFullText(CooTxt(4242, "Inventar de coordonate ") + description);
  FReportLabel = InvReportLabel(FDescCoo);
  TFormCooBase::MakeViewer();
  ToolButtonInfo->hide();
  UpdateButtons();
}

bool TFormIntCooInv::Accept() {
  if (!ParcelaCoo) ParcelaCoo = new TParcela;  // the caller frees it, as one it made
  return AcceptCooInv(ReadRows(), *ParcelaCoo, [this](const TCooCell& c) { SelectCell(c); });
}

void TFormIntCooInv::RenumberClick() {
  if (FOnlyForView) {
    FClosingOK = true;
    done(kMrRenumber);
    return;
  }
  XStringGridCoo->ForceToStopCellEditing();
  BindGridMenu();
  FMenu->Click(gridmenu::gmRenumPoints);
  AfterMenu();
}

void TFormIntCooInv::UpdateButtons() {
  TFormCooBase::UpdateButtons();
  if (!FMenu || !ToolButtonRenum) return;
  const auto on = [this](gridmenu::TGridMenuItem i) { return FMenu->Item(i) && FMenu->Item(i)->isEnabled(); };
  ToolButtonRenum->setEnabled(on(gridmenu::gmRenumPoints) || (on(gridmenu::gmFind) && GWorkWithPts));
}

bool ShowFormIntCooInvEdit(QWidget* owner, const frame::TPlovCfgFile* cfg, bool& modified) {
  modified = false;
  TFormIntCooInv d(owner, cfg);
  d.FillFromParcela();
  const bool ok = d.exec() == QDialog::Accepted;
  if (ok) modified = d.Modificat();
  return ok;
}

bool ShowFormIntCooInv(QWidget* owner, const frame::TPlovCfgFile* cfg, const QString& description) {
  TFormIntCooInv d(owner, cfg);
  d.FillFromParcela();
  d.MakeViewer(description);
  return d.exec() == kMrRenumber;
}

}  // namespace plovit::cadastre::gui
