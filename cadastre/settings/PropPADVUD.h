// The 23 layout sizes of the site-and-boundary plan annex, in paper
// millimetres, indexed by TPropPAD, with the program's defaults. They are
// stored in the section "GridPropAnexaPAD" under "PropPAD0" ... "PropPAD22".
#pragma once

#include <array>

namespace plovit::cadastre {

enum TPropPAD : int {
  ppDistDesTab, ppSpatiuChen, ppMargHorizCel, ppHtxtNrAnexa, ppHTxtTitlu, ppHTxtScara, ppHTxtTab,
  ppHTxtNotaConfirm, ppHRandTabNrCadCF, ppHRandTab, ppHRubSituatii, ppHCapTabImobile, ppHRubDateRefTC,
  ppHCapTabDateTC, ppHRubSuprafete, ppHRubSemnaturi, ppGrosLinDemarcTab, ppGrosLinTabCel, ppGrosPolyTeren,
  ppGrosPolyConstr, ppLatTabSupCoo, ppHRandTabSupCoo, ppLatTabFormatA3,
};

inline constexpr int kPropPADCount = 23;

using TPropPADValues = std::array<double, kPropPADCount>;

inline constexpr TPropPADValues kPropPADDefaults = {2.0,  5.0,  1.5,  2.8,  3.5, 2.8, 2.2,  1.8,
                                                    5.2,  4.2,  10.0, 12.0, 7.0, 8.0, 9.0,  36.0,
                                                    0.34, 0.18, 0.2,  0.4,  54.0, 3.15, 130.0};

}  // namespace plovit::cadastre
