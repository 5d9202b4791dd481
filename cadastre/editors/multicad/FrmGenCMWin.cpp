// The window commands of TFormGenCM's bars: the configuration beside the
// work panel's button; undo and redo among the row commands; the renaming of
// the PAD drawings, the logo, help and exit at the end of the tool bar.
#include "FrmGenCMParts.h"
#include "GenCMPanelRead.h"
#include "CMButtonRow.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QFileInfo>
#include <QLayout>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FlowLayout.h"
#include "FormAboutBox.h"
#include "FormCfgPlov.h"
#include "FormCheckTabCM.h"
#include "GenCPDraw.h"
#include "PlovCfgFile.h"
#include "ProgramPaths.h"
#include "FisUtil.h"
#include "MsgSink.h"
#include "FrmFindReplace.h"
#include "HintWindows.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

void TFormGenCM::BuildWindowButtonsCM() {
  if (auto* rows = dynamic_cast<TCMButtonRow*>(findChild<QWidget*>(QStringLiteral("ToolBarBtnGrid1")))) {
    // Undo and redo after the row moves; their handlers do nothing without
    // a step to take.
    QString after = QStringLiteral("ToolButtonParcMoveDown");
    const auto add = [&](const char* name, const QString& face, const QString& hint, bool (TCMGridMenuPart::*fn)()) {
      return rows->AddTextButtonAfter(after, name, face, hint, this, [this, fn] { (GridCmds.get()->*fn)(); });
    };
    ToolButtonUndo = add("ToolButtonUndo", CMText(6930, "Anulare"), CMText(8263, "Anulaţi modificarea") + QStringLiteral(" (Ctrl+Z)"),
                         &TCMGridMenuPart::UndoClick);
    ToolButtonRedo = add("ToolButtonRedo", CMText(6931, "Refacere"),
                         CMText(8264, "Refaceţi modificarea") + QStringLiteral(" (Ctrl+Shift+Z)"), &TCMGridMenuPart::RedoClick);
  }
  auto* bar = PanelToolbar ? dynamic_cast<ui::TFlowLayout*>(PanelToolbar->layout()) : nullptr;
  if (!bar) return;
  // The program's configuration, after the work panel's button.
  OptCmds->BuildCfgButtonCM(*PanelToolbar, *bar);
  // The renaming of the PAD drawings: the face of its item of the documents
  // button's menu.
  if (QAction* rename = findChild<QAction*>(QStringLiteral("RenameDwgPAD"))) {
    auto* b = new QToolButton(PanelToolbar);
    b->setObjectName(QStringLiteral("ToolButtonRenameDwgPAD"));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    rename->setIconText(CMText(6932, "Redenumiţi PAD"));
    b->setDefaultAction(rename);
    bar->addWidget(b);
  }
  ImageSigla = new frame::TImageSigla(PanelToolbar);
  ImageSigla->setObjectName(QStringLiteral("ImageSigla"));
  ImageSigla->setCursor(Qt::PointingHandCursor);
  ImageSigla->installEventFilter(this);
  bar->addWidget(ImageSigla);
  SizeButtonHelp = AddTextToolButton(*bar, PanelToolbar, "SizeButtonHelp", CMText(6933, "Ajutor"));
  SizeButtonExit = AddTextToolButton(*bar, PanelToolbar, "SizeButtonExit", CMText(6934, "Ieşire"));
  connect(SizeButtonHelp, &QToolButton::clicked, this, [this] { SizeButtonHelpClick(); });
  connect(SizeButtonExit, &QToolButton::clicked, this, [this] { SizeButtonExitClick(); });
}

namespace {

// The pointer over the buttons a user needs while the hourglass is shown.
class TCMRunCursorFilter : public QObject {
 public:
  TCMRunCursorFilter(QObject* parent, std::function<bool(QObject*)> arrowOver)
      : QObject(parent), FArrowOver(std::move(arrowOver)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if ((e->type() == QEvent::Enter || e->type() == QEvent::Leave) && QGuiApplication::overrideCursor() &&
        FArrowOver(o))
      QGuiApplication::changeOverrideCursor(e->type() == QEvent::Enter ? Qt::ArrowCursor : Qt::WaitCursor);
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<bool(QObject*)> FArrowOver;
};

}  // namespace

void TFormGenCM::InstallRunCursorsCM() {
  auto* filter = new TCMRunCursorFilter(this, [this](QObject* o) {
    if (o == ToolButtonCheckDataCM)
      return ToolButtonCheckDataCM->property("ImageIndex").toInt() == 1 && FFormCheckTabCM &&
             FFormCheckTabCM->IsCheckStarted();
    return o == SizeButtonExit && IsBusyCM();
  });
  if (ToolButtonCheckDataCM) ToolButtonCheckDataCM->installEventFilter(filter);
  if (SizeButtonExit) SizeButtonExit->installEventFilter(filter);
}

bool TFormGenCM::ImageSiglaEvent(QObject* watched, QEvent* e) {
  if (watched != ImageSigla || e->type() != QEvent::MouseButtonRelease ||
      static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
    return false;
  ImageSiglaClick();
  return true;
}

void TFormGenCM::ImageSiglaClick() {
  if (IsBusyCM()) return;
  ui::HideColorHint();
  XStringGridParc->ForceToStopCellEditing();
  if (ShowAboutBoxCM) ShowAboutBoxCM();
  else frame::ShowAboutBox(this);
}

void TCMOptionsCmds::BuildCfgButtonCM(QWidget& toolbar, ui::TFlowLayout& bar) {
  ToolButtonCfgOpt = MakeTextToolButton(&toolbar, "ToolButtonCfgOpt", CMText(6935, "Configurare"), CMText(6936, "Alegeţi opţiuni"));
  QObject::connect(ToolButtonCfgOpt, &QToolButton::clicked, &W.Owner(), [this] { ToolButtonCfgOptClick(); });
  bar.InsertWidget(1, ToolButtonCfgOpt);
}

bool TCMOptionsCmds::ToolButtonCfgOptClick() {
  if (W.IsBusyCM() || config::gui::CfgDialogRunning) return false;
  ui::HideColorHint();
  W.Grid().ForceToStopCellEditing();
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  const QString cfgFile = W.BatchCfgFile().isEmpty() ? paths.cfgFileName : W.BatchCfgFile();
  const QString progDir = W.BatchCfgFile().isEmpty() ? paths.caleProg : DirWithSlash(QFileInfo(W.BatchCfgFile()).absolutePath());
  frame::TPlovCfgFile cfg(progDir);
  if (QFileInfo::exists(cfgFile)) cfg.ReadCfgFromFile(cfgFile);
  const TCPCfgCadValues before = CPCfgCadValues(cfg);
  bool styleChanged = false;
  const bool ok =
      config::gui::ShowFormCfgPlov(&W.Owner(), W.LogoCM(), styleChanged, cfg, false, progDir, cfgFile, W.Editor().Files().iniFile);
  config::gui::CfgRequestedPage = -1;
  if (!ok) return false;
  TSaveResult saved;
  if (!cfg.WriteCfgToFile(cfgFile, &saved)) ShowErrSaveResult(cfgFile, saved);
  // The table's reports and the model's shared values follow the file.
  ApplyCfgFileToReportsCM(W.BatchCfgFile());
  // A linked CAD takes the values its drawing uses and redraws.
  CPSendNewCfgToCadWindow(W.BusHandle(), before, cfg, W.CadSenderCM());
  return true;
}

void TFormGenCM::SizeButtonHelpClick() {
  // Also while busy.
  XStringGridParc->ForceToStopCellEditing();
  frame::ShowHelpTopic(frame::GetRomanianChmFile(frame::LangFile().FileName()), QStringLiteral("GenCM"),
                       QStringLiteral(".htm"));
}

void TFormGenCM::SizeButtonExitClick() {
  // The table's find dialog is closed first; only the next click leaves.
  if (ui::TFormFindReplace* d = ui::FindReplaceDialog(); d && d->isVisible()) {
    d->close();
    return;
  }
  close();
}

}  // namespace plovit::cadastre::gui
