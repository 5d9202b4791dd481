// The option pages of the sector works ("sc_sectcad" to "sc_cnt_tabregcer",
// the parcel plan's overwrite switch on "sc_pp_savedocs" and "sc_pp_nrcrt" to
// "sc_pp_tabident") over one TOptSectCad: general options, message filter, drawing,
// documents, the three annexes with their fonts, pages, tables and texts,
// contests with their vocabularies and register, current numbers, the
// assigned-numbers table and the parcel and identification tables with their
// twin switches; the loader and saver, and the working copies of the pages
// and tables that no control holds.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QWidget>

class QPushButton;

#include <array>

#include "OptWorkVUD.h"
#include "WorkPageGroup.h"

namespace plovit {
class TFontLst;
}

namespace plovit::cadastre::gui {

class TFormOptVUD;

class TOptPagesSC : public TWorkPageGroup {
 public:
  // form: the options dialog that shows the hint of a refused typed
  // character (none: the character is only dropped, with its beep).
  explicit TOptPagesSC(QWidget* parent = nullptr, TFormOptVUD* form = nullptr);
  // The page of a key ("sc_pp_planparc" and "sc_pp_savedocs" load nothing
  // of the record) or every sector page (none); the pages' rules follow.
  void LoadOptSectCad(const TOptSectCad& rec, const char* page = nullptr);
  // Init, then every field from the controls and the working copies,
  // disabled controls included.
  void SaveOptSectCad(TOptSectCad& rec) const;

  // The overwrite confirmation of the parcel plan (a value of the
  // options record, not of the sector record).
  bool ConfirmScriePestePP() const;
  void SetConfirmScriePestePP(bool value);
  // The area decimals of the general page (small-parcel area: one more).
  void SetAreaDecimals(int decimals);
  // The frame height the dialog was opened with (287 mm when none).
  void SetFrameHeight(double heightMM);
  // The font catalogue of the assigned-numbers table; without one the
  // stored font is kept as it is.
  void SetFontList(const TFontLst* fonts);
  // The dialog's first activation: from then on the twin switches of the
  // parcel and identification tables ask before following each other.
  void Activated() { showConfirm_ = true; }

  // Rebuilds the drawing page's state combo from the contest states, keeping its text.
  void RebuildStateCombo();
  void ApplyRules();
  // The figures of the assigned-numbers table page: table width, row height, Hmax hint.
  void ShowNcaFigures();

  // The working copies (read by tests and by the dialog's checks).
  const TCfgTab& WorkTable(int index) const { return cfgTabs_[size_t(index)]; }
  const TCfgTabNCA& WorkNca() const { return cfgTabNCA_; }

 private:
  void BuildGeneral();
  void BuildFilter();
  void BuildDrawing();
  void BuildDocuments();
  void BuildAnnexes();
  void BuildRegister();
  void BuildIndex();
  void BuildDataSheet();
  void BuildContest();
  void BuildContestRegister();
  void BuildContestAnnex();
  void BuildPlanDocs();
  void BuildNrCrt();
  void BuildNca();
  void BuildTabParc();
  void BuildTabIdent();
  void TableButton(QWidget* page, const char* name, const char* caption, TCfgTab* work, const TCfgTab& def,
                   int paperIndex, const QString& tableCaption, const char* captionEdit = nullptr);
  void PageButton(QWidget* page, const char* name, TPrnPaper* work);
  void WirePageButton(QPushButton* button, TPrnPaper* work);
  void Twin(const char* from, const char* to, int question, const char* text);
  void MoveRegisterRow(int delta);
  void SetRegisterButtons();
  void SetAnnexRowLabels();

  std::array<TOptPrnPaper, 3> prnPaperAnxSC_;
  TOptPrnPaper prnPaperAnxEC_, prnPaperAnxTP_, prnPaperAnxTI_;
  std::array<TCfgTab, 11> cfgTabs_;
  TCfgTab cfgTabAnxEC_, cfgTabAnxTP_, cfgTabAnxTI_;
  TCfgTabNCA cfgTabNCA_;
  const TFontLst* fonts_ = nullptr;
  TFormOptVUD* form_ = nullptr;
  double frameHeight_ = 287;
  bool showConfirm_ = false;
  bool loadingRegister_ = false;
};

}  // namespace plovit::cadastre::gui
