// The Transformations page: the model used for drawing in Google Earth with
// what its entities carry, and the model of the coordinate transformation.
// Both model lists come from the program's "Transformations" folder once per
// dialog (again only after a model file was added); the chosen model is kept
// in the configuration as its file, its index in the file and its two time
// flags, so a renamed model text still finds its model.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <utility>

#include "CfgPages.h"
#include "CfgTransLists.h"
#include "CfgWork.h"
#include "CommonTexts.h"
#include "FisUtilDlg.h"
#include "FormCfgPlov.h"
#include "LangTexts.h"
#include "MsgBoxes.h"
#include "UtilComps.h"

namespace plovit::config::gui {

namespace {

class TPageTransformations : public TCfgPage {
 public:
  TPageTransformations() : TCfgPage(cpTransformari) {
    QGridLayout* m = Section("LabelMtr", QStringLiteral("Modele de transformare"));
    auto* addM = new QPushButton(QStringLiteral("Adauga model"), this);
    addM->setObjectName(QStringLiteral("ButtonAddMtrFile"));
    auto* addG = new QPushButton(QStringLiteral("Adauga grid"), this);
    addG->setObjectName(QStringLiteral("ButtonAddGridFile"));
    connect(addM, &QPushButton::clicked, this, [this] { AddModel(); });
    connect(addG, &QPushButton::clicked, this, [this] { AddGrid(); });
    auto* row = new QHBoxLayout;
    row->addWidget(addM);
    row->addWidget(addG);
    row->addStretch(1);
    m->addLayout(row, 0, 0, 1, 3);
    QGridLayout* g = Section("LabelDrawGE", QStringLiteral("Desenare in Google Earth"));
    ModelRows(g, "DGE");
    Full(g, MakeCheck("CheckBoxAddBox_DGE", QStringLiteral("Adauga caseta de informatii")));
    const char* adds[5][2] = {{"CheckBoxAddInfo1_DGE", "numar"}, {"CheckBoxAddInfo2_DGE", "descriere"},
                              {"CheckBoxAddInfoS_DGE", "suprafata"}, {"CheckBoxAddInfoL_DGE", "perimetru sau lungime"},
                              {"CheckBoxAddLnk_DGE", "legatura URL"}};
    for (auto& a : adds) Full(g, MakeCheck(a[0], QString::fromUtf8(a[1])));
    Row(g, "LabelLnkNum_DGE", QStringLiteral("Numar legatura:"), MakeEdit("EditLnkNum_DGE"));
    Row(g, "LabelLnkURL_DGE", QStringLiteral("URL"), MakeEdit("EditLnkURL_DGE"));
    Full(g, MakeRadioGroup("RadioGroupModDGE", QStringLiteral("Mod desenare"),
                           {QStringLiteral("deseneaza in Google Earth"), QStringLiteral("salveaza in fisier")}, 2));
    QGridLayout* t = Section("LabelTransCoo", QStringLiteral("Transformare coordonate"));
    ModelRows(t, "TC");
    auto* mod = MakeRadioGroup("RadioGroupModTC", QStringLiteral("Mod aplicare"),
                               {QStringLiteral("transforma entitatile selectate"), QStringLiteral("salveaza doar punctele")}, 2);
    mod->hide();
    Full(t, mod);
    Body()->addStretch(1);
    for (const char* n : {"CheckBoxAddBox_DGE", "CheckBoxAddLnk_DGE"})
      connect(findChild<QCheckBox*>(QLatin1String(n)), &QCheckBox::toggled, this, [this] { Rules(); });
    auto* comboGE = Combo("DGE");
    auto* comboTC = Combo("TC");
    connect(comboGE, &QComboBox::currentIndexChanged, this, [this](int i) {
      FGE.Select(i);
      ShowInfoDGE();
    });
    connect(comboTC, &QComboBox::currentIndexChanged, this, [this](int i) {
      FTC.Select(i);
      ShowInfoTC(false);
    });
    auto* revGE = Reverse("DGE");
    auto* revTC = Reverse("TC");
    revGE->setEnabled(false);
    ui::BoldCheckBoxWhenChecked(revGE);
    ui::BoldCheckBoxWhenChecked(revTC);
    connect(revTC, &QCheckBox::clicked, this, [this] { ShowInfoTC(true); });
  }
  void AfterLoad(TCfgWork& w) override {
    if (!FFilled) {
      FFilled = true;
      FillLists(w.CaleProg());
    }
    const frame::TPlovCfgFile& cfg = w.Cfg();
    SelectRef(FGE, Combo("DGE"), cfg.Text("CfgInstrTran", "MtrFileDGE"), cfg.Int("CfgInstrTran", "MtrIndexDGE"));
    SelectRef(FTC, Combo("TC"), cfg.Text("CfgInstrTran", "MtrFileTC"), cfg.Int("CfgInstrTran", "MtrIndexTC"));
    ShowInfoDGE();
    ShowInfoTC(false);
    Rules();
  }
  // The four fields of each model come from its selected entry; an empty
  // list (no model folder) leaves the fields as they were loaded.
  void BeforeStore(TCfgWork& w) override {
    auto store = [&w](TTransModelList& list, const char* file, const char* index, const char* timeDep,
                      const char* epoch) {
      if (list.Count() == 0) return;
      const TModelRef r = list.Ref(list.Selected());
      w.Cfg().SetText("CfgInstrTran", file, r.File);
      w.Cfg().SetInt("CfgInstrTran", index, r.Index);
      w.Cfg().SetBool("CfgInstrTran", timeDep, r.TimeDependent);
      w.Cfg().SetBool("CfgInstrTran", epoch, r.UseTimeEpochT0);
    };
    store(FGE, "MtrFileDGE", "MtrIndexDGE", "MtrTimeDepDGE", "MtrUseEpochT0DGE");
    store(FTC, "MtrFileTC", "MtrIndexTC", "MtrTimeDepTC", "MtrUseEpochT0TC");
    w.CoordTypeIniTC = FCoordTypeIniTC;
  }
  void LoadTexts() override {
    TxCapt({"LabelMtr"});
    TxCaptHint("ButtonAddMtrFile");
    TxCaptHint("ButtonAddGridFile");
    // The first "..." of the two hints is the program's Transformations folder.
    const QString folder = Work() ? Work()->CaleProg() + QStringLiteral("Transformations/") : QString();
    for (const char* n : {"ButtonAddMtrFile", "ButtonAddGridFile"}) {
      auto* b = findChild<QWidget*>(QLatin1String(n));
      QString h = b->toolTip();
      const int at = h.indexOf(QStringLiteral("..."));
      if (at >= 0) h.replace(at, 3, n == QByteArray("ButtonAddMtrFile") ? folder : folder + QStringLiteral("Grids"));
      b->setToolTip(h);
    }
    TxCapt({"LabelDrawGE"});
    TxCapt({"LabelTransCoo"});
    TxCapt({"LabelSelMtr_DGE", "LabelSelMtr_TC"});
    TxCapt({"LabelSysIni_DGE", "LabelSysIni_TC"});
    TxCapt({"LabelSysFin_DGE", "LabelSysFin_TC"});
    TxCapt({"CheckBoxUseReversed_DGE", "CheckBoxUseReversed_TC"});
    TxCaptHint("CheckBoxAddBox_DGE");
    for (const char* n : {"CheckBoxAddInfo1_DGE", "CheckBoxAddInfo2_DGE", "CheckBoxAddInfoS_DGE", "CheckBoxAddInfoL_DGE",
                          "CheckBoxAddLnk_DGE"})
      TxCaptHint(n);
    TxCapt({"LabelLnkNum_DGE"});
    auto* l = findChild<QLabel*>(QStringLiteral("LabelLnkNum_DGE"));
    l->setText(l->text() + QLatin1Char(':'));
    TxCapt({"RadioGroupModDGE"});
    TxItems("RadioGroupModDGE", 2);
    TxCapt({"RadioGroupModTC"});
    TxItems("RadioGroupModTC", 2);
  }

 private:
  QComboBox* Combo(const char* k) const {
    return findChild<QComboBox*>(QStringLiteral("ComboBoxSelMtr_") + QLatin1String(k));
  }
  QCheckBox* Reverse(const char* k) const {
    return findChild<QCheckBox*>(QStringLiteral("CheckBoxUseReversed_") + QLatin1String(k));
  }
  static QString AccuracyCaption() {
    const QString t = frame::CommonTexts().Line(kAccuracyLine);
    return t.isEmpty() ? QStringLiteral("Precizie") : t;
  }
  void FillLists(const QString& caleProg) {
    const QString folder = TransModelsFolder(caleProg);
    FGE.Fill(folder, true);
    FTC.Fill(folder, false);
    for (auto [list, combo] : {std::pair{&FGE, Combo("DGE")}, std::pair{&FTC, Combo("TC")}}) {
      QSignalBlocker block(combo);
      combo->clear();
      combo->addItems(list->Texts());
      combo->setCurrentIndex(-1);
    }
  }
  static void SelectRef(TTransModelList& list, QComboBox* combo, const QString& file, int index) {
    if (list.Count() == 0) return;
    if (!file.isEmpty()) list.SelectByRef(file, index);
    if (list.Selected() < 0) list.Select(0);
    QSignalBlocker block(combo);
    combo->setCurrentIndex(list.Selected());
  }
  void ShowSystems(const char* k, const TModelInfo& info) {
    auto* ini = findChild<QLabel*>(QStringLiteral("LabelSysIniName_") + QLatin1String(k));
    auto* fin = findChild<QLabel*>(QStringLiteral("LabelSysFinName_") + QLatin1String(k));
    ini->setText(info.IniName + QLatin1Char(' ') + info.IniKind);
    fin->setText(info.FinName + QLatin1Char(' ') + info.FinKind);
    Combo(k)->setToolTip(info.Hint);
  }
  void ShowInfoDGE() {
    const TModelInfo info = ModelInfoDGE(FGE, AccuracyCaption());
    if (!info.HasModel) return;
    QSignalBlocker block(Reverse("DGE"));
    Reverse("DGE")->setChecked(info.ReverseChecked);
    ShowSystems("DGE", info);
  }
  void ShowInfoTC(bool storeDirection) {
    QCheckBox* box = Reverse("TC");
    const TModelInfo info = ModelInfoTC(FTC, AccuracyCaption(), box->isChecked(), storeDirection, &FCoordTypeIniTC);
    if (!info.HasModel) {
      box->setEnabled(false);
      return;
    }
    box->setEnabled(info.ReverseEnabled);
    QSignalBlocker block(box);
    box->setChecked(info.ReverseChecked);
    ShowSystems("TC", info);
  }
  QString OpenTitle(int line, const char* fallback) const {
    const QString t = frame::CommonTexts().Line(line);
    return t.isEmpty() ? QString::fromUtf8(fallback) : t;
  }
  QString OpenFilter(int line, const char* fallback) const {
    const QStringList f = QtNameFilters(frame::CommonTexts().Line(line));
    return f.isEmpty() ? QString::fromUtf8(fallback) : f.join(QStringLiteral(";;"));
  }
  // The added file's result: its message, or why the copy failed; a taken
  // name the user chose to keep says nothing more.
  static bool Report(const TAddFileResult& r) {
    if (r.Msg == kMsgOverwriteFile) return false;
    if (r.Msg) frame::ShowLangErrMsg(r.Msg, r.Added);
    else if (!r.Ok && !r.Reason.isEmpty()) ui::ShowErrMsg(r.Target + QStringLiteral(": ") + r.Reason);
    return r.Ok;
  }
  static bool AskOverwrite(const QString& target) { return frame::ShowLangConfirmMsg(kMsgOverwriteFile, target) == ui::mrYes; }
  void AddModel() {
    if (!Work()) return;
    const QString file = CfgOpenFile(this, OpenTitle(170, "Adaugă un fişier de model de transformare"), QString(),
                                     OpenFilter(210, "Modele de transformare (*.xml *.mtrs *.mtr)"));
    if (file.isEmpty()) return;
    if (!Report(AddModelFile(Work()->CaleProg(), file, AskOverwrite))) return;
    // Both lists again, each keeping its model.
    const TModelRef ge = FGE.Ref(FGE.Selected()), tc = FTC.Ref(FTC.Selected());
    FillLists(Work()->CaleProg());
    SelectRef(FGE, Combo("DGE"), ge.File, ge.Index);
    SelectRef(FTC, Combo("TC"), tc.File, tc.Index);
    ShowInfoDGE();
    ShowInfoTC(true);
  }
  void AddGrid() {
    if (!Work()) return;
    const QString file = CfgOpenFile(this, OpenTitle(171, "Adaugă un fişier grilă"), QString(),
                                     OpenFilter(211, "Fişiere grilă (*.gsb *.gtx *.tif)"));
    if (!file.isEmpty()) Report(AddGridFile(Work()->CaleProg(), file, AskOverwrite));
  }

  // The shared accuracy caption of the model hints.
  static constexpr int kAccuracyLine = 220;
  TTransModelList FGE, FTC;
  bool FFilled = false;
  int FCoordTypeIniTC = 2;

  void ModelRows(QGridLayout* g, const char* k) {
    const QString s = QLatin1String(k);
    auto* combo = MakeCombo(qPrintable(QStringLiteral("ComboBoxSelMtr_") + s), {});
    combo->setMinimumWidth(240);
    Row(g, qPrintable(QStringLiteral("LabelSelMtr_") + s), QStringLiteral("Model transformare"), combo);
    Row(g, qPrintable(QStringLiteral("LabelSysIni_") + s), QStringLiteral("Sistem initial"),
        MakeLabel(qPrintable(QStringLiteral("LabelSysIniName_") + s), QString()));
    Row(g, qPrintable(QStringLiteral("LabelSysFin_") + s), QStringLiteral("Sistem final"),
        MakeLabel(qPrintable(QStringLiteral("LabelSysFinName_") + s), QString()));
    Full(g, MakeCheck(qPrintable(QStringLiteral("CheckBoxUseReversed_") + s), QStringLiteral("Transformare inversa")));
  }
  void Rules() {
    const bool box = findChild<QCheckBox*>(QStringLiteral("CheckBoxAddBox_DGE"))->isChecked();
    for (const char* n : {"CheckBoxAddInfo1_DGE", "CheckBoxAddInfo2_DGE", "CheckBoxAddInfoS_DGE", "CheckBoxAddInfoL_DGE",
                          "CheckBoxAddLnk_DGE"})
      EnableCtl(findChild<QWidget*>(QLatin1String(n)), box);
    const bool lnk = box && findChild<QCheckBox*>(QStringLiteral("CheckBoxAddLnk_DGE"))->isChecked();
    EnableCtl(findChild<QWidget*>(QStringLiteral("EditLnkNum_DGE")), lnk);
    EnableCtl(findChild<QWidget*>(QStringLiteral("EditLnkURL_DGE")), lnk);
  }
};

}  // namespace

TCfgPage* MakePageTransformations() { return new TPageTransformations; }

}  // namespace plovit::config::gui
