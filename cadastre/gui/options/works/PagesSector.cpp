#include "PagesSector.h"

#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>
#include <QToolTip>

#include <cstring>

#include "FontLst.h"
#include "ImageUtils.h"
#include "OptVUDShared.h"
#include "WorkPageGroup.h"
#include "Pages3Texts.h"

namespace plovit::documents {

using namespace optkit;

namespace {

// A binding whose move is written out: r the record, c the control, s true
// when saving.
#define SC_MOVE(page, ctl, ...) \
  { page, ctl, [](R& r, QObject* c, bool s) { __VA_ARGS__; } }
// A text of the annexes kept in its RTF-ready form.
#define SC_RTF(page, ctl, field)                                    \
  SC_MOVE(page, ctl, {                                             \
    QString t = s ? QString() : SectStoredToText(r.field);         \
    Xfer(c, t, s);                                                 \
    if (s) r.field = SectTextToStored(t);                          \
  })
// A memo saved without its empty lines, which leave the memo too.
#define SC_MEMO_CLEAN(page, ctl, field, keepFinal)                       \
  SC_MOVE(page, ctl, {                                                  \
    auto* m = qobject_cast<QPlainTextEdit*>(c);                         \
    if (!m) return;                                                     \
    if (!s) {                                                           \
      SetMemoText(m, r.field);                                          \
    } else {                                                            \
      r.field = MemoWithoutEmptyLines(MemoText(m), keepFinal);          \
      if (r.field != MemoText(m)) SetMemoText(m, r.field);              \
    }                                                                   \
  })
// A contest vocabulary: one item a line in the memo, one line in the record.
#define SC_LIST(page, ctl, field)                                        \
  SC_MOVE(page, ctl, {                                                  \
    auto* m = qobject_cast<QPlainTextEdit*>(c);                         \
    if (!m) return;                                                     \
    if (!s) {                                                           \
      SetMemoText(m, ContestStoredToLines(r.field).join(u'\n'));        \
    } else {                                                            \
      const QStringList l = CleanContestLines(MemoText(m).split(QStringLiteral("\r\n"))); \
      r.field = ContestLinesToStored(l);                                \
      if (l.join(QStringLiteral("\r\n")) != MemoText(m)) SetMemoText(m, l.join(u'\n'));   \
    }                                                                   \
  })

const std::vector<TBind<TOptSectCad>>& BindsSC() {
  using R = TOptSectCad;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("sc_sectcad", "CheckBoxWorkWithPtsSC", WorkWithPts),
      OPT_BIND("sc_sectcad", "CheckBoxSaveFileBakSC", SaveFileBak),
      OPT_BIND("sc_sectcad", "CheckBoxWorkTipActSpecSC", WorkTipActSpec),
      OPT_BIND("sc_sectcad", "CheckBoxSaveTipActSpecSC", SaveTipActSpec),
      OPT_BIND("sc_sectcad", "CheckBoxExtAllNodeSC", ExtAllNode),
      OPT_BIND("sc_sectcad", "CheckBoxSelFirstErrSC", SelFirstErr),
      OPT_BIND("sc_sectcad", "CheckBoxEvitSelImobErrSC", EvitSelImobErr),
      OPT_BIND("sc_sectcad", "CheckBoxOrdMsgErrTipSC", OrdMsgErrTip),
      OPT_BIND("sc_sectcad", "CheckBoxUseAcroPdfSC", UseAcroPdf),
      OPT_BIND("sc_sectcad", "CheckBoxShowAcroTbSC", ShowAcroTB),
      OPT_BIND("sc_sectcad", "TrackBarPriorityChkSC", PriorityChk),
      OPT_BIND("sc_sectcad", "TrackBarPriorityPdfSC", PriorityPdf),
      OPT_BIND("sc_sectcad", "CheckBoxSortRegCGxml", SortRegCGxml),
      SC_MEMO_CLEAN("sc_sectcad", "MemoFiltrMentParcSC", FiltrMentParc, false),
      OPT_BIND("sc_sectcad", "CheckBoxCnpCuiNecCGxml", CnpCuiNecCGxml),
      OPT_BIND("sc_sectcad", "CheckBoxMutaObsPersCGxml", MutaObsPersCGxml),
      OPT_BIND("sc_sectcad", "CheckBoxSetAnDataActCGxml", SetAnDataActCGxml),
      OPT_BIND("sc_sectcad", "CheckBoxAddActObsCGxml", AddActObsCGxml),
      OPT_BIND("sc_sectcad", "CheckBoxRenFilesFiseSC", RenFilesFise),
      OPT_BIND("sc_sectcad", "CheckBoxSchCnfNumePersSC", SchCnfNumePers),
      OmitErrBind<R>("sc_filtrmsg", "CheckListBoxOmitErrSC", OmitErrItemsSC),
      SC_MEMO_CLEAN("sc_filtrmsg", "MemoOmitMsgDblTitluSC", OmitMsgDblTP, true),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawIdTerenSC", DrawIdTeren),
      OPT_BIND("sc_saveindwg", "CheckBoxIncIdTerenSC", IncIdTeren),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawNrConstrSC", DrawNrConstr),
      OPT_BIND("sc_saveindwg", "CheckBoxConAddIdTerenSC", ConAddIdTeren),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawSupConstrSC", DrawSupConstr),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawPersSC", DrawPers),
      OPT_BIND("sc_saveindwg", "CheckBoxOnlyFirstPersSC", OnlyFirstPers),
      OPT_BIND("sc_saveindwg", "CheckBoxOnlyMaxSupPersSC", OnlyMaxSupPers),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawInfoSuplSC", DrawInfoSupl),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawSectCadSC", DrawSectCad),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawIdElectrSC", DrawIdElectr),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawNrCadSC", DrawNrCad),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawNrCfSC", DrawNrCf),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawNrTarlaSC", DrawNrTarla),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawNrParcSC", DrawNrParc),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawTitluPropSC", DrawTitluProp),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawSupParcSC", DrawSupParc),
      OPT_BIND("sc_saveindwg", "EditFormatSectCadSC", FormatSectCad),
      OPT_BIND("sc_saveindwg", "EditFormatIdElectrSC", FormatIdElectr),
      OPT_BIND("sc_saveindwg", "EditFormatNrCadSC", FormatNrCad),
      OPT_BIND("sc_saveindwg", "EditFormatNrCfSC", FormatNrCf),
      OPT_BIND("sc_saveindwg", "EditFormatNrTarlaSC", FormatNrTarla),
      OPT_BIND("sc_saveindwg", "EditFormatNrParcSC", FormatNrParc),
      OPT_BIND("sc_saveindwg", "EditFormatTitluPropSC", FormatTitluProp),
      OPT_BIND("sc_saveindwg", "EditFormatSupParcSC", FormatSupParc),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawOrizEtiSC", DrawOrizEti),
      OPT_BIND("sc_saveindwg", "CheckBoxEvitEtiSminSC", EvitEtiSmin),
      OPT_BIND("sc_saveindwg", "EditRealEtiSminSC", EtiSmin),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawEtiDrSC", DrawEtiDr),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawEtiHbSC", DrawEtiHb),
      OPT_BIND("sc_saveindwg", "CheckBoxPozAutoEtiSC", PozAutoEti),
      OPT_BIND("sc_saveindwg", "CheckBoxPozOutEtiSC", PozOutEti),
      OPT_BIND("sc_saveindwg", "ButtonedEditBlkNrSC", BlkNrSC),
      OPT_BIND("sc_saveindwg", "EditAtribNrSC", AtribNrSC),
      OPT_BIND("sc_saveindwg", "EditRealLngMaxAtrNrSC", LngMaxAtr),
      OPT_BIND("sc_saveindwg", "CheckBoxDrawContestCulSC", DrawContestCul),
      SC_MOVE("sc_saveindwg", "ColorBoxCulImobContestSC", {
        if (auto* cb = qobject_cast<QComboBox*>(c)) {
          if (s) r.CulImobContest = cb->currentIndex() + 1;
          else cb->setCurrentIndex(r.CulImobContest >= 1 && r.CulImobContest <= 255 ? r.CulImobContest - 1 : -1);
        }
      }),
      OPT_BIND("sc_saveindwg", "ComboBoxSelStareContestSC", SelStareContest),
      LayerGridBind<R>("sc_saveindwg", "XStringGridLaySC"),
      OPT_BIND("sc_savedocs", "CheckBoxSaveCGxmlSC", SaveCGxml),
      OPT_BIND("sc_savedocs", "CheckBoxSaveFiseDateSC", SaveFiseDate),
      OPT_BIND("sc_savedocs", "CheckBoxSaveOpisSC", SaveOpis),
      OPT_BIND("sc_savedocs", "CheckBoxSaveRegCadSC", SaveRegCad),
      OPT_BIND("sc_savedocs", "CheckBoxSaveOpisXlsSC", SaveOpisXLS),
      OPT_BIND("sc_savedocs", "CheckBoxSaveActeImobSC", SaveActeImob),
      OPT_BIND("sc_savedocs", "CheckBoxOrdImobRegCadSC", OrdImobRegCad),
      OPT_BIND("sc_savedocs", "CheckBoxSaveShpSC", SaveShp),
      OPT_BIND("sc_savedocs", "CheckBoxSaveNrPostShpSC", SaveNrPostShp),
      OPT_BIND("sc_savedocs", "CheckBoxConfirmScrSC", ConfirmScr),
      OPT_BIND("sc_savedocs", "CheckBoxClearDirSC", ClearDir),
      OPT_BIND("sc_savedocs", "CheckBoxSavePdfSC", SavePDF),
      OPT_BIND("sc_savedocs", "CheckBoxSaveRtfSC", SaveRTF),
      OPT_BIND("sc_savedocs", "CheckBoxAddActeAnx4SC", AddActeAnx4),
      OPT_BIND("sc_savedocs", "CheckBoxSaveImobZipSC", SaveImobZIP),
      OPT_BIND("sc_savedocs", "CheckBoxEvitPrevAddActeSC", EvitPrevAddActe),
      OPT_BIND("sc_savedocs", "SpinEditMaxSizeZipSC", MaxSizeZIP),
      OPT_BIND("sc_savedocs", "CheckBoxSignPdfSC", SignPdf),
      OPT_BIND("sc_savedocs", "CheckBoxAddSemnSC", AddSemn),
      OPT_BIND("sc_savedocs", "CheckBoxWriteCnpCuiNecSC", WriteCnpCuiNec),
      OPT_BIND("sc_savedocs", "CheckBoxComplObsTitlDefSC", ComplObsTitlDef),
      SC_MOVE("sc_savedocs", "RadioGroupTipScrCfCadSC", {
        if (auto* g = qobject_cast<TRadioGroup*>(c)) {
          if (s) r.WriteIEtoCfCad = g->ItemIndex() == 0;
          else g->SetItemIndex(r.WriteIEtoCfCad ? 0 : 1);
        }
      }),
      OPT_BIND("sc_savedocs", "EditDirFormatAnxSC", DirFormatAnx),
      OPT_BIND("sc_savedocs", "EditAddRectifToDirSC", AddRectifToDir),
      OPT_BIND("sc_anexe", "SizeButtonFontTitluAnx2SC", FontAnx[0]),
      OPT_BIND("sc_anexe", "SizeButtonFontTextAnx2SC", FontAnx[1]),
      OPT_BIND("sc_anexe", "SizeButtonFontTabAnx2SC", FontAnx[2]),
      OPT_BIND("sc_anexe", "SizeButtonFontTitluAnx3SC", FontAnx[3]),
      OPT_BIND("sc_anexe", "SizeButtonFontTextAnx3SC", FontAnx[4]),
      OPT_BIND("sc_anexe", "SizeButtonFontTabAnx3SC", FontAnx[5]),
      OPT_BIND("sc_anexe", "SizeButtonFontTitluAnx4SC", FontAnx[6]),
      OPT_BIND("sc_anexe", "SizeButtonFontTextAnx4SC", FontAnx[7]),
      OPT_BIND("sc_anexe", "SizeButtonFontTabAnx4SC", FontAnx[8]),
      OPT_BIND("sc_anexe", "SizeButtonFontNotaSubAnxSC", FontAnx[9]),
      OPT_BIND("sc_anexe", "EditRealSpLinTxtTabSC", SpLinTxtTab),
      SC_RTF("sc_anexe", "EditNotaSubCodDocSC", NotaSubCodDoc),
      SC_RTF("sc_anexe", "ComboBoxNotaSubTipDocSC", NotaSubTipDoc),
      SC_RTF("sc_anexe", "EditNotaSubInregSC", NotaSubInreg),
      OPT_BIND("sc_anexe", "EditNotaSubInregOpisUAT", NotaSubInregOpisUAT),
      OPT_BIND("sc_anx_regcad", "CheckBoxSortPersAnx2SC", SortPersAnx2),
      SC_RTF("sc_anx_regcad", "EditTextTitluFCAnx2SC", TextTitluFCAnx2),
      SC_RTF("sc_anx_regcad", "EditTextNumeAnx2SC", TextNumeAnx2),
      SC_RTF("sc_anx_regcad", "EditTextTitluAnx2SC", TextTitluAnx2),
      SC_RTF("sc_anx_regcad", "EditTextNrSectAnx2SC", TextNrSectAnx2),
      SC_RTF("sc_anx_regcad", "EditTextTipZonaAnx2SC", TextTipZonaAnx2),
      SC_MEMO_CLEAN("sc_anx_opis", "MemoAccTextObsAnx3SC", AccTextObsAnx3, false),
      SC_RTF("sc_anx_opis", "EditTextNumeAnx3SC", TextNumeAnx3),
      SC_RTF("sc_anx_opis", "EditTextTitluAnx3SC", TextTitluAnx3),
      OPT_BIND("sc_anx_fisa", "CheckBoxScrDeclPropProcMaxSC", ScrDeclPropProcMax),
      OPT_BIND("sc_anx_fisa", "CheckBoxComplDeclPropSC", ComplDeclProp),
      OPT_BIND("sc_anx_fisa", "CheckBoxComplDeclProcMaxSC", ComplDeclProcMax),
      OPT_BIND("sc_anx_fisa", "MemoNotaDatePersSC", NotaDatePers),
      OPT_BIND("sc_anx_fisa", "CheckBoxScrNotaDatePersSC", ScrNotaDatePers),
      OPT_BIND("sc_anx_fisa", "CheckBoxSortPersAnx4SC", SortPersAnx4),
      OPT_BIND("sc_anx_fisa", "MemoTextDeclTitularAnx4SC", TextDeclTitularAnx4),
      SC_RTF("sc_anx_fisa", "EditTextNumeAnx4SC", TextNumeAnx4),
      SC_RTF("sc_anx_fisa", "EditTextTitluAnx4SC", TextTitluAnx4),
      SC_RTF("sc_anx_fisa", "EditTextNrSectAnx4SC", TextNrSectAnx4),
      SC_RTF("sc_anx_fisa", "EditTextIdImobAnx4SC", TextIdImobAnx4),
      SC_RTF("sc_anx_fisa", "EditTextTitluDeclAnx4SC", TextTitluDeclAnx4),
      SC_RTF("sc_anx_fisa", "EditTextPosesorAnx4SC", TextPosesorAnx4),
      SC_RTF("sc_anx_fisa", "EditTextTitularAnx4SC", TextTitularAnx4),
      SC_RTF("sc_anx_fisa", "EditTextReprezPrestAnx4SC", TextReprezPrestAnx4),
      SC_LIST("sc_cnt_contest", "MemoTipOperContest", OptContest.TipOper),
      SC_LIST("sc_cnt_contest", "MemoTipStareContest", OptContest.TipStare),
      OPT_BIND("sc_cnt_contest", "CheckBoxElimDiaStari", OptContest.ElimDiaStari),
      SC_LIST("sc_cnt_contest", "MemoTipConfContest", OptContest.TipConf),
      SC_LIST("sc_cnt_contest", "MemoTipActeContest", OptContest.TipActe),
      OPT_BIND("sc_cnt_contest", "ButtonedEditFisModelAnx8", OptContest.FisModelAnx8),
      SC_MOVE("sc_cnt_contest", "EditDirCerRectif", {
        Xfer(c, r.OptContest.DirCerRectif, s);
        if (s) r.OptContest.DirCerRectif = r.OptContest.DirCerRectif.trimmed();
      }),
      OPT_BIND("sc_cnt_contest", "CheckBoxConfirmScrCR", OptContest.ConfirmScr),
      OPT_BIND("sc_cnt_contest", "CheckBoxSaveCerRectifPDF", OptContest.SavePDF),
      SC_MOVE("sc_cnt_regcontest", "CheckListBoxColRegEC", {
        auto* l = qobject_cast<QListWidget*>(c);
        if (!l) return;
        if (!s) {
          l->clear();
          for (const TItemColEvidContest& col : r.OptContest.RegEvidCols) {
            auto* it = new QListWidgetItem(col.ColName, l);
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            it->setData(Qt::UserRole, int(col.TipInfo));
            it->setCheckState(col.Utilizat ? Qt::Checked : Qt::Unchecked);
          }
          return;
        }
        for (int i = 0; i < kEvidContestCols && i < l->count(); ++i) {
          TItemColEvidContest& col = r.OptContest.RegEvidCols[size_t(i)];
          col.ColName = l->item(i)->text().remove(u'*');
          col.TipInfo = TTipInfoEvidContest(l->item(i)->data(Qt::UserRole).toInt());
          col.Utilizat = l->item(i)->checkState() == Qt::Checked;
        }
      }),
      OPT_BIND("sc_cnt_regcontest", "CheckBoxSaveModifToFis", OptContest.SaveModifToFis),
      OPT_BIND("sc_cnt_regcontest", "ButtonedEditFisEC", OptContest.FisReg),
      OPT_BIND("sc_cnt_tabregcer", "SizeButtonFontTitluAnxEC", OptContest.FontAnx[0]),
      OPT_BIND("sc_cnt_tabregcer", "SizeButtonFontTextAnxEC", OptContest.FontAnx[1]),
      OPT_BIND("sc_cnt_tabregcer", "SizeButtonFontTabAnxEC", OptContest.FontAnx[2]),
      OPT_BIND("sc_cnt_tabregcer", "EditTextNumeAnxEC", OptContest.TextNumeAnx),
      OPT_BIND("sc_cnt_tabregcer", "EditTextTitluAnxEC", OptContest.TextTitluAnx),
      OPT_BIND("sc_cnt_tabregcer", "EditTextNumeComEC", OptContest.TextNumeCom),
      OPT_BIND("sc_cnt_tabregcer", "EditTextPresedEC", OptContest.TextPresed),
      OPT_BIND("sc_cnt_tabregcer", "EditTextSemnAutEC", OptContest.TextSemnAut),
      OPT_BIND("sc_cnt_tabregcer", "EditTextDataEC", OptContest.TextData),
      OPT_BIND("sc_cnt_tabregcer", "CheckBoxAddSerNrAutEC", OptContest.AddSerNrAut),
      OPT_BIND("sc_cnt_tabregcer", "CheckBoxAddPfaEC", OptContest.AddPfa),
      OPT_BIND("sc_cnt_tabregcer", "CheckBoxScrNrPagEC", OptContest.ScrNrPag),
      OPT_BIND("sc_pp_nrcrt", "RadioGroupTipPozNrCrt", OptNrCrt.TipPoz),
      OPT_BIND("sc_pp_nrcrt", "EditRealProcDistEtiNrCrt", OptNrCrt.ProcDistEti),
      OPT_BIND("sc_pp_nrcrt", "ButtonedEditBlkNrCrt", OptNrCrt.BlkNrCrt),
      OPT_BIND("sc_pp_nrcrt", "EditAtribNrCrt", OptNrCrt.AtribNrCrt),
      OPT_BIND("sc_pp_nrcrt", "EditRealLngMaxAtrNrCrt", OptNrCrt.LngMaxAtr),
      OPT_BIND("sc_pp_tabnca", "ComboBoxColDataNCA1", CfgTabNCA.ColData1),
      OPT_BIND("sc_pp_tabnca", "ComboBoxColDataNCA2", CfgTabNCA.ColData2),
      OPT_BIND("sc_pp_tabnca", "EditRealHtxtTabNCA", CfgTabNCA.Htxt),
      OPT_BIND("sc_pp_tabnca", "EditRealWcapTabNCA", CfgTabNCA.Wcap),
      OPT_BIND("sc_pp_tabnca", "EditRealWtxtTabNCA", CfgTabNCA.Wtxt),
      OPT_BIND("sc_pp_tabnca", "EditRealMgTxtVTabNCA", CfgTabNCA.MgTxtV),
      OPT_BIND("sc_pp_tabnca", "EditRealGlinTabNCA", CfgTabNCA.Glin),
      OPT_BIND("sc_pp_tabnca", "CheckBoxUseHmaxTabNCA", CfgTabNCA.UseHmax),
      OPT_BIND("sc_pp_tabnca", "EditRealHmaxTabNCA", CfgTabNCA.Hmax),
      OPT_BIND("sc_pp_tabparc", "SizeButtonFontTitluAnxTP", OptTabParc.FontAnx[0]),
      OPT_BIND("sc_pp_tabparc", "SizeButtonFontTextAnxTP", OptTabParc.FontAnx[1]),
      OPT_BIND("sc_pp_tabparc", "SizeButtonFontTabAnxTP", OptTabParc.FontAnx[2]),
      OPT_BIND("sc_pp_tabparc", "EditTextNumeAnxTP", OptTabParc.TextNumeAnx),
      OPT_BIND("sc_pp_tabparc", "EditTextTitluAnxTP", OptTabParc.TextTitluAnx),
      OPT_BIND("sc_pp_tabparc", "CheckBoxAddSubTitluTP", OptTabParc.AddSubTitlu),
      OPT_BIND("sc_pp_tabparc", "EditTextSubTitluAnxTP", OptTabParc.TextSubTitluAnx),
      OPT_BIND("sc_pp_tabparc", "EditTextSupTotTP", OptTabParc.TextSupTot),
      OPT_BIND("sc_pp_tabparc", "EditTextVizatComTP", OptTabParc.TextVizatCom),
      OPT_BIND("sc_pp_tabparc", "EditTextPresedTP", OptTabParc.TextPresed),
      OPT_BIND("sc_pp_tabparc", "EditTextRecepOcpiTP", OptTabParc.TextRecepOcpi),
      OPT_BIND("sc_pp_tabparc", "EditTextSemnInspTP", OptTabParc.TextSemnInsp),
      OPT_BIND("sc_pp_tabparc", "EditTextStampOcpiTP", OptTabParc.TextStampOcpi),
      OPT_BIND("sc_pp_tabparc", "EditTextIntocmExecTP", OptTabParc.TextIntocmExec),
      OPT_BIND("sc_pp_tabparc", "EditTextSemnExecTP", OptTabParc.TextSemnExec),
      OPT_BIND("sc_pp_tabparc", "EditTextDataTP", OptTabParc.TextData),
      OPT_BIND("sc_pp_tabparc", "EditTextNotaValabTP", OptTabParc.TextNotaValab),
      OPT_BIND("sc_pp_tabparc", "CheckBoxComplNoPropTP", OptTabParc.ComplNoProp),
      OPT_BIND("sc_pp_tabparc", "EditTextComplNoPropTP", OptTabParc.TextComplNoProp),
      OPT_BIND("sc_pp_tabparc", "CheckBoxComplNoActeTP", OptTabParc.ComplNoActe),
      OPT_BIND("sc_pp_tabparc", "EditTextComplNoActeTP", OptTabParc.TextComplNoActe),
      OPT_BIND("sc_pp_tabparc", "CheckBoxOnlyPropPosTP", OptTabParc.OnlyPropPos),
      OPT_BIND("sc_pp_tabparc", "CheckBoxAddSerNrAutTP", OptTabParc.AddSerNrAut),
      OPT_BIND("sc_pp_tabparc", "CheckBoxAddPfaTP", OptTabParc.AddPfa),
      OPT_BIND("sc_pp_tabparc", "CheckBoxScrNrPagTP", OptTabParc.ScrNrPag),
      OPT_BIND("sc_pp_tabparc", "CheckBoxPrescActeTP", OptTabParc.PrescActe),
      OPT_BIND("sc_pp_tabparc", "CheckBoxComplIdTerenTP", OptTabParc.ComplIdTeren),
      OPT_BIND("sc_pp_tabparc", "CheckBoxAddDestLaCatFolTP", OptTabParc.AddDestLaCatFol),
      OPT_BIND("sc_pp_tabparc", "CheckBoxActePropPosTP", OptTabParc.ActePropPos),
      OPT_BIND("sc_pp_tabident", "SizeButtonFontTitluAnxTI", OptTabIdent.FontAnx[0]),
      OPT_BIND("sc_pp_tabident", "SizeButtonFontTextAnxTI", OptTabIdent.FontAnx[1]),
      OPT_BIND("sc_pp_tabident", "SizeButtonFontTabAnxTI", OptTabIdent.FontAnx[2]),
      OPT_BIND("sc_pp_tabident", "EditTextNumeAnxTI", OptTabIdent.TextNumeAnx),
      OPT_BIND("sc_pp_tabident", "EditTextTitluAnxTI", OptTabIdent.TextTitluAnx),
      OPT_BIND("sc_pp_tabident", "EditTextVizatComTI", OptTabIdent.TextVizatCom),
      OPT_BIND("sc_pp_tabident", "EditTextPresedTI", OptTabIdent.TextPresed),
      OPT_BIND("sc_pp_tabident", "EditTextDataTI", OptTabIdent.TextData),
      OPT_BIND("sc_pp_tabident", "CheckBoxComplNoPropTI", OptTabIdent.ComplNoProp),
      OPT_BIND("sc_pp_tabident", "EditTextComplNoPropTI", OptTabIdent.TextComplNoProp),
      OPT_BIND("sc_pp_tabident", "CheckBoxComplNoActeTI", OptTabIdent.ComplNoActe),
      OPT_BIND("sc_pp_tabident", "EditTextComplNoActeTI", OptTabIdent.TextComplNoActe),
      OPT_BIND("sc_pp_tabident", "CheckBoxPrescActeTI", OptTabIdent.PrescActe),
      OPT_BIND("sc_pp_tabident", "CheckBoxComplIdTerenTI", OptTabIdent.ComplIdTeren),
      OPT_BIND("sc_pp_tabident", "CheckBoxOnlyPropPosTI", OptTabIdent.OnlyPropPos),
      OPT_BIND("sc_pp_tabident", "CheckBoxEvitPersAdrUatTI", OptTabIdent.EvitPersAdrUat),
      OPT_BIND("sc_pp_tabident", "CheckBoxScrNrPagTI", OptTabIdent.ScrNrPag),
      OPT_BIND("sc_pp_tabident", "CheckBoxActePropPosTI", OptTabIdent.ActePropPos),
  };
  return b;
}

const char* const kInfoPairsSC[][3] = {
    {"CheckBoxDrawSectCadSC", "EditFormatSectCadSC", "număr sector cadastral:"},
    {"CheckBoxDrawIdElectrSC", "EditFormatIdElectrSC", "număr identif. electronic:"},
    {"CheckBoxDrawNrCadSC", "EditFormatNrCadSC", "număr cadastral:"},
    {"CheckBoxDrawNrCfSC", "EditFormatNrCfSC", "număr carte funciară:"},
    {"CheckBoxDrawNrTarlaSC", "EditFormatNrTarlaSC", "număr tarla:"},
    {"CheckBoxDrawNrParcSC", "EditFormatNrParcSC", "număr parcelă:"},
    {"CheckBoxDrawTitluPropSC", "EditFormatTitluPropSC", "număr titlu de proprietate:"},
    {"CheckBoxDrawSupParcSC", "EditFormatSupParcSC", "suprafaţa parcelei:"},
};

// Calls fn when the widget loses the focus.
class TFocusOut : public QObject {
 public:
  TFocusOut(QWidget* w, std::function<void()> fn) : QObject(w), fn_(std::move(fn)) { w->installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusOut) fn_();
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> fn_;
};

const char* const kFontCols[] = {"Titlu", "Text", "Tab"};

// A file edit as it changes: its open button shows the icon of the file's
// type while the file exists (a relative name taken from the program folder
// when asked), and the whole text becomes the edit's hint, shown at once,
// while it is wider than the edit less 6 pixels at the edit's resolution.
void WatchFileEdit(QLineEdit* edit, QPushButton* open, bool fromProgramFolder) {
  const auto update = [edit, open, fromProgramFolder] {
    const QString text = edit->text();
    const QString file = fromProgramFolder && !text.isEmpty() && QDir::isRelativePath(text)
                             ? QDir(OptProgramFolder()).absoluteFilePath(text)
                             : text;
    ui::TImageList icons;
    ui::SetSpeedButtonFileIcon(file, open, &icons, edit->logicalDpiX());
    const int room = edit->width() - 6 * edit->logicalDpiX() / 96;
    const QString hint = edit->fontMetrics().horizontalAdvance(text) > room ? text : QString();
    if (hint == edit->toolTip()) return;
    edit->setToolTip(hint);
    if (!hint.isEmpty() && edit->isVisible()) QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), hint, edit);
  };
  QObject::connect(edit, &QLineEdit::textChanged, edit, update);
  update();
}

}  // namespace

TOptPagesSC::TOptPagesSC(QWidget* parent, TFormOptVUD* form)
    : TWorkPageGroup(parent, {QStringLiteral("sc_sectcad"), QStringLiteral("sc_filtrmsg"), QStringLiteral("sc_saveindwg"), QStringLiteral("sc_savedocs"), QStringLiteral("sc_anexe"), QStringLiteral("sc_anx_regcad"), QStringLiteral("sc_anx_opis"), QStringLiteral("sc_anx_fisa"), QStringLiteral("sc_cnt_contest"), QStringLiteral("sc_cnt_regcontest"), QStringLiteral("sc_cnt_tabregcer"), QStringLiteral("sc_pp_planparc"), QStringLiteral("sc_pp_savedocs"), QStringLiteral("sc_pp_nrcrt"), QStringLiteral("sc_pp_tabnca"), QStringLiteral("sc_pp_tabparc"), QStringLiteral("sc_pp_tabident")}), form_(form) {
  for (size_t i = 0; i < cfgTabs_.size(); ++i) cfgTabs_[i] = TOptSectCad().CfgTabs[i];
  BuildGeneral();
  BuildFilter();
  BuildDrawing();
  BuildDocuments();
  BuildAnnexes();
  BuildRegister();
  BuildIndex();
  BuildDataSheet();
  BuildContest();
  BuildContestRegister();
  BuildContestAnnex();
  BuildPlanDocs();
  BuildNrCrt();
  BuildNca();
  BuildTabParc();
  BuildTabIdent();
  RegisterControls(this);
  LoadOptSectCad(TOptSectCad());
}

void TOptPagesSC::BuildGeneral() {
  QWidget* p = PageSlot("sc_sectcad") = NewPage(this, QStringLiteral("TabSectCad"));
  AddCheck(p, "CheckBoxWorkWithPtsSC", U("Mod de lucru cu puncte topografice (nerecomandat)"));
  AddCheck(p, "CheckBoxSaveFileBakSC",
           U("La salvarea sectorului cadastral creează o copie de rezervă cu extensia SCbak (recomandat)"));
  AddCheck(p, "CheckBoxWorkTipActSpecSC",
           U("În judeţul în care lucraţi se solicită completarea numărului actului cu tipul specific de act"));
  AddCheck(p, "CheckBoxSaveTipActSpecSC",
           U("La salvarea imobilelor în fişiere CGxml adaugă descrierea cu specificul actului la numărul actului"));
  AddCheck(p, "CheckBoxExtAllNodeSC", U("Extinde toate nodurile din lista de mesaje la finalizarea verificării"));
  AddCheck(p, "CheckBoxSelFirstErrSC",
           U("Selectează primul mesaj de eroare din lista de mesaje la finalizarea verificării"));
  AddCheck(p, "CheckBoxEvitSelImobErrSC",
           U("Evită selectarea în desenul CAD a imobilelor la afişarea unei erori privind geometria"));
  AddCheck(p, "CheckBoxOrdMsgErrTipSC", U("La finalizarea verificării ordonează mesajele după tipul mesajului"));
  AddCheck(p, "CheckBoxUseAcroPdfSC",
           U("Foloseşte controlul ActiveX al Acrobat Reader pentru vizualizarea titlurilor"));
  AddCheck(p, "CheckBoxShowAcroTbSC", U("Arată bara de unelte a aplicaţiei Acrobat Reader"));
  AddTrack(p, "TrackBarPriorityChkSC", U("Prioritatea în execuţie la verificarea sectorului cadastral"));
  AddTrack(p, "TrackBarPriorityPdfSC", U("Prioritatea în execuţie la salvarea fişierelor PDF"));
  AddCheck(p, "CheckBoxSortRegCGxml", U("La importul fişierelor CGxml sortează înscrierile (recomandat)"));
  AddMemo(p, "MemoFiltrMentParcSC",
          U("La importul fişierelor CGxml şterge menţiunile şi observaţiile imobilelor ce conţin unul din "
            "textele:"));
  AddCheck(p, "CheckBoxCnpCuiNecCGxml",
           U("La importul fişierelor CGxml pentru persoanele fără CNP/CUI setează valoarea ca fiind necunoscută"));
  AddCheck(p, "CheckBoxMutaObsPersCGxml",
           U("La importul fişierelor CGxml pentru persoanele ce au observaţii ce sunt relevante pentru înscrieri "
             "mută observaţia de la persoană la înscriere şi dacă este cazul reformulează textul (recomandat)"));
  AddCheck(p, "CheckBoxSetAnDataActCGxml",
           U("La importul fişierelor CGxml pentru actele fără dată dacă numărul actului conţine anul atunci "
             "preia această informaţie şi o scrie la data actului ca fiind prima zi a anului identificat "
             "(nerecomandat)"));
  AddCheck(p, "CheckBoxAddActObsCGxml",
           U("La importul fişierelor CGxml preia tipul actului şi îl adaugă la observaţiile actului"));
  AddCheck(p, "CheckBoxRenFilesFiseSC",
           U("La modificarea ID-ului teren redenumeşte fişierele ataşate imobilelor cu fişele de date scanate"));
  AddCheck(p, "CheckBoxSchCnfNumePersSC",
           U("Schimbă cu confirmare numele tuturor persoanelor din tabel la modificarea acestora (recomandat)"));
  for (const char* n : {"CheckBoxWorkWithPtsSC", "CheckBoxWorkTipActSpecSC", "CheckBoxUseAcroPdfSC"})
    connect(Ctl<QCheckBox>(this, n), &QCheckBox::toggled, this, [this] { ApplyRules(); });
}

void TOptPagesSC::BuildFilter() {
  QWidget* p = PageSlot("sc_filtrmsg") = NewPage(this, QStringLiteral("TabFiltruSC"));
  AddCheckList(
      p, "CheckListBoxOmitErrSC", U("&Filtrarea mesajelor la verificarea sectorului cadastral"),
      {U("Puncte"), U("Acceptă imobile diferite ce au puncte cu acelaşi număr"), U("Acte scanate"),
       U("Acceptă imobilele ce au ataşate fişiere cu acte scanate inexistente"),
       U("Acceptă imobilele ce au ataşate fişiere cu acte scanate dublate"), U("Titulari / Persoane"),
       U("Acceptă persoanele ce nu sunt folosite la înscrieri"), U("Contestaţii"),
       U("Acceptă contesaţiile ce au certificate de rectificare / contestaţii dublate"),
       U("Acceptă contesaţiile ce au procese verbale de soluţionare dublate"),
       U("Acceptă contesaţiile ce au procese verbale de soluţionare neintroduse"), U("Atenţionări"),
       U("Ascunde mesajele de atenţionare referitoare la puncte (nerecomandat)"),
       U("Ascunde mesajele de atenţionare referitoare la imobilele fără stradă"),
       U("Ascunde mesajele de atenţionare referitoare la imobilele fără număr poştal"),
       U("Ascunde mesajele de atenţionare referitoare la imobilele cu acelaşi număr poştal de pe aceiaşi stradă"),
       U("Ascunde mesajele de atenţionare referitoare la imobile (nerecomandat)"),
       U("Ascunde mesajele de atenţionare referitoare la imobilele cu parcele fără număr parcelă"),
       U("Ascunde mesajele de atenţionare referitoare la numerele de parcelă dublate"),
       U("Ascunde mesajele de atenţionare referitoare la titlurile dublate"),
       U("Ascunde mesajele de atenţionare referitoare la adresele persoanelor (nerecomandat)"),
       U("Ascunde mesajele de atenţionare referitoare la înscrieri (nerecomandat)"),
       U("Ascunde mesajele de atenţionare referitoare la acte (nerecomandat)"),
       U("Ascunde mesajele de atenţionare referitoare la actele scanate (nerecomandat)"), U("Erori"),
       U("Ascunde mesajele cu erorile acceptate (nerecomandat)")},
      {0, 2, 5, 7, 11, 24});
  AddMemo(p, "MemoOmitMsgDblTitluSC",
          U("Evită mesajele privind dublarea următoarelor numere fictive de titluri de proprietate:"));
}

void TOptPagesSC::BuildDrawing() {
  QWidget* p = PageSlot("sc_saveindwg") = NewPage(this, QStringLiteral("TabSaveToDwgSC"));
  AddCheck(p, "CheckBoxDrawIdTerenSC", U("Desenează text cu identificatorul teren"));
  AddCheck(p, "CheckBoxIncIdTerenSC", U("Încadrează textul identificatorului teren"));
  AddCheck(p, "CheckBoxDrawNrConstrSC", U("Desenează text cu numărul construcţiei"));
  AddCheck(p, "CheckBoxConAddIdTerenSC", U("Adaugă identificatorul teren la numărul construcţiei"));
  AddCheck(p, "CheckBoxDrawSupConstrSC", U("Desenează text cu suprafaţa construcţiei"));
  AddCheck(p, "CheckBoxDrawPersSC", U("Desenează text cu numele titularilor"));
  AddCheck(p, "CheckBoxOnlyFirstPersSC",
           U("Dacă sunt mai mulţi titulari, scrie primul titular urmat de textul „şi alţii”"));
  AddCheck(p, "CheckBoxOnlyMaxSupPersSC",
           U("Dacă sunt mai mulţi titulari, scrie titularul cu suprafaţa cea mai mare urmat de textul „şi alţii”"));
  AddCheck(p, "CheckBoxDrawInfoSuplSC", U("Desenează text cu următoarele informaţii suplimentare:"));
  for (const auto& pr : kInfoPairsSC) AddCheckEdit(p, pr[0], pr[1], U(pr[2]), 20);
  AddCheck(p, "CheckBoxDrawOrizEtiSC", U("Desenează textele aliniate orizontal"));
  AddCheckReal(p, "CheckBoxEvitEtiSminSC", "EditRealEtiSminSC",
               U("Evită desenarea etichetelor parcelelor cu suprafaţa mai mică de:"), 1, 0, 10000000, U("mp"));
  AddCheck(p, "CheckBoxDrawEtiDrSC", U("Pentru drumuri în locul numelui titularului desenează numele străzii"));
  AddCheck(p, "CheckBoxDrawEtiHbSC", U("Pentru ape în locul numelui titularului desenează observaţia imobilului"));
  AddCheck(p, "CheckBoxPozAutoEtiSC", U("&Poziţionează şi orientează automat textele la fiecare salvare în desen"));
  AddCheck(p, "CheckBoxPozOutEtiSC",
           U("Desenează textele în afara parcelei în cazul în care suprafaţa parcelei este de patru ori mai "
             "mică decât suprafaţa ocupată de texte"));
  QLineEdit* blk = AddPathEdit(p, "ButtonedEditBlkNrSC", U("Blocul cu atribute alocat pentru numărul sectorului"),
                               "ButtonBlkNrSC", QStringLiteral("..."));
  InstallPathCharFilter(blk, form_);
  connect(Ctl<QPushButton>(this, "ButtonBlkNrSC"), &QPushButton::clicked, blk, [blk] { PickBlockDrawing(blk); });
  QLineEdit* atr = AddEdit(p, "EditAtribNrSC", U("Denumirea atributului text cu numărul sectorului"), 10);
  connect(atr, &QLineEdit::editingFinished, atr, [atr] { atr->setText(NormalizeAtribNrSC(atr->text())); });
  AddReal(p, "EditRealLngMaxAtrNrSC",
          U("Lungimea maximă a textului cu atributul numărului sectorului cadastral pentru un text cu înălţimea "
            "de 5.0 mm şi cu un factor de scalare pe lungime implicit de 1.0"),
          1, 0, 50, U("mm"));
  Ctl<QLabel>(this, "LabelEditRealLngMaxAtrNrSC")->setWordWrap(true);
  AddCheck(p, "CheckBoxDrawContestCulSC", U("Desenează imobilele contestate cu culoarea:"));
  auto* cul = AddCombo(p, "ColorBoxCulImobContestSC", {}, {}, false);
  FillCadColours(cul);
  AddCombo(p, "ComboBoxSelStareContestSC", U("Selectează imobilele ce au contestaţii cu starea:"), {}, true);
  AddLayerGrid(p, "XStringGridLaySC", U("Layer-ele alocate pentru desenare"));

  for (const char* n : {"CheckBoxDrawIdTerenSC", "CheckBoxDrawNrConstrSC", "CheckBoxDrawSupConstrSC",
                        "CheckBoxDrawPersSC", "CheckBoxDrawInfoSuplSC", "CheckBoxEvitEtiSminSC",
                        "CheckBoxPozAutoEtiSC", "CheckBoxDrawContestCulSC"})
    connect(Ctl<QCheckBox>(this, n), &QCheckBox::toggled, this, [this] { ApplyRules(); });
  for (const auto& pr : kInfoPairsSC)
    connect(Ctl<QCheckBox>(this, pr[0]), &QCheckBox::toggled, this, [this] { ApplyRules(); });
  // The two "şi alţii" variants exclude each other when the user ticks one.
  auto* first = Ctl<QCheckBox>(this, "CheckBoxOnlyFirstPersSC");
  auto* maxSup = Ctl<QCheckBox>(this, "CheckBoxOnlyMaxSupPersSC");
  connect(first, &QCheckBox::clicked, this, [first, maxSup] {
    if (first->isEnabled() && first->isChecked()) maxSup->setChecked(false);
  });
  connect(maxSup, &QCheckBox::clicked, this, [first, maxSup] {
    if (maxSup->isEnabled() && maxSup->isChecked()) first->setChecked(false);
  });
}

void TOptPagesSC::BuildDocuments() {
  QWidget* p = PageSlot("sc_savedocs") = NewPage(this, QStringLiteral("TabSaveDocsSC"));
  AddCheck(p, "CheckBoxSaveCGxmlSC", U("Salvează imobilele în fişiere CGxml"));
  AddCheck(p, "CheckBoxSaveFiseDateSC", U("Salvează anexele cu fişele de date ale imobilelor"));
  AddCheck(p, "CheckBoxSaveOpisSC", U("Salvează anexa cu opisul alfabetic al deţinătorilor"));
  AddCheck(p, "CheckBoxSaveRegCadSC", U("Salvează anexele cu registrul cadastral al imobilelor"));
  AddCheck(p, "CheckBoxSaveOpisXlsSC", U("Salvează anexa cu opisul alfabetic în fişier cu formatul XLS"));
  AddCheck(p, "CheckBoxSaveActeImobSC", U("Salvează actele ataşate ale imobilelor în fişiere PDF"));
  AddCheck(p, "CheckBoxOrdImobRegCadSC", U("Ordonează imobilele după identificatorul teren"));
  AddCheck(p, "CheckBoxSaveShpSC", U("Salvează straturi plan cadastral în fişiere cu formatul SHP"));
  AddCheck(p, "CheckBoxSaveNrPostShpSC", U("Salvează stratul cu numerele poştale în formatul SHP"));
  AddCheck(p, "CheckBoxConfirmScrSC", U("S&e solicită confirmare la scrierea peste fişierele existente"));
  AddCheck(p, "CheckBoxClearDirSC", U("Şterge fişierele existente din directoarele în care se face salvarea"));
  AddCheck(p, "CheckBoxSavePdfSC", U("Salvează anexele în fişiere cu formatul PDF"));
  AddCheck(p, "CheckBoxSaveRtfSC", U("Salvează anexele în fişiere cu formatul RTF"));
  AddCheck(p, "CheckBoxAddActeAnx4SC", U("Adaugă actele scanate la anexele cu fişele de date ale imobilelor"));
  AddCheck(p, "CheckBoxSaveImobZipSC",
           U("Salvează fişierele CGxml şi fişele PDF într-o arhivă ZIP pentru încărcare în eTerra"));
  AddCheck(p, "CheckBoxEvitPrevAddActeSC",
           U("Evită adăugarea actelor scanate la previzualizarea anexei cu fişa de date a imobilului"));
  AddSpin(p, "SpinEditMaxSizeZipSC", U("Dimensiunea maximă a unui fişier ZIP acceptat de eTerra"), 0, 51200, U("MB"));
  // Electronic signing is not offered here: the switch is kept, loaded and saved.
  AddCheck(p, "CheckBoxSignPdfSC", U("Semnează electronic fişierele cu formatul PDF"))->setVisible(false);
  AddCheck(p, "CheckBoxAddSemnSC", U("Adaugă imaginea cu ştampila şi semnătura scanată în anexe"));
  AddCheck(p, "CheckBoxWriteCnpCuiNecSC", U("Scrie CNP-urile şi CUI-urile necunoscute în tabele anexelor"));
  AddCheck(p, "CheckBoxComplObsTitlDefSC",
           U("Completează observaţiile din anexe cu textul „Proprietar decedat” pentru titularii defuncţi"));
  AddRadio(p, "RadioGroupTipScrCfCadSC",
           U("Scrierea în anexe la descrierea imobilului a numărului CF şi a numărului cadastral:"),
           {U("scrie în ambele căsuţe număr identificator electronic (IE) dacă acesta există"),
            U("scrie numărul de CF veche şi număr cadastral vechi")});
  // The folder names refuse what a file name cannot hold, with a beep.
  InstallFileNameCharFilter(
      AddEdit(p, "EditDirFormatAnxSC", U("Numele directoarelor în care se salvează anexele"), 128), form_, true);
  InstallFileNameCharFilter(
      AddEdit(p, "EditAddRectifToDirSC", U("Pentru imobilele rectificate adaugă la numele directorului textul:"), 32),
      form_, true);
  AddLabel(p, "LabelDirFormatAnxNoteSC",
           U("Atributele text acceptate sunt: COD_SIRSUP, COD_SIRUTA, NUME_UAT, NR_SECT, AN_LUCR şi TIP_ANEXA."));
  for (const char* n : {"CheckBoxSaveCGxmlSC", "CheckBoxSaveShpSC", "CheckBoxSaveOpisSC", "CheckBoxSaveRegCadSC",
                        "CheckBoxSavePdfSC", "CheckBoxAddActeAnx4SC", "CheckBoxSaveImobZipSC", "CheckBoxClearDirSC"})
    connect(Ctl<QCheckBox>(this, n), &QCheckBox::toggled, this, [this] { ApplyRules(); });
}

void TOptPagesSC::PageButton(QWidget* page, const char* name, TPrnPaper* work) {
  QPushButton* b = AddButton(page, name, U("Pagina"));
  WirePageButton(b, work);
}

void TOptPagesSC::WirePageButton(QPushButton* b, TPrnPaper* work) {
  connect(b, &QPushButton::clicked, this, [b, work] {
    TPrnPaper p = *work;
    if (OptPageDialogs().SetupPage && OptPageDialogs().SetupPage(b, p)) *work = p;
  });
}

void TOptPagesSC::TableButton(QWidget* page, const char* name, const char* caption, TCfgTab* work,
                              const TCfgTab& def, int paperIndex, const QString& tableCaption,
                              const char* captionEdit) {
  QPushButton* b = AddButton(page, name, U(caption));
  connect(b, &QPushButton::clicked, this, [this, b, work, &def, paperIndex, tableCaption, captionEdit] {
    if (!OptPageDialogs().ConfigTable) return;
    const TPrnPaper* paper = paperIndex >= 0 && paperIndex < 3 ? &prnPaperAnxSC_[size_t(paperIndex)]
                             : paperIndex == 3                 ? &prnPaperAnxEC_
                             : paperIndex == 4                 ? &prnPaperAnxTP_
                             : paperIndex == 5                 ? &prnPaperAnxTI_
                                                               : nullptr;
    const QString cap = captionEdit ? Ctl<QLineEdit>(this, captionEdit)->text() : tableCaption;
    TCfgTab t = *work;
    if (OptPageDialogs().ConfigTable(b, t, paper ? paper->WpagMM() : 0, paper ? paper->MgChenStg : 0,
                                  paper ? paper->MgChenDre : 0, cap, def))
      *work = t;
    if (work == &cfgTabNCA_.CfgTab) ShowNcaFigures();
  });
}

void TOptPagesSC::BuildAnnexes() {
  QWidget* p = PageSlot("sc_anexe") = NewPage(this, QStringLiteral("TabAnexeSC"));
  AddLabel(p, "LabelAspectAnxSC", U("Aspect anexe"));
  // A grid: a row for each annex (named by its number text), a column for
  // each of its three fonts and one for its page.
  auto* box = new QWidget(p);
  box->setObjectName(QStringLiteral("GridAspectAnxSC"));
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  const char* const heads[] = {"Font text titlu", "Font text conţinut", "Font text tabele", "Pagina"};
  const char* const headNames[] = {"LabelColFontTitluAnxSC", "LabelColFontTextAnxSC", "LabelColFontTabAnxSC",
                                   "LabelColPagAnxSC"};
  for (int k = 0; k < 4; ++k) {
    auto* h = new QLabel(U(heads[k]), box);
    h->setObjectName(QLatin1String(headNames[k]));
    h->setAlignment(Qt::AlignCenter);
    grid->addWidget(h, 0, k + 1);
    grid->setColumnStretch(k + 1, 1);
  }
  const char* const rows[] = {"Anx2SC", "Anx3SC", "Anx4SC"};
  for (int r = 0; r < 3; ++r) {
    auto* l = new QLabel(box);
    l->setObjectName(QStringLiteral("LabelFont") + QLatin1String(rows[r]));
    grid->addWidget(l, r + 1, 0);
    for (int k = 0; k < 3; ++k) {
      auto* b = new TFontButton(box);
      b->setObjectName(QStringLiteral("SizeButtonFont") + QLatin1String(kFontCols[k]) + QLatin1String(rows[r]));
      grid->addWidget(b, r + 1, k + 1);
    }
    auto* pg = new QPushButton(U("Pagina"), box);
    pg->setObjectName(QStringLiteral("ButtonSetPag") + QLatin1String(rows[r]));
    WirePageButton(pg, &prnPaperAnxSC_[size_t(r)]);
    grid->addWidget(pg, r + 1, 4);
  }
  PageLayout(p)->insertWidget(PageLayout(p)->count() - 1, box);
  AddFontButton(p, "SizeButtonFontNotaSubAnxSC", U("Font note de subsol pentru toate anexele"));
  AddReal(p, "EditRealSpLinTxtTabSC", U("Spaţiu liber dintre linia verticală a tabelului şi text"), 1, 0, 5, U("mm"));
  AddLabel(p, "LabelNoteSubSC", U("Note de subsol"));
  AddEdit(p, "EditNotaSubCodDocSC", U("Cod document"), 128);
  // The offered kinds are texts of the documents: they stay as written.
  AddCombo(p, "ComboBoxNotaSubTipDocSC", U("Tip document"), {QString::fromUtf8("Spre publicare"), QString::fromUtf8("Documente finale")}, true);
  AddEdit(p, "EditNotaSubInregSC", U("Nota de înregistrare"), 256);
  AddEdit(p, "EditNotaSubInregOpisUAT", U("Nota de înregistrare opis alfabetic UAT"), 256);
}

void TOptPagesSC::BuildRegister() {
  QWidget* p = PageSlot("sc_anx_regcad") = NewPage(this, QStringLiteral("TabRegCadSC"));
  const QString anx2 = U("Anexa nr. 2"), fc = U("FOAIE COLECTIVĂ");
  TableButton(p, "ButtonCfgTab1Anx2SC", "Configuraţi tabelul nr. 1 - DESCRIEREA IMOBILULUI", &cfgTabs_[0],
              DefCfgTab1Anx2(), 0, anx2);
  TableButton(p, "ButtonCfgTab2Anx2SC", "Configuraţi tabelul nr. 2 - PROPRIETATEA / POSESIA", &cfgTabs_[4],
              DefCfgTab2Anx2(), 0, anx2);
  TableButton(p, "ButtonCfgTab3Anx2SC", "Configuraţi tabelul nr. 3 - SARCINI / DEZMEMBRĂMINTE", &cfgTabs_[5],
              DefCfgTab3Anx2(), 0, anx2);
  TableButton(p, "ButtonCfgTab45Anx2SC",
              "Configuraţi tabelul nr. 4 - NOTĂRI, PROCESE, INTERDICŢII şi 5 - OBSERVAŢII", &cfgTabs_[6],
              DefCfgTab45Anx2(), 0, anx2);
  TableButton(p, "ButtonCfgTab1UIAnx2SC", "Configuraţi tabelul nr. 1 - DESCRIEREA UNITĂŢII INDIVIDUALE",
              &cfgTabs_[1], DefCfgTab1UIAnx2(), 0, anx2);
  TableButton(p, "ButtonCfgTabFC1Anx2SC", "Configuraţi tabelul nr. 1 din FOAIA COLECTIVĂ", &cfgTabs_[2],
              DefCfgTabFC1Anx2(), 0, fc);
  TableButton(p, "ButtonCfgTabFC2Anx2SC", "Configuraţi tabelul nr. 2 din FOAIA COLECTIVĂ", &cfgTabs_[3],
              DefCfgTabFC2Anx2(), 0, fc);
  AddCheck(p, "CheckBoxSortPersAnx2SC", U("Sortează alfabetic persoanele din tabelul nr. 2 şi tabelul nr. 3"));
  AddEdit(p, "EditTextTitluFCAnx2SC", U("Text titlu foaie colectivă"), 128);
  AddEdit(p, "EditTextNumeAnx2SC", U("Text număr anexă"), 128);
  AddEdit(p, "EditTextTitluAnx2SC", U("Text titlu anexă"), 128);
  AddEdit(p, "EditTextNrSectAnx2SC", U("Text sector cadastral"), 128);
  AddEdit(p, "EditTextTipZonaAnx2SC", U("Text tip zonă"), 128);
}

void TOptPagesSC::BuildIndex() {
  QWidget* p = PageSlot("sc_anx_opis") = NewPage(this, QStringLiteral("TabOpisSC"));
  TableButton(p, "ButtonCfgTabOpisAnx3SC", "Configuraţi tabelul - OPISUL ALFABETIC AL TITULARILOR", &cfgTabs_[7],
              DefCfgTabOpisAnx3(), 1, U("Anexa nr. 3"));
  AddMemo(p, "MemoAccTextObsAnx3SC", U("Textele acceptate pentru coloana „Observaţii”"));
  AddEdit(p, "EditTextNumeAnx3SC", U("Text număr anexă"), 128);
  AddEdit(p, "EditTextTitluAnx3SC", U("Text titlu anexă"), 128);
}

void TOptPagesSC::BuildDataSheet() {
  QWidget* p = PageSlot("sc_anx_fisa") = NewPage(this, QStringLiteral("TabFisaDateSC"));
  const QString anx5 = U("Anexa nr. 5");
  TableButton(p, "ButtonCfgTab1Anx4SC", "Configuraţi tabelul nr. 1 - DATE TEREN", &cfgTabs_[8], DefCfgTab1Anx4(), 2,
              anx5);
  TableButton(p, "ButtonCfgTab2Anx4SC", "Configuraţi tabelul nr. 2 - DATE CONSTRUCŢII PERMANENTE", &cfgTabs_[9],
              DefCfgTab2Anx4(), 2, anx5);
  TableButton(p, "ButtonCfgTab3Anx4SC", "Configuraţi tabelul nr. 3 - PROPRIETATEA / POSESIA", &cfgTabs_[10],
              DefCfgTab3Anx4(), 2, anx5);
  AddCheck(p, "CheckBoxScrDeclPropProcMaxSC",
           U("Scrie \"Declaraţia titularului(ilor) dreptului de proprietate\" doar în cazul diminuării suprafeţei "
             "faţă de suprafaţa din acte cu mai mult de procentul maxim acceptat"));
  AddCheck(p, "CheckBoxComplDeclPropSC",
           U("Completează \"Declaraţia titularului(ilor) dreptului de proprietate\" cu datele acestuia"));
  AddCheck(p, "CheckBoxComplDeclProcMaxSC",
           U("Completează doar în cazul diminuării suprafeţei cu mai mult de procentul maxim acceptat"));
  AddMemo(p, "MemoNotaDatePersSC", U("Nota referitoare la prelucrarea datelor cu caracter personal"), true);
  AddCheck(p, "CheckBoxScrNotaDatePersSC",
           U("Scrie nota doar dacă este necesară semnătura proprietarului sau a posesorului"));
  AddCheck(p, "CheckBoxSortPersAnx4SC", U("Sortează alfabetic persoanele din tabelul nr. 3"));
  AddMemo(p, "MemoTextDeclTitularAnx4SC", U("Declaraţia titularului(ilor) dreptului de proprietate:"), true);
  const char* const edits[][2] = {
      {"EditTextNumeAnx4SC", "Text număr anexă"},         {"EditTextTitluAnx4SC", "Text titlu anexă"},
      {"EditTextNrSectAnx4SC", "Text sector cadastral"},  {"EditTextIdImobAnx4SC", "Text identif. imobil"},
      {"EditTextTitluDeclAnx4SC", "Text titlu declaraţie"}, {"EditTextPosesorAnx4SC", "Text posesor(i)"},
      {"EditTextTitularAnx4SC", "Text titular(i)"},       {"EditTextReprezPrestAnx4SC", "Text reprezentant"}};
  for (const auto& e : edits) AddEdit(p, e[0], U(e[1]), 128);
  for (const char* n : {"CheckBoxScrDeclPropProcMaxSC", "CheckBoxComplDeclPropSC"})
    connect(Ctl<QCheckBox>(this, n), &QCheckBox::toggled, this, [this] { ApplyRules(); });
  // The annex-number edits name the rows of the font grid when left.
  for (const char* n : {"EditTextNumeAnx2SC", "EditTextNumeAnx3SC", "EditTextNumeAnx4SC"})
    connect(Ctl<QLineEdit>(this, n), &QLineEdit::editingFinished, this, [this] { SetAnnexRowLabels(); });
}

void TOptPagesSC::BuildContest() {
  QWidget* p = PageSlot("sc_cnt_contest") = NewPage(this, QStringLiteral("TabContestSC"));
  AddMemo(p, "MemoTipOperContest", U("Tipuri de operaţii:"));
  QPlainTextEdit* stari = AddMemo(p, "MemoTipStareContest", U("Tipuri de stări ale contestaţiilor:"));
  new TFocusOut(stari, [this] { RebuildStateCombo(); });
  AddCheck(p, "CheckBoxElimDiaStari",
           U("Elimină diacriticele stărilor la salvarea acestora în fişierul pentru eTerra (recomandat)"));
  AddMemo(p, "MemoTipConfContest", U("Tipuri de confirmări:"));
  AddMemo(p, "MemoTipActeContest", U("Tipuri de acte utilizate:"));
  QLineEdit* model = AddPathEdit(p, "ButtonedEditFisModelAnx8",
                                 U("Fişierul model cu cererea de rectificare (Anexa nr. 8):"),
                                 "ButtonOpenFisModelAnx8", U("Deschideţi fişierul"));
  InstallPathCharFilter(model, form_);
  AddButton(p, "ButtonSelFisModelAnx8", U("Selectaţi fişierul"));
  InstallFileNameCharFilter(
      AddEdit(p, "EditDirCerRectif",
              U("Directorul în care vor fi salvate fişierele cu cererile de rectificare (Anexa nr. 8):"), 0),
      form_, true);
  AddCheck(p, "CheckBoxConfirmScrCR", U("Se solicită confirmare la scrierea peste fişierele existente"));
  AddCheck(p, "CheckBoxSaveCerRectifPDF", U("Salvează anexa în fişier cu formatul PDF"));
  connect(model, &QLineEdit::textChanged, this, [this] { ApplyRules(); });
  WatchFileEdit(model, Ctl<QPushButton>(this, "ButtonOpenFisModelAnx8"), true);
  connect(Ctl<QPushButton>(this, "ButtonSelFisModelAnx8"), &QPushButton::clicked, this, [this, model] {
    const QDir prog(OptProgramFolder());
    const QString cur = model->text();
    QString start;
    if (!cur.isEmpty()) {
      const QFileInfo fi(QDir::isAbsolutePath(cur) ? cur : prog.absoluteFilePath(cur));
      if (fi.dir().exists()) start = fi.absoluteFilePath();
    }
    const QString title = U("Alegeţi fişierul model");
    const QString filter = U("Documente (*.rtf *.doc *.docx *.odt);;Toate fişierele (*)");
    const auto& hook = OptPageDialogs().OpenFile;
    const QString chosen =
        hook ? hook(model, title, start, filter) : QFileDialog::getOpenFileName(model, title, start, filter);
    if (chosen.isEmpty()) return;
    const QString rel = prog.relativeFilePath(QFileInfo(chosen).absoluteFilePath());
    model->setText(rel.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(rel) ? chosen : rel);
    model->setCursorPosition(int(model->text().size()));
  });
  connect(Ctl<QPushButton>(this, "ButtonOpenFisModelAnx8"), &QPushButton::clicked, this, [model] {
    const QString cur = model->text();
    const QString full = QDir::isAbsolutePath(cur) ? cur : QDir(OptProgramFolder()).absoluteFilePath(cur);
    // Only the kinds its chooser offers go to the desktop's opener.
    const QString ext = QFileInfo(full).suffix().toLower();
    const bool model = ext == QLatin1String("rtf") || ext == QLatin1String("doc") || ext == QLatin1String("docx") ||
                       ext == QLatin1String("odt");
    if (!cur.isEmpty() && model && QFileInfo(full).isFile() && OptPageDialogs().OpenWithDesktop)
      OptPageDialogs().OpenWithDesktop(full);
  });
}

void TOptPagesSC::BuildContestRegister() {
  QWidget* p = PageSlot("sc_cnt_regcontest") = NewPage(this, QStringLiteral("TabRegContestSC"));
  auto* list = AddCheckList(p, "CheckListBoxColRegEC",
                            U("Coloanele tabelului din registrul de evidenţă a contestaţiilor:"), {}, {});
  auto* bar = new QWidget(p);
  auto* h = new QHBoxLayout(bar);
  h->setContentsMargins(0, 0, 0, 0);
  auto* up = new QToolButton(bar);
  up->setObjectName(QStringLiteral("ToolButtonMoveUpColRegEC"));
  up->setArrowType(Qt::UpArrow);
  up->setToolTip(U("Mutaţi coloana în sus"));
  auto* down = new QToolButton(bar);
  down->setObjectName(QStringLiteral("ToolButtonMoveDownColRegEC"));
  down->setArrowType(Qt::DownArrow);
  down->setToolTip(U("Mutaţi coloana în jos"));
  h->addWidget(up);
  h->addWidget(down);
  h->addStretch(1);
  PageLayout(p)->insertWidget(PageLayout(p)->count() - 1, bar);
  up->setEnabled(false);
  down->setEnabled(false);
  connect(up, &QToolButton::clicked, this, [this] { MoveRegisterRow(-1); });
  connect(down, &QToolButton::clicked, this, [this] { MoveRegisterRow(1); });
  connect(list, &QListWidget::currentRowChanged, this, [this] { SetRegisterButtons(); });
  // The first column stays used.
  connect(list, &QListWidget::itemChanged, this, [this, list](QListWidgetItem* it) {
    if (!loadingRegister_ && list->row(it) == 0 && it->checkState() != Qt::Checked) it->setCheckState(Qt::Checked);
  });
  AddCheck(p, "CheckBoxSaveModifToFis", U("Salvează în fişier modificările făcute contestaţiilor"));
  QLineEdit* fis = AddPathEdit(p, "ButtonedEditFisEC", U("Fişierul cu registrul de evidenţă a contestaţiilor:"),
                               "ButtonOpenFisEC", U("Deschideţi fişierul"));
  InstallPathCharFilter(fis, form_);
  WatchFileEdit(fis, Ctl<QPushButton>(this, "ButtonOpenFisEC"), false);
  AddButton(p, "ButtonSelFisEC", U("Selectaţi fişierul"));
  connect(Ctl<QPushButton>(this, "ButtonSelFisEC"), &QPushButton::clicked, this, [fis] {
    QString start;
    if (!fis->text().isEmpty()) {
      const QFileInfo fi(fis->text());
      if (fi.absoluteDir().exists()) {
        start = fi.absoluteFilePath();
      } else {
        // The nearest folder above that exists.
        QString p = fi.absolutePath();
        while (!QDir(p).exists()) {
          const QString up = QFileInfo(p).absolutePath();
          if (up == p) break;
          p = up;
        }
        start = p;
      }
    }
    const QString title = U("Alegeţi fişierul");
    const QString filter = U("Fişier csv (*.csv)");
    const auto& hook = OptPageDialogs().OpenFile;
    QString chosen = hook ? hook(fis, title, start, filter) : QFileDialog::getOpenFileName(fis, title, start, filter);
    if (chosen.isEmpty()) return;
    if (QFileInfo(chosen).suffix().isEmpty()) chosen += QStringLiteral(".csv");
    fis->setText(chosen);
    fis->setCursorPosition(int(chosen.size()));
  });
  connect(Ctl<QPushButton>(this, "ButtonOpenFisEC"), &QPushButton::clicked, this, [fis] {
    // Only the kind its chooser offers goes to the desktop's opener.
    const QFileInfo fi(fis->text());
    if (fi.isFile() && fi.suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0 &&
        OptPageDialogs().OpenWithDesktop)
      OptPageDialogs().OpenWithDesktop(fi.absoluteFilePath());
  });
}

void TOptPagesSC::MoveRegisterRow(int delta) {
  auto* list = Ctl<QListWidget>(this, "CheckListBoxColRegEC");
  const int row = list->currentRow();
  const int to = row + delta;
  if (row < 1 || to < 1 || to >= list->count()) return;
  loadingRegister_ = true;
  QListWidgetItem* it = list->takeItem(row);
  list->insertItem(to, it);
  loadingRegister_ = false;
  list->setCurrentRow(to);
  SetRegisterButtons();
}

void TOptPagesSC::SetRegisterButtons() {
  auto* list = Ctl<QListWidget>(this, "CheckListBoxColRegEC");
  const int row = list->currentRow();
  Ctl<QWidget>(this, "ToolButtonMoveUpColRegEC")->setEnabled(row > 1);
  Ctl<QWidget>(this, "ToolButtonMoveDownColRegEC")->setEnabled(row >= 1 && row < list->count() - 1);
}

void TOptPagesSC::BuildContestAnnex() {
  QWidget* p = PageSlot("sc_cnt_tabregcer") = NewPage(this, QStringLiteral("TabTabRegCerSC"));
  AddLabel(p, "LabelAspectAnxEC", U("Aspect anexă"));
  const char* const labels[] = {"Font text titlu", "Font text conţinut", "Font text tabele"};
  for (int k = 0; k < 3; ++k)
    AddFontButton(p, QStringLiteral("SizeButtonFont") + QLatin1String(kFontCols[k]) + QStringLiteral("AnxEC"),
                  U(labels[k]));
  PageButton(p, "ButtonSetPagAnxEC", &prnPaperAnxEC_);
  AddLabel(p, "LabelGroupAnxEC", U("Anexa - Registrul cererilor de rectificare"));
  TableButton(p, "ButtonCfgTabAnxEC", "Configuraţi tabelul - REGISTRUL CERERILOR DE RECTIFICARE", &cfgTabAnxEC_,
              DefCfgTabAnxEC(), 3, {}, "EditTextTitluAnxEC");
  AddEdit(p, "EditTextNumeAnxEC", U("Text număr anexă"), 128);
  AddEdit(p, "EditTextTitluAnxEC", U("Text titlu anexă"), 256);
  AddEdit(p, "EditTextNumeComEC", U("Text nume comisie"), 256);
  AddEdit(p, "EditTextPresedEC", U("Text preşedinte"), 128);
  AddEdit(p, "EditTextSemnAutEC", U("Semnătura autorizat"), 128);
  AddEdit(p, "EditTextDataEC", U("Text data"), 128);
  AddCheck(p, "CheckBoxAddSerNrAutEC",
           U("La semnături adaugă numele autorizatului cu serie şi numărul autorizaţiei"));
  AddCheck(p, "CheckBoxAddPfaEC",
           U("Pentru persoana juridică autorizată adaugă autorizat cu serie şi număr autorizaţie"));
  AddCheck(p, "CheckBoxScrNrPagEC", U("Scrie numerotarea paginilor"));
  connect(Ctl<QCheckBox>(this, "CheckBoxAddSerNrAutEC"), &QCheckBox::toggled, this, [this] { ApplyRules(); });
}

void TOptPagesSC::BuildPlanDocs() {
  QWidget* p = PageSlot("sc_pp_savedocs") = NewPage(this, QStringLiteral("TabSaveDocsPP"));
  AddCheck(p, "CheckBoxConfirmScriePestePP", U("S&e solicită confirmare la scrierea peste fişierele existente"));
}

void TOptPagesSC::BuildNrCrt() {
  QWidget* p = PageSlot("sc_pp_nrcrt") = NewPage(this, QStringLiteral("TabNrCrtSC"));
  AddRadio(p, "RadioGroupTipPozNrCrt", U("Poziţionează numărul curent"),
           {U("în interiorul parcelei aproximativ în centrul poligonului"),
            U("în interiorul parcelei între limita de sus şi etichtele parcelei"),
            U("în interiorul parcelei între limita de jos şi etichtele parcelei"),
            U("în interiorul parcelei între limita din stânga şi etichtele parcelei"),
            U("în interiorul parcelei între limita din dreapta şi etichtele parcelei")});
  AddReal(p, "EditRealProcDistEtiNrCrt",
          U("Procentul din distanţa de la etichete la limita parcelei pentru poziţionare bloc cu atribute la o "
            "distanţă faţă de etichete"),
          2, 0, 100, U("%"));
  Ctl<QLabel>(this, "LabelEditRealProcDistEtiNrCrt")->setWordWrap(true);
  QLineEdit* blk = AddPathEdit(p, "ButtonedEditBlkNrCrt", U("Blocul cu atribute alocat pentru numărul curent"),
                               "ButtonBlkNrCrt", QStringLiteral("..."));
  InstallPathCharFilter(blk, form_);
  connect(Ctl<QPushButton>(this, "ButtonBlkNrCrt"), &QPushButton::clicked, blk, [blk] { PickBlockDrawing(blk); });
  AddEdit(p, "EditAtribNrCrt", U("Denumirea atributului text cu numărul curent"), 10);
  AddReal(p, "EditRealLngMaxAtrNrCrt",
          U("Lungimea maximă a textului cu atributul numărului curent pentru un text cu înălţimea de 2.0 mm şi "
            "cu un factor de scalare pe lungime implicit de 0.85"),
          1, 0, 50, U("mm"));
  Ctl<QLabel>(this, "LabelEditRealLngMaxAtrNrCrt")->setWordWrap(true);
  connect(Ctl<TRadioGroup>(this, "RadioGroupTipPozNrCrt")->Buttons(), &QButtonGroup::idToggled, this,
          [this] { ApplyRules(); });
}

void TOptPagesSC::BuildNca() {
  QWidget* p = PageSlot("sc_pp_tabnca") = NewPage(this, QStringLiteral("TabTabNCA"));
  TableButton(p, "ButtonCfgTabNCA", "Configuraţi tabelul", &cfgTabNCA_.CfgTab, DefCfgTabNCA().CfgTab, -1,
              U("Numere cadastrale atribuite"));
  AddLabel(p, "LabelColDataNCA", U("Conţinut date coloane:"));
  const QStringList cols{U("Numerotare îcepând de la 1"), U("Număr cadastral / Număr IE"), U("Id teren")};
  AddCombo(p, "ComboBoxColDataNCA1", U("Coloana 1"), cols, false);
  AddCombo(p, "ComboBoxColDataNCA2", U("Coloana 2"), cols, false);
  AddCombo(p, "ComboBoxFontTabNCA", U("Font texte tabel"), {}, false);
  AddReal(p, "EditRealHtxtTabNCA", U("Înălţime text"), 3, 0.5, 50, U("mm"));
  AddReal(p, "EditRealWcapTabNCA", U("Factor scară longitudinal text cap tabel"), 2, 0.5, 1.5, {});
  AddReal(p, "EditRealWtxtTabNCA", U("Factor scară longitudinal text date"), 2, 0.5, 1.5, {});
  AddReal(p, "EditRealMgTxtVTabNCA", U("Margine text sus-jos"), 3, 0, 50, U("mm"));
  AddReal(p, "EditRealGlinTabNCA", U("Grosime linii celule tabel"), 2, 0, 2, U("mm"));
  AddCheckReal(p, "CheckBoxUseHmaxTabNCA", "EditRealHmaxTabNCA", U("Paginează tabel pe o înălţime maximă de"), 4,
               -1000, 10000, U("mm"));
  AddLabel(p, "LabelHrowTabNCA", {});
  AddLabel(p, "LabelWtabTabNCA", {});
  for (const char* n : {"EditRealHtxtTabNCA", "EditRealMgTxtVTabNCA", "EditRealHmaxTabNCA"})
    connect(Ctl<QDoubleSpinBox>(this, n), &QDoubleSpinBox::valueChanged, this, [this] { ShowNcaFigures(); });
  connect(Ctl<QCheckBox>(this, "CheckBoxUseHmaxTabNCA"), &QCheckBox::toggled, this, [this] { ApplyRules(); });
}

void TOptPagesSC::BuildTabParc() {
  QWidget* p = PageSlot("sc_pp_tabparc") = NewPage(this, QStringLiteral("TabTabParcTP"));
  AddLabel(p, "LabelAspectAnxTP", U("Aspect anexă"));
  AddLabel(p, "LabelRowAnxTP", U("Anexa nr.32"));
  const char* const labels[] = {"Font text titlu", "Font text conţinut", "Font text tabele"};
  for (int k = 0; k < 3; ++k)
    AddFontButton(p, QStringLiteral("SizeButtonFont") + QLatin1String(kFontCols[k]) + QStringLiteral("AnxTP"),
                  U(labels[k]));
  PageButton(p, "ButtonSetPagAnxTP", &prnPaperAnxTP_);
  AddLabel(p, "LabelGroupAnxTP", U("Anexa - Tabel parcelar"));
  TableButton(p, "ButtonCfgTabAnxTP", "Configuraţi tabelul - PLAN PARCELAR", &cfgTabAnxTP_, DefCfgTabAnxTP(), 4,
              U("Anexa nr. 32"));
  AddEdit(p, "EditTextNumeAnxTP", U("Text număr anexă"), 128);
  AddEdit(p, "EditTextTitluAnxTP", U("Text titlu anexă"), 128);
  AddCheck(p, "CheckBoxAddSubTitluTP", U("Adaugă subtitlu"));
  AddEdit(p, "EditTextSubTitluAnxTP", {}, 1024);
  AddEdit(p, "EditTextSupTotTP", U("Text suprafaţă totală"), 1024);
  AddEdit(p, "EditTextVizatComTP", U("Text vizat comisie"), 256);
  const char* const edits[][2] = {{"EditTextPresedTP", "Text preşedinte"},
                                  {"EditTextRecepOcpiTP", "Text recepţie OCPI"},
                                  {"EditTextSemnInspTP", "Text semnătură insp."},
                                  {"EditTextStampOcpiTP", "Text ştampila OCPI"},
                                  {"EditTextIntocmExecTP", "Întocmit / Executant"},
                                  {"EditTextSemnExecTP", "Semnătura executant"},
                                  {"EditTextDataTP", "Text data"},
                                  {"EditTextNotaValabTP", "Notă valabilitate"}};
  for (const auto& e : edits) AddEdit(p, e[0], U(e[1]), 128);
  AddCheck(p, "CheckBoxComplNoPropTP",
           U("Dacă nu este introdus proprietarul completează rubrica din tabel cu textul:"));
  AddEdit(p, "EditTextComplNoPropTP", {}, 1024);
  AddCheck(p, "CheckBoxComplNoActeTP", U("Dacă nu sunt introduse acte completează rubrica din tabel cu textul:"));
  AddEdit(p, "EditTextComplNoActeTP", {}, 1024);
  const QString nbsp = QString(QChar(0x00A0));
  AddCheck(p, "CheckBoxOnlyPropPosTP",
           U("Dacă există înscrieri păstrează doar titularii ce sunt proprietari sau posesori"));
  AddCheck(p, "CheckBoxAddSerNrAutTP",
           U("La semnături adaugă numele autorizatului cu serie şi numărul autorizaţiei"));
  AddCheck(p, "CheckBoxAddPfaTP",
           U("Pentru persoana juridică autorizată adaugă autorizat cu serie şi număr autorizaţie"));
  AddCheck(p, "CheckBoxScrNrPagTP", U("Scrie numerotarea paginilor"));
  AddCheck(p, "CheckBoxPrescActeTP", U("Scrie prescurtat tipurile de acte"));
  AddCheck(p, "CheckBoxComplIdTerenTP", U("Completează coloana „Nr. Crt. (ordinea în tarla)” cu ID teren"));
  AddCheck(p, "CheckBoxAddDestLaCatFolTP",
           U("Dacă parcela este situată în intravilan adaugă destinaţia la categoria de folosinţă"));
  AddCheck(p, "CheckBoxActePropPosTP",
           U("Dacă există înscrieri păstrează doar actele cu drept de proprietate") + nbsp + U("sau") + nbsp +
               U("posesie"));
  for (const char* n : {"CheckBoxAddSubTitluTP", "CheckBoxComplNoPropTP", "CheckBoxComplNoActeTP",
                        "CheckBoxAddSerNrAutTP"})
    connect(Ctl<QCheckBox>(this, n), &QCheckBox::toggled, this, [this] { ApplyRules(); });
}

void TOptPagesSC::BuildTabIdent() {
  QWidget* p = PageSlot("sc_pp_tabident") = NewPage(this, QStringLiteral("TabTabIdentTI"));
  AddLabel(p, "LabelAspectAnxTI", U("Aspect anexă"));
  AddLabel(p, "LabelRowAnxTI", U("Anexa"));
  const char* const labels[] = {"Font text titlu", "Font text conţinut", "Font text tabele"};
  for (int k = 0; k < 3; ++k)
    AddFontButton(p, QStringLiteral("SizeButtonFont") + QLatin1String(kFontCols[k]) + QStringLiteral("AnxTI"),
                  U(labels[k]));
  PageButton(p, "ButtonSetPagAnxTI", &prnPaperAnxTI_);
  AddLabel(p, "LabelGroupAnxTI", U("Anexa - Tabel date de identificare titulari"));
  TableButton(p, "ButtonCfgTabAnxTI", "Configuraţi tabelul - DATE DE IDENTIFICARE TITULARI", &cfgTabAnxTI_,
              DefCfgTabAnxTI(), 5, {}, "EditTextTitluAnxTI");
  AddEdit(p, "EditTextNumeAnxTI", U("Text număr anexă"), 128);
  AddEdit(p, "EditTextTitluAnxTI", U("Text titlu anexă"), 128);
  AddEdit(p, "EditTextVizatComTI", U("Text vizat comisie"), 256);
  AddEdit(p, "EditTextPresedTI", U("Text preşedinte"), 128);
  AddEdit(p, "EditTextDataTI", U("Text data"), 128);
  AddCheck(p, "CheckBoxComplNoPropTI",
           U("Dacă nu este introdus proprietarul completează rubrica din tabel cu textul:"));
  AddEdit(p, "EditTextComplNoPropTI", {}, 1024);
  AddCheck(p, "CheckBoxComplNoActeTI", U("Dacă nu sunt introduse acte completează rubrica din tabel cu textul:"));
  AddEdit(p, "EditTextComplNoActeTI", {}, 1024);
  const QString nbsp = QString(QChar(0x00A0));
  AddCheck(p, "CheckBoxPrescActeTI", U("Scrie prescurtat tipurile de acte"));
  AddCheck(p, "CheckBoxComplIdTerenTI", U("Completează coloana „Nr. Crt. (ordinea în tarla)” cu ID teren"));
  AddCheck(p, "CheckBoxOnlyPropPosTI",
           U("Dacă există înscrieri păstrează doar titularii ce sunt proprietari sau posesori"));
  AddCheck(p, "CheckBoxEvitPersAdrUatTI",
           U("Evită scrierea adreselor pentru persoanele ce au ca adresă adresa UAT-ului"));
  AddCheck(p, "CheckBoxScrNrPagTI", U("Scrie numerotarea paginilor"));
  AddCheck(p, "CheckBoxActePropPosTI",
           U("Dacă există înscrieri păstrează doar actele cu drept de proprietate") + nbsp + U("sau") + nbsp +
               U("posesie"));
  for (const char* n : {"CheckBoxComplNoPropTI", "CheckBoxComplNoActeTI"})
    connect(Ctl<QCheckBox>(this, n), &QCheckBox::toggled, this, [this] { ApplyRules(); });
  // The five switches both tables have follow each other on request.
  const char* const twins[][2] = {{"CheckBoxPrescActeTP", "CheckBoxPrescActeTI"},
                                  {"CheckBoxComplIdTerenTP", "CheckBoxComplIdTerenTI"},
                                  {"CheckBoxOnlyPropPosTP", "CheckBoxOnlyPropPosTI"},
                                  {"CheckBoxActePropPosTP", "CheckBoxActePropPosTI"},
                                  {"CheckBoxScrNrPagTP", "CheckBoxScrNrPagTI"}};
  for (const auto& t : twins) {
    Twin(t[0], t[1], 386, "Aplicăm această setare şi pentru tabelul cu datele de identificare?");
    Twin(t[1], t[0], 387, "Aplicăm această setare şi pentru tabelul parcelar?");
  }
}

void TOptPagesSC::Twin(const char* from, const char* to, int question, const char* text) {
  auto* a = Ctl<QCheckBox>(this, from);
  auto* b = Ctl<QCheckBox>(this, to);
  const QString q = U(text);
  connect(a, &QCheckBox::toggled, this, [this, a, b, question, q] {
    if (!showConfirm_ || a->isChecked() == b->isChecked()) return;
    if (!OptPageDialogs().Ask || !OptPageDialogs().Ask(question, q)) return;
    showConfirm_ = false;
    b->setChecked(a->isChecked());
    showConfirm_ = true;
  });
}

bool TOptPagesSC::ConfirmScriePestePP() const {
  return Ctl<QCheckBox>(this, "CheckBoxConfirmScriePestePP")->isChecked();
}

void TOptPagesSC::SetConfirmScriePestePP(bool value) {
  Ctl<QCheckBox>(this, "CheckBoxConfirmScriePestePP")->setChecked(value);
}

void TOptPagesSC::SetAreaDecimals(int decimals) {
  Ctl<QDoubleSpinBox>(this, "EditRealEtiSminSC")->setDecimals(decimals + 1);
}

void TOptPagesSC::SetFrameHeight(double heightMM) {
  frameHeight_ = heightMM > 0 ? heightMM : 287;
  ShowNcaFigures();
}

void TOptPagesSC::SetFontList(const TFontLst* fonts) { fonts_ = fonts; }

void TOptPagesSC::RebuildStateCombo() {
  auto* combo = Ctl<QComboBox>(this, "ComboBoxSelStareContestSC");
  const QString text = combo->currentText();
  const QStringList states = CleanContestLines(MemoText(Ctl<QPlainTextEdit>(this, "MemoTipStareContest"))
                                                   .split(QStringLiteral("\r\n")));
  combo->clear();
  combo->addItems(StateComboItems(states));
  combo->setCurrentText(text);
}

void TOptPagesSC::SetAnnexRowLabels() {
  Ctl<QLabel>(this, "LabelFontAnx2SC")->setText(Ctl<QLineEdit>(this, "EditTextNumeAnx2SC")->text());
  Ctl<QLabel>(this, "LabelFontAnx3SC")->setText(Ctl<QLineEdit>(this, "EditTextNumeAnx3SC")->text());
  Ctl<QLabel>(this, "LabelFontAnx4SC")->setText(Ctl<QLineEdit>(this, "EditTextNumeAnx4SC")->text());
}

void TOptPagesSC::ShowNcaFigures() {
  auto* htxt = Ctl<QDoubleSpinBox>(this, "EditRealHtxtTabNCA");
  auto* mg = Ctl<QDoubleSpinBox>(this, "EditRealMgTxtVTabNCA");
  auto* hmax = Ctl<QDoubleSpinBox>(this, "EditRealHmaxTabNCA");
  if (!htxt || !mg || !hmax) return;
  const int dec = htxt->decimals();
  Ctl<QLabel>(this, "LabelHrowTabNCA")
      ->setText(U("Înălţime rând") + QStringLiteral(": ") + NumberTrimmed(NcaRowHeight(htxt->value(), mg->value()), dec) +
                QStringLiteral(" mm"));
  Ctl<QLabel>(this, "LabelWtabTabNCA")
      ->setText(U("Lăţime tabel") + QStringLiteral(": ") + NumberTrimmed(cfgTabNCA_.CfgTab.TotalWidth(), dec) +
                QStringLiteral(" mm"));
  TCfgTabNCA t;
  t.Hmax = hmax->value();
  hmax->setToolTip(NcaHmaxHint(t, frameHeight_, hmax->decimals()));
}

void TOptPagesSC::ApplyRules() {
  auto on = [this](const char* n) { return Ctl<QCheckBox>(this, n)->isChecked(); };
  auto en = [this](const char* n, bool v) { Ctl<QWidget>(this, n)->setEnabled(v); };
  // "sc_sectcad".
  SetItemEnabled(Ctl<QListWidget>(this, "CheckListBoxOmitErrSC"), 1, on("CheckBoxWorkWithPtsSC"));
  en("CheckBoxSaveTipActSpecSC", on("CheckBoxWorkTipActSpecSC"));
  en("CheckBoxShowAcroTbSC", on("CheckBoxUseAcroPdfSC"));
  // "sc_saveindwg".
  en("CheckBoxIncIdTerenSC", on("CheckBoxDrawIdTerenSC"));
  en("CheckBoxConAddIdTerenSC", on("CheckBoxDrawNrConstrSC"));
  en("CheckBoxOnlyFirstPersSC", on("CheckBoxDrawPersSC"));
  en("CheckBoxOnlyMaxSupPersSC", on("CheckBoxDrawPersSC"));
  const bool info = on("CheckBoxDrawInfoSuplSC");
  for (const auto& pr : kInfoPairsSC) {
    en(pr[0], info);
    en(pr[1], info && on(pr[0]));
  }
  const bool any = on("CheckBoxDrawIdTerenSC") || on("CheckBoxDrawNrConstrSC") || on("CheckBoxDrawSupConstrSC") ||
                   on("CheckBoxDrawPersSC") || info;
  en("CheckBoxDrawOrizEtiSC", any);
  en("CheckBoxEvitEtiSminSC", any);
  en("EditRealEtiSminSC", any && on("CheckBoxEvitEtiSminSC"));
  en("LabelUnitEditRealEtiSminSC", any && on("CheckBoxEvitEtiSminSC"));
  en("CheckBoxPozOutEtiSC", on("CheckBoxPozAutoEtiSC"));
  const bool contest = on("CheckBoxDrawContestCulSC");
  en("ColorBoxCulImobContestSC", contest);
  en("ComboBoxSelStareContestSC", contest);
  en("LabelComboBoxSelStareContestSC", contest);
  // "sc_savedocs".
  const bool zip = on("CheckBoxSaveCGxmlSC");
  en("CheckBoxSaveImobZipSC", zip);
  const bool zipOn = zip && on("CheckBoxSaveImobZipSC");
  en("SpinEditMaxSizeZipSC", zipOn);
  en("LabelSpinEditMaxSizeZipSC", zipOn);
  en("LabelUnitSpinEditMaxSizeZipSC", zipOn);
  en("CheckBoxSaveNrPostShpSC", on("CheckBoxSaveShpSC"));
  en("CheckBoxSaveOpisXlsSC", on("CheckBoxSaveOpisSC"));
  en("CheckBoxOrdImobRegCadSC", on("CheckBoxSaveRegCadSC"));
  const bool pdf = on("CheckBoxSavePdfSC");
  en("CheckBoxAddActeAnx4SC", pdf);
  en("CheckBoxSignPdfSC", pdf);
  en("CheckBoxEvitPrevAddActeSC", pdf && on("CheckBoxAddActeAnx4SC"));
  en("CheckBoxConfirmScrSC", !on("CheckBoxClearDirSC"));
  // "sc_anx_fisa".
  en("CheckBoxComplDeclProcMaxSC", on("CheckBoxComplDeclPropSC") && !on("CheckBoxScrDeclPropProcMaxSC"));
  // "sc_cnt_contest": the PDF of the request only from an RTF model.
  en("CheckBoxSaveCerRectifPDF",
     Ctl<QLineEdit>(this, "ButtonedEditFisModelAnx8")->text().endsWith(QStringLiteral(".RTF"), Qt::CaseInsensitive));
  // "sc_cnt_tabregcer".
  en("CheckBoxAddPfaEC", on("CheckBoxAddSerNrAutEC"));
  // "sc_pp_nrcrt": the distance only away from the centre.
  const int poz = Ctl<TRadioGroup>(this, "RadioGroupTipPozNrCrt")->ItemIndex();
  en("EditRealProcDistEtiNrCrt", poz >= 1 && poz <= 4);
  en("LabelEditRealProcDistEtiNrCrt", poz >= 1 && poz <= 4);
  // "sc_pp_tabnca".
  en("EditRealHmaxTabNCA", on("CheckBoxUseHmaxTabNCA"));
  // "sc_pp_tabparc" and "sc_pp_tabident".
  en("EditTextSubTitluAnxTP", on("CheckBoxAddSubTitluTP"));
  en("EditTextComplNoPropTP", on("CheckBoxComplNoPropTP"));
  en("EditTextComplNoActeTP", on("CheckBoxComplNoActeTP"));
  en("CheckBoxAddPfaTP", on("CheckBoxAddSerNrAutTP"));
  en("EditTextComplNoPropTI", on("CheckBoxComplNoPropTI"));
  en("EditTextComplNoActeTI", on("CheckBoxComplNoActeTI"));
}

void TOptPagesSC::LoadOptSectCad(const TOptSectCad& rec, const char* page) {
  auto want = [page](const char* key) { return !page || std::strcmp(page, key) == 0; };
  if (page && (want("sc_pp_planparc") || want("sc_pp_savedocs"))) return;
  if (want("sc_cnt_regcontest")) loadingRegister_ = true;
  if (want("sc_cnt_contest")) {
    // The state combo is rebuilt from the loaded states before its text is set.
    LoadBinds(this, BindsSC(), rec, "sc_cnt_contest");
    RebuildStateCombo();
  }
  for (const QString& key : Keys()) {
    const QByteArray k = key.toLatin1();
    if (key != QLatin1String("sc_cnt_contest") && want(k.constData())) LoadBinds(this, BindsSC(), rec, k.constData());
  }
  loadingRegister_ = false;
  if (want("sc_anexe"))
    for (size_t i = 0; i < 3; ++i) prnPaperAnxSC_[i] = rec.PrnPaperAnx[i];
  if (want("sc_anx_regcad"))
    for (int i : {0, 1, 2, 3, 4, 5, 6}) cfgTabs_[size_t(i)].CopyFrom(rec.CfgTabs[size_t(i)]);
  if (want("sc_anx_opis")) cfgTabs_[7].CopyFrom(rec.CfgTabs[7]);
  if (want("sc_anx_fisa"))
    for (int i : {8, 9, 10}) cfgTabs_[size_t(i)].CopyFrom(rec.CfgTabs[size_t(i)]);
  if (want("sc_anx_regcad") || want("sc_anx_opis") || want("sc_anx_fisa")) SetAnnexRowLabels();
  if (want("sc_cnt_regcontest")) SetRegisterButtons();
  if (want("sc_cnt_tabregcer")) {
    prnPaperAnxEC_ = rec.OptContest.PrnPaperAnx;
    cfgTabAnxEC_.CopyFrom(rec.OptContest.CfgTabAnxEC);
  }
  if (want("sc_pp_tabnca")) {
    cfgTabNCA_.CopyFrom(rec.CfgTabNCA);
    auto* fonts = Ctl<QComboBox>(this, "ComboBoxFontTabNCA");
    fonts->clear();
    if (fonts_ && fonts_->Count() > 0) {
      fonts->addItems(fonts_->FontNames());
      fonts->setCurrentIndex(fonts_->SelectFont(TFontLst::GetFontNameFromNameAndFile(rec.CfgTabNCA.Font)));
    } else {
      // No catalogue: the stored font stays as it is.
      fonts->addItem(rec.CfgTabNCA.Font.section(u';', 0, 0), rec.CfgTabNCA.Font);
      fonts->setCurrentIndex(0);
    }
  }
  if (want("sc_pp_tabparc")) {
    prnPaperAnxTP_ = rec.OptTabParc.PrnPaperAnx;
    cfgTabAnxTP_.CopyFrom(rec.OptTabParc.CfgTabAnxTP);
  }
  if (want("sc_pp_tabident")) {
    prnPaperAnxTI_ = rec.OptTabIdent.PrnPaperAnx;
    cfgTabAnxTI_.CopyFrom(rec.OptTabIdent.CfgTabAnxTI);
  }
  ApplyRules();
  ShowNcaFigures();
}

void TOptPagesSC::SaveOptSectCad(TOptSectCad& rec) const {
  rec.Init();
  SaveBinds(this, BindsSC(), rec);
  for (size_t i = 0; i < 3; ++i) static_cast<TPrnPaper&>(rec.PrnPaperAnx[i]) = prnPaperAnxSC_[i];
  for (size_t i = 0; i < cfgTabs_.size(); ++i) rec.CfgTabs[i].CopyFrom(cfgTabs_[i]);
  static_cast<TPrnPaper&>(rec.OptContest.PrnPaperAnx) = prnPaperAnxEC_;
  rec.OptContest.CfgTabAnxEC.CopyFrom(cfgTabAnxEC_);
  rec.CfgTabNCA.CfgTab.CopyFrom(cfgTabNCA_.CfgTab);
  auto* fonts = Ctl<QComboBox>(this, "ComboBoxFontTabNCA");
  if (fonts_ && fonts_->Count() > 0)
    rec.CfgTabNCA.Font = fonts_->GetSelectedFontNameAndFontFile(fonts->currentIndex());
  else
    rec.CfgTabNCA.Font = fonts->currentData().toString();
  static_cast<TPrnPaper&>(rec.OptTabParc.PrnPaperAnx) = prnPaperAnxTP_;
  rec.OptTabParc.CfgTabAnxTP.CopyFrom(cfgTabAnxTP_);
  static_cast<TPrnPaper&>(rec.OptTabIdent.PrnPaperAnx) = prnPaperAnxTI_;
  rec.OptTabIdent.CfgTabAnxTI.CopyFrom(cfgTabAnxTI_);
}

}  // namespace plovit::documents
