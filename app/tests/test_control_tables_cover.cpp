// Every window the command codes open has a table of the controls its
// window is built of: each window class of the command table is named by a
// control-table data file of the source tree (the file of its window group,
// read here as text), and only the formless actions have no window. So has
// every dialog and window those windows open: each window class of the
// source tree (made on QDialog or QMainWindow, or a QWidget made a window of
// its own, directly or through other classes of the tree) is a window of the
// command table, has a table, or is named below with why it has none yet.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "CommandTable.h"
#include "PlovitTest.h"

namespace plovit {
namespace {

// The window classes and the tables that hold their controls.
const QHash<QString, QString>& TableOfClass() {
  static const QHash<QString, QString> t{
      {"TFormCfgPlov", "config/gui/tests/data/cfg_controls.txt"},
      {"TFormRapPct", "survey/gui/tests/data/rap_pct_controls.txt"},
      {"TFormTranImg", "imagery/gui/tests/data/imagery_window_controls.txt"},
      {"TFormChImg", "imagery/gui/tests/data/imagery_window_controls.txt"},
      {"TFormSelImg", "imagery/gui/tests/data/imagery_window_controls.txt"},
      {"TFormDrawWebImg", "imagery/gui/tests/data/imagery_window_controls.txt"},
      {"TFormDrawKmlFile", "imagery/gui/tests/data/imagery_window_controls.txt"},
      {"TFormComprTiff", "imagery/gui/tests/data/imagery_window_controls.txt"},
      {"TFormJoinImg", "imagery/gui/tests/data/imagery_window_controls.txt"},
      {"TFormTrimImg", "imagery/gui/tests/data/imagery_window_controls.txt"},
      {"TFormRszImg", "imagery/gui/tests/data/imagery_window_controls.txt"},
      {"TFormModel3D", "terrain/gui/tests/data/terrain_window_controls.txt"},
      {"TFormViewModel", "viewer3d/gui/tests/data/viewer_window_controls.txt"},
      {"TFormCalcRad", "survey/gui/tests/data/calc_rad_controls.txt"},
      {"TFormTxCoo", "survey/gui/tests/data/cad_windows_controls.txt"},
      {"TFormMakeTab", "survey/gui/tests/data/cad_windows_controls.txt"},
      {"TFormTabDet", "survey/gui/tests/data/cad_windows_controls.txt"},
      {"TFormReplTxt", "survey/gui/tests/data/cad_windows_controls.txt"},
      {"TFormJoinPct", "survey/gui/tests/data/cad_windows_controls.txt"},
      {"TFormRecCom", "survey/gui/tests/data/cad_windows_controls.txt"},
      {"TFormAboutBox", "frame/tests/data/about_box_controls.txt"},
      {"TFormMsgIni", "install/tests/data/msg_ini_controls.txt"},
      {"TFormMsgUpdate", "update/tests/data/msg_update_controls.txt"},
      {"TFormEditCod", "fileeditors/tests/data/cod_lay_controls.txt"},
      {"TFormEditLay", "fileeditors/tests/data/cod_lay_controls.txt"},
      {"TFormRenFiles", "renamefiles/tests/data/ren_files_controls.txt"},
      {"TFormGenCP", "cadastre/editors/cp/tests/data/cp_window_controls.txt"},
      {"TFormGenCM", "cadastre/editors/multicad/tests/data/cm_window_controls.txt"},
      {"TFormRidAV", "cadastre/editors/sector/tests/data/sector_window_controls.txt"},
      {"TFormRozIRI", "cadastre/editors/uat/tests/data/uat_window_controls.txt"},
      {"TFormShowInfoImob", "cadastre/gui/cadside/tests/data/formshowinfoimob_controls.txt"},
      {"TFormTabParc", "cadastre/gui/cadside/tests/data/formtabparc_controls.txt"},
      {"TFormMsgIniGE", "cadastre/gui/work/tests/data/formmsginige_controls.txt"},
      {"TFormFindDBT", "cadastre/gui/titles/tests/data/formfinddbt_controls.txt"},
      {"TFormDrPln", "cadastre/gui/plansheets/tests/data/formdrpln_controls.txt"},
      {"TFormOptVUD", "cadastre/gui/options/tests/data/formoptvud_controls.txt"},
      {"TFormSignPdfFiles", "cadastre/gui/pdfsign/tests/data/signpdfforms_controls.txt"},
      {"TFormCmdSignPdfFiles", "cadastre/gui/pdfsign/tests/data/signpdfforms_controls.txt"},
  };
  return t;
}

// The dialogs the windows open and the tables that hold their controls.
const QHash<QString, QString>& TableOfDialog() {
  static const QHash<QString, QString> t{
      {"TFormFindReplace", "ui/tests/data/find_replace_controls.txt"},
      {"TFormMsgCont", "ui/tests/data/msg_cont_controls.txt"},
      {"TMessageForm", "ui/tests/data/msg_box_controls.txt"},
      {"TFormDlgSelItem", "ui/tests/data/pick_dialogs_controls.txt"},
      {"TFormDlgCheckItem", "ui/tests/data/pick_dialogs_controls.txt"},
      {"TFormDlgCheckGridItem", "ui/tests/data/pick_dialogs_controls.txt"},
      {"TFormDlgPass", "ui/tests/data/pick_dialogs_controls.txt"},
      {"TFormIntAdr", "cadastre/gui/records/tests/data/address_dialog_controls.txt"},
      {"TFormIntReg", "cadastre/gui/records/tests/data/registration_dialog_controls.txt"},
      {"TFormIntContest", "cadastre/gui/records/tests/data/contest_dialog_controls.txt"},
      {"TFormEditOperContest", "cadastre/gui/records/tests/data/oper_contest_controls.txt"},
      {"TFormIntUI", "cadastre/gui/property/tests/data/units_dialog_controls.txt"},
      {"TFormIntCooParc", "cadastre/gui/property/tests/data/coo_dialogs_controls.txt"},
      {"TFormIntCooInv", "cadastre/gui/property/tests/data/coo_dialogs_controls.txt"},
      {"TFormFilterDelReg", "cadastre/gui/filters/tests/data/filter_dialogs_controls.txt"},
      {"TFormFilterDelActe", "cadastre/gui/filters/tests/data/filter_dialogs_controls.txt"},
      {"TFormFilterUpdImob", "cadastre/gui/filters/tests/data/filter_dialogs_controls.txt"},
      {"TFormFilterAttachDeed", "cadastre/gui/filters/tests/data/filter_dialogs_controls.txt"},
      {"TFormFilterImobTarla", "cadastre/gui/filters/tests/data/filter_dialogs_controls.txt"},
      {"TFormCalcTarif", "cadastre/gui/work/tests/data/calc_tarif_controls.txt"},
      {"TFormCfgTab", "cadastre/gui/options/documentation/tests/data/cfg_tab_controls.txt"},
      {"TFormMakeMultiSC", "cadastre/editors/sector/tests/data/split_dialog_controls.txt"},
      {"TFormMakeUAT", "cadastre/editors/uat/tests/data/make_uat_controls.txt"},
      {"TFormDrawNrSC", "cadastre/gui/drawing/run/tests/data/draw_nrsc_controls.txt"},
      {"TFormVecUAT", "cadastre/editors/uat/tests/data/vec_uat_controls.txt"},
      {"TFormViewLim", "cadastre/editors/uat/tests/data/view_lim_controls.txt"},
      {"TFormViewParc", "cadastre/editors/uat/tests/data/view_lim_controls.txt"},
      {"TFormFiltreAutAct", "cadastre/gui/filters/tests/data/filtre_act_controls.txt"},
      {"TFormFiltreNrAct", "cadastre/gui/filters/tests/data/filtre_act_controls.txt"},
      {"TFormCalcRadOpt", "survey/gui/tests/data/calc_rad_controls.txt"},
      {"TFormComSetup", "survey/gui/tests/data/rap_pct_controls.txt"},
      {"TFormIntDeed", "cadastre/editors/cp/tests/data/cp_window_controls.txt"},
      {"TFormIntPers", "cadastre/editors/cp/tests/data/cp_window_controls.txt"},
      {"TFormModelProp", "viewer3d/gui/tests/data/viewer_window_controls.txt"},
      {"TFormSizeSetup", "viewer3d/gui/tests/data/viewer_window_controls.txt"},
      {"TFormNivCul", "config/gui/tests/data/cfg_controls.txt"},
      {"TFormRapSpcDB", "cadastre/gui/titles/tests/data/formfinddbt_controls.txt"},
      {"TFormRapTP", "cadastre/gui/titles/tests/data/formfinddbt_controls.txt"},
      {"TPageSetupDlg", "config/gui/tests/data/page_setup_controls.txt"},
      {"TFormRenCadSC", "cadastre/editors/sector/tests/data/ren_cad_controls.txt"},
      {"TFormSelFisOpis", "cadastre/editors/sector/tests/data/sel_fis_opis_controls.txt"},
      {"TFormRapCalcVal", "cadastre/gui/valservices/tests/data/rap_calc_val_controls.txt"},
      {"TFormInpAutTip", "cadastre/gui/records/tests/data/inp_aut_tip_controls.txt"},
      {"TFormTextePlnsRel", "cadastre/gui/options/documentation/tests/data/texte_dialogs_controls.txt"},
      {"TFormTextePAD", "cadastre/gui/options/documentation/tests/data/texte_dialogs_controls.txt"},
      {"TFormMakeMentConstr", "cadastre/gui/property/tests/data/mention_dialogs_controls.txt"},
      {"TFormMakeMentTeren", "cadastre/gui/property/tests/data/mention_dialogs_controls.txt"},
      {"TFormRapAtrib", "cadastre/gui/work/tests/data/rap_atrib_controls.txt"},
      {"TFormFilterRef", "cadastre/gui/filters/tests/data/filter_ref_controls.txt"},
      {"TFormPrintImobPIT", "cadastre/gui/drawing/plans/tests/data/draw_plans_controls.txt"},
      {"TFormDrawImobPIT", "cadastre/gui/drawing/plans/tests/data/draw_plans_controls.txt"},
      {"TFormDrawImobPAD", "cadastre/gui/drawing/plans/tests/data/draw_plans_controls.txt"},
      {"TFormFilterImob", "cadastre/gui/filters/tests/data/filter_imob_controls.txt"},
      {"TFormInfoSupl", "cadastre/gui/work/tests/data/infosupl_dialog_controls.txt"},
      {"TFormMakeJob", "survey/gui/tests/data/cad_windows_controls.txt"},
      {"TFormCheckTabSC", "cadastre/gui/checks/tests/data/check_windows_controls.txt"},
      {"TFormCheckTabCM", "cadastre/gui/checks/tests/data/check_windows_controls.txt"},
      {"TFormCheckTabCP", "cadastre/editors/cp/tests/data/cp_window_controls.txt"},
      {"TFormLstPers", "cadastre/gui/records/tests/data/row_list_windows_controls.txt"},
      {"TFormLstActe", "cadastre/gui/records/tests/data/row_list_windows_controls.txt"},
      {"TFormInfoDosar", "cadastre/gui/records/tests/data/info_dosar_controls.txt"},
      {"TFormDelDeed", "cadastre/gui/records/tests/data/bulk_windows_controls.txt"},
      {"TFormReplaceDeed", "cadastre/gui/records/tests/data/bulk_windows_controls.txt"},
      {"TFormReplacePers", "cadastre/gui/records/tests/data/bulk_windows_controls.txt"},
      {"TFormViewPdf", "cadastre/gui/work/tests/data/viewpdf_controls.txt"},
      {"TFormReplaceStr", "cadastre/gui/records/tests/data/replace_str_controls.txt"},
      {"TFormLstReg", "cadastre/gui/records/tests/data/lst_reg_controls.txt"},
      {"TFormDescImobSC", "cadastre/gui/property/tests/data/desc_imob_controls.txt"},
      {"TFormDescImobCM", "cadastre/gui/property/tests/data/desc_imob_controls.txt"},
      {"TFormLimUAT", "cadastre/editors/uat/tests/data/lim_uat_controls.txt"},
      {"TFormLstContest", "cadastre/editors/sector/tests/data/lst_contest_controls.txt"},
  };
  return t;
}

// The dialog classes whose windows go by other names, each a section of the
// class's table: the one progress class is the redraw or the table save.
const QHash<QString, QStringList>& WindowsOfDialog() {
  static const QHash<QString, QStringList> t{
      {"TFormMakeJob", {"TFormMakeRap", "TFormMakeTab"}},
  };
  return t;
}

// The dialogs without a table of their own, and why. A base class is never
// shown itself; the others still wait for their table.
const QHash<QString, QString>& DialogWithoutTable() {
  static const QHash<QString, QString> t{
      {"TEditFileForm", "the base of the code and layer file editors"},
      {"TFormCooBase", "the base of the coordinate dialogs"},
      {"TFormFilterGrid", "the base of the filter dialogs"},
      {"TBatchWorksForm", "the base of the batch drawing dialogs"},
      {"TFormPitBatch", "the base of the building survey sheet dialogs"},
      {"TFormFiltreAct", "the base of the deed filter tables"},
      {"TFormTexte", "the base of the text table dialogs"},
      {"TRowWindow", "the base of the windows of a table row"},
      {"TFormBulk", "the base of the bulk deed and person windows"},
      {"TFormDescImob", "the base of the property description windows of a table row"},
      {"TFormViewUAT", "the base of the UAT window's two limits views"},
  };
  return t;
}

// The window classes declared in the headers of the source tree (tests,
// tools and the build left out): made on QDialog or QMainWindow, or on a
// QWidget that one of the classes on its way there makes a window of its own
// (its source file gives it the window, tool or dialog flag, or floats it out
// of a panel as a tool window through TPanelDock), directly or through other
// classes of the tree.
QStringList DialogClasses() {
  static const QRegularExpression decl(
      QStringLiteral("^class\\s+(T\\w+)\\s*(?:final\\s*)?:\\s*public\\s+(?:\\w+::)*(\\w+)"),
      QRegularExpression::MultilineOption);
  static const QRegularExpression windowFlag(QStringLiteral("Qt::(?:Window|Tool|Dialog)\\b|\\bTPanelDock\\b"));
  QHash<QString, QString> base;  // class -> its first base
  QSet<QString> ownWindow;       // the classes whose source makes them a window
  const QString root = test::SourceDir();
  QDirIterator it(root, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString rel = file.mid(root.size());
    if (rel.contains(QLatin1String("/tests/")) || rel.startsWith(QLatin1String("/build")) ||
        rel.startsWith(QLatin1String("/tools/")) || rel.startsWith(QLatin1String("/testsupport/")))
      continue;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(f.readAll());
    QFile source(file.chopped(2) + QStringLiteral(".cpp"));
    const bool flagged = source.open(QIODevice::ReadOnly) && windowFlag.match(QString::fromUtf8(source.readAll())).hasMatch();
    for (auto m = decl.globalMatch(text); m.hasNext();) {
      const auto one = m.next();
      base.insert(one.captured(1), one.captured(2));
      if (flagged) ownWindow.insert(one.captured(1));
    }
  }
  QStringList out;
  for (auto i = base.cbegin(); i != base.cend(); ++i) {
    QString c = i.key();
    bool flagged = ownWindow.contains(c);
    for (int depth = 0; depth < 8 && base.contains(c); ++depth) {
      c = base.value(c);
      flagged = flagged || ownWindow.contains(c);
    }
    if (c == QLatin1String("QDialog") || c == QLatin1String("QMainWindow") || (c == QLatin1String("QWidget") && flagged))
      out << i.key();
  }
  out.sort();
  return out;
}

// The codes that open no window.
const QSet<QString> kFormless{"INI", "ARR", "DGE", "TCO", "UPI", "/BK", "ENV"};

// Whether the table text holds entries for the window cls: a "window cls"
// section with entries, or entries before the first "window" line whose
// leading comment names cls (the table's first window).
bool TableNames(const QString& text, const QString& cls) {
  const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(cls)));
  QString section;
  bool inHeader = true, headerNames = false;
  QHash<QString, int> entries;
  for (const QString& raw : text.split(u'\n')) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    if (line.startsWith(u'#')) {
      if (inHeader && word.match(line).hasMatch()) headerNames = true;
      continue;
    }
    inHeader = false;
    if (line.startsWith(QLatin1String("window "))) {
      section = line.mid(7).trimmed();
      continue;
    }
    ++entries[section];
  }
  return entries.value(cls) > 0 || (headerNames && entries.value(QString()) > 0);
}

TEST(ControlTablesCover, EveryWindowOfTheCommandTableHasAControlTable) {
  int count = 0;
  const frame::CommandInfo* table = frame::CommandTable(&count);
  QStringList faults;
  QHash<QString, QString> texts;
  for (int i = 0; i < count; ++i) {
    const QString code = QLatin1String(table[i].code);
    const QString cls = QLatin1String(table[i].windowClass);
    if (cls.isEmpty()) {
      if (!kFormless.contains(code)) faults << code + QStringLiteral(": no window class and not a formless code");
      continue;
    }
    if (kFormless.contains(code)) faults << code + QStringLiteral(": listed as formless but opens ") + cls;
    const QString file = TableOfClass().value(cls);
    if (file.isEmpty()) {
      faults << code + QStringLiteral(": the window ") + cls + QStringLiteral(" has no control table");
      continue;
    }
    if (!texts.contains(file)) {
      QFile f(test::SourceDir() + u'/' + file);
      texts.insert(file, f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString());
    }
    if (texts.value(file).isEmpty())
      faults << code + QStringLiteral(": the table ") + file + QStringLiteral(" is missing or empty");
    else if (!TableNames(texts.value(file), cls))
      faults << code + QStringLiteral(": the table ") + file + QStringLiteral(" holds no entries of ") + cls;
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST(ControlTablesCover, EveryDialogOfTheWindowsHasAControlTable) {
  const QStringList dialogs = DialogClasses();
  ASSERT_GT(dialogs.size(), 40) << "the dialog classes were not found in " << test::SourceDir().toStdString();
  QStringList faults;
  QHash<QString, QString> texts;
  const auto tableText = [&](const QString& file) {
    if (!texts.contains(file)) {
      QFile f(test::SourceDir() + u'/' + file);
      texts.insert(file, f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString());
    }
    return texts.value(file);
  };
  for (const QString& cls : dialogs) {
    if (TableOfClass().contains(cls)) continue;
    const QString file = TableOfDialog().value(cls);
    if (!file.isEmpty()) {
      for (const QString& window : WindowsOfDialog().value(cls, {cls}))
        if (!TableNames(tableText(file), window))
          faults << cls + QStringLiteral(": the table ") + file + QStringLiteral(" holds no entries of ") + window;
      if (DialogWithoutTable().contains(cls)) faults << cls + QStringLiteral(": has a table, yet is listed without one");
    } else if (!DialogWithoutTable().contains(cls)) {
      faults << cls + QStringLiteral(": a dialog without a control table");
    }
  }
  // The lists name only dialogs that are there.
  for (const QString& cls : TableOfDialog().keys() + DialogWithoutTable().keys())
    if (!dialogs.contains(cls)) faults << cls + QStringLiteral(": listed, but no such dialog class");
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The reading of a table: a section of its own, or the first section whose
// leading comment names the window; a named window without entries is no
// table of it.
TEST(ControlTablesCover, ATableNamesAWindowOnlyWithEntriesOfIt) {
  const struct {
    const char* text;
    bool named;
  } cases[] = {
      {"# TFormA\nPanel\n", true},
      {"# the window TFormA\nPanel\nwindow TFormB\nButton\n", true},
      {"window TFormA\nPanel\n", true},
      {"window TFormA\n# nothing\nwindow TFormB\nButton\n", false},
      {"# TFormAB\nPanel\n", false},
      {"Panel\n# TFormA later\n", false},
      {"# TFormA\nwindow TFormB\nButton\n", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TableNames(QString::fromUtf8(c.text), QStringLiteral("TFormA")), c.named) << c.text;
}

}  // namespace
}  // namespace plovit
