// The configuration models of the dialog (part of TFormCfgPlov): the one
// menu of the two model buttons, the save and load of a model file, and the
// built-in default values.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <cmath>

#include "CfgLang.h"
#include "CfgModels.h"
#include "CommonTexts.h"
#include "FisUtil.h"
#include "FisUtilDlg.h"
#include "FormCfgPlov.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgBoxes.h"

namespace plovit::config::gui {

namespace {

TCfgModelFileFn& ModelFileHook() {
  static TCfgModelFileFn fn;
  return fn;
}

struct TModelItem {
  const char* Name;
  const char* Caption;
  TCfgModelItem Item;
};
// The menu's items in order; a separator stands between each two.
const TModelItem kItems[] = {{"MN_Model1", "Model cadastru", TCfgModelItem::Cadastre},
                             {"MN_Model2", "Model planuri", TCfgModelItem::Map},
                             {"MN_Model3", "Model drumuri", TCfgModelItem::Roads},
                             {"MN_Model4", "Model LEA", TCfgModelItem::Hvl},
                             {"MN_Model5", "Fişier", TCfgModelItem::File},
                             {"MN_Model6", "Model implicit", TCfgModelItem::Default},
                             {"MN_Default7", "Valori implicite", TCfgModelItem::BuiltInDefaults}};
constexpr int kItemCount = int(std::size(kItems));
// The dialog's language line of the refused model files.
constexpr int kRefusedLine = 3998;

QString Shared(int line, const char* fallback) {
  const QString t = frame::CommonTexts().Line(line);
  return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

}  // namespace

void SetCfgModelFileDialog(TCfgModelFileFn fn) { ModelFileHook() = std::move(fn); }

int ModelMenuHeight(int items, int separators, int checkMarkHeight) {
  return items * int(std::lround(1.4 * checkMarkHeight)) + separators;
}

QPoint ModelMenuPos(const QRect& button, int menuHeight, int workAreaBottom) {
  const int below = button.bottom() + 1 - 1;  // the button's bottom edge less 1
  if (below + menuHeight > workAreaBottom - 1) return {button.left() + 1, button.top() - menuHeight};
  return {button.left() + 1, below};
}

void TFormCfgPlov::BuildModelMenu() {
  FModelMenu = new QMenu(this);
  FModelMenu->setObjectName(QStringLiteral("PopupMenuModel"));
  for (int i = 0; i < kItemCount; ++i) {
    if (i > 0) FModelMenu->addSeparator()->setObjectName(QStringLiteral("Sep%1").arg(i));
    QAction* a = FModelMenu->addAction(QString::fromUtf8(kItems[i].Caption));
    a->setObjectName(QLatin1String(kItems[i].Name));
    connect(a, &QAction::triggered, this, [this, i] { ChooseModelItem(i); });
  }
}

void TFormCfgPlov::PopupModelMenu(TButtonType kind) {
  FButtonType = kind;
  // "Valori implicite" and its separator only for loading.
  const QList<QAction*> actions = FModelMenu->actions();
  actions.at(actions.size() - 1)->setVisible(kind == btLoad);
  actions.at(actions.size() - 2)->setVisible(kind == btLoad);
  QPushButton* button = kind == btSave ? FSaveModel : FLoadModel;
  int items = 0, separators = 0;
  for (QAction* a : actions)
    if (a->isVisible()) ++(a->isSeparator() ? separators : items);
  const int mark = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
  const int height = FModelMenu->maximumHeight() < QWIDGETSIZE_MAX ? FModelMenu->maximumHeight()
                                                                    : ModelMenuHeight(items, separators, mark);
  const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
  QScreen* screen = button->screen() ? button->screen() : QGuiApplication::primaryScreen();
  const int bottom = screen ? screen->availableGeometry().bottom() + 1 : onScreen.bottom() + height + 2;
  FModelMenu->popup(ModelMenuPos(onScreen, height, bottom));
}

void TFormCfgPlov::ChooseModelItem(int item) {
  if (item < 0 || item >= kItemCount || FButtonType == btNone) return;
  const QString folder = CfgModelsFolder(FWork->CaleProg());
  switch (kItems[item].Item) {
    case TCfgModelItem::Cadastre:
    case TCfgModelItem::Map:
    case TCfgModelItem::Roads:
    case TCfgModelItem::Hvl:
      SaveOrLoadModel(FButtonType, true, folder + CfgModelFileName(kItems[item].Item));
      break;
    case TCfgModelItem::File: {
      const bool save = FButtonType == btSave;
      const QString title = Shared(save ? 156 : 157, save ? "Salvează modelul de configurare"
                                                          : "Încarcă un model de configurare");
      const QString filter = QtNameFilters(Shared(186, "Modele de configurare (*.cfg)|*.cfg|")).join(QStringLiteral(";;"));
      const QString start = FLastCfgFile.isEmpty() ? NearestExistingDir(folder) : FLastCfgFile;
      QString chosen;
      if (ModelFileHook()) {
        chosen = ModelFileHook()(this, save, title, start, filter);
      } else if (save) {
        chosen = AskSaveFileWithExt(this, title, start, filter, QStringLiteral("cfg"));
      } else {
        chosen = AskOpenFileWithExt(this, title, start, filter, QStringLiteral("cfg"));
      }
      if (chosen.isEmpty()) return;
      FLastCfgFile = chosen;
      SaveOrLoadModel(FButtonType, false, chosen);
      break;
    }
    case TCfgModelItem::Default:
      if (FButtonType == btSave && frame::ShowLangConfirmMsg(kMsgSaveDefaultModel) != ui::mrYes) return;
      SaveOrLoadModel(FButtonType, false, folder + CfgModelFileName(TCfgModelItem::Default));
      break;
    case TCfgModelItem::BuiltInDefaults:
      LoadDefaultValues();
      break;
  }
}

void TFormCfgPlov::SaveOrLoadModel(TButtonType kind, bool askFirst, const QString& modelFile) {
  if (kind == btNone) return;
  TCfgModelResult r;
  if (kind == btLoad) {
    if (!QFileInfo(modelFile).isFile()) {
      frame::ShowLangErrMsg(kMsgModelMissing, QFileInfo(modelFile).fileName());
      return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    r = LoadCfgModel(*FWork, modelFile);
    LoadPages();
    QApplication::restoreOverrideCursor();
  } else {
    StorePages();
    FLastFault = {};
    if (!FWork->StorePagesToCfg(&FLastFault)) {
      ShowFault();
      return;
    }
    if (askFirst && frame::ShowLangConfirmMsg(kMsgOverwriteModel, QFileInfo(modelFile).fileName()) != ui::mrYes) return;
    r = SaveCfgModel(*FWork, modelFile);
  }
  if (!r.Refused.isEmpty()) {
    QString head = CfgLangFile().LineCount() > kRefusedLine ? CfgLangFile().GetLangCapt(kRefusedLine) : QString();
    if (head.isEmpty())
      head = QStringLiteral("Modelul numeşte fişiere din afara folderului programului; acestea au rămas neschimbate:");
    ui::ShowErrMsg(head + QStringLiteral("\n") + r.Refused.join(QLatin1Char('\n')));
  }
  if (!r.Failed.isEmpty()) ui::ShowErrMsg(modelFile + QStringLiteral(":\n") + r.Failed.join(QLatin1Char('\n')));
}

// The built-in defaults: after question 523; question 524 decides whether the
// layer file named like the program is written from the language's layers.
void TFormCfgPlov::LoadDefaultValues() {
  if (frame::ShowLangConfirmMsg(kMsgLoadDefaults) != ui::mrYes) return;
  StorePages();
  const bool layers = frame::ShowLangConfirmMsg(kMsgDefaultLayers) == ui::mrYes;
  LoadCfgDefaults(*FWork, layers, QFileInfo(FCfgFile).completeBaseName(), frame::LangFile().FileName());
  LoadPages();
}

}  // namespace plovit::config::gui
