#include "DocPagesLang.h"

#include "DocDialogTexts.h"
#include "OptVUDLang.h"
#include "OptVUDShared.h"

namespace plovit::cadastre::gui {

void ApplyDocPagesLang() {
  // The Romanian texts are the designed ones; each language line replaces
  // its text when the file has it.
  static const TFormCfgTabTexts roCfg;
  TFormCfgTabTexts& c = FormCfgTabTexts();
  c.Caption = LangOr(2100, roCfg.Caption);
  c.RowHead = LangOr(2101, roCfg.RowHead);
  c.RowTitlu = LangOr(2102, roCfg.RowTitlu);
  c.RowDescIni = LangOr(2103, roCfg.RowDescIni);
  for (int i = 0; i < 6; ++i) c.RowsCfgTab[i] = LangOr(2104 + i, roCfg.RowsCfgTab[i]);
  c.RowDescFin = LangOr(2110, roCfg.RowDescFin);
  for (int i = 0; i < 3; ++i) c.AlignNames[i] = LangOr(2111 + i, roCfg.AlignNames[i]);
  c.ScaleCol = LangOr(2114, roCfg.ScaleCol);
  c.TotalWidth = LangOr(2115, roCfg.TotalWidth);
  c.MgStg = LangOr(2116, roCfg.MgStg);
  c.MgDre = LangOr(2117, roCfg.MgDre);
  c.Occupied = LangOr(2118, roCfg.Occupied);
  c.Factor = LangOr(2119, roCfg.Factor);
  c.PagWidth = LangOr(2120, roCfg.PagWidth);
  c.Note = LangOr(2121, roCfg.Note);
  c.Ok = LangOr(2122, roCfg.Ok);
  c.Cancel = LangOr(2123, roCfg.Cancel);
  c.Defaults = LangOr(2124, roCfg.Defaults);
  c.FitAuto = LangOr(140, roCfg.FitAuto);  // the grid menus' own line
  c.FitContents = LangOr(2125, roCfg.FitContents);
  c.FitWindow = LangOr(2126, roCfg.FitWindow);
  c.Cut = LangOr(olGridFind + 3, roCfg.Cut);
  c.Copy = LangOr(olGridFind + 4, roCfg.Copy);
  c.Paste = LangOr(olGridFind + 5, roCfg.Paste);
  c.Delete = LangOr(olGridFind + 6, roCfg.Delete);
  c.SelectAll = LangOr(olGridFind + 7, roCfg.SelectAll);

  static const TFormTexteTexts roTexte;
  TFormTexteTexts& t = FormTexteTexts();
  t.ColLabels = LangOr(2130, roTexte.ColLabels);
  t.ColText = LangOr(2131, roTexte.ColText);
  t.Ok = LangOr(2132, roTexte.Ok);
  t.Cancel = LangOr(2133, roTexte.Cancel);
  t.Defaults = LangOr(2134, roTexte.Defaults);
  t.Find = LangOr(olGridFind, roTexte.Find);
  t.FindNext = LangOr(olGridFind + 1, roTexte.FindNext);
  t.Replace = LangOr(olGridFind + 2, roTexte.Replace);
  t.Cut = LangOr(olGridFind + 3, roTexte.Cut);
  t.Copy = LangOr(olGridFind + 4, roTexte.Copy);
  t.Paste = LangOr(olGridFind + 5, roTexte.Paste);
  t.Delete = LangOr(olGridFind + 6, roTexte.Delete);
  t.SelectAll = LangOr(olGridFind + 7, roTexte.SelectAll);

  static const TAccScalesTexts roAcc;
  AccScalesTexts().Refused = LangOr(olBadChar, roAcc.Refused);
  AccScalesTexts().ListTitle = LangOr(2200, roAcc.ListTitle);
}

}  // namespace plovit::cadastre::gui
