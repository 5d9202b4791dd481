#include "ProjConst.h"

#include <charconv>
#include <cmath>
#include <string>

namespace coordix {

const TProjListItem ProjList[kProjCount] = {
    {"aea", {9822, 0, 0, 0}, 2, 1, 1, 2, "Albers Equal Area"},
    {"aeqd", {0, 0, 0, 0}, 2, 4, 1, 5, "Azimuthal Equidistant (J.P. Snyder formulas)"},
    {"aeqdguam", {9831, 0, 0, 0}, 1, 4, 1, 5, "Guam (Azimuthal Equidistant)"},
    {"aeqdmod", {9832, 0, 0, 0}, 1, 4, 1, 5, "Modified Azimuthal Equidistant (for Micronesia)"},
    {"alsk", {0, 0, 0, 0}, 2, 2, 1, 5, "Mod. Stererographics of Alaska"},
    {"bipc", {0, 0, 0, 0}, 0, 2, 1, 2, "Bipolar conic of western hemisphere"},
    {"bonne", {9827, 0, 0, 0}, 2, 1, 1, 3, "Bonne (Werner for lat.1sp = 90°)"},
    {"bonnes", {9828, 0, 0, 0}, 2, 1, 1, 3, "Bonne (South Orientated)"},
    {"cass", {9806, 0, 0, 0}, 2, 4, 1, 0, "Cassini-Soldner"},
    {"casshyp", {9833, 0, 0, 0}, 1, 4, 1, 0, "Hyperbolic Cassini-Soldner"},
    {"cc", {0, 0, 0, 0}, 0, 4, 1, 0, "Central Cylindrical"},
    {"cea", {9835, 9834, 0, 0}, 2, 1, 1, 0, "Cylindrical Equal Area (Normal)"},
    {"tcea", {0, 0, 0, 0}, 2, 1, 1, 0, "Cylindrical Equal Area (Transverse)"},
    {"ocea", {0, 0, 0, 0}, 2, 1, 1, 0, "Cylindrical Equal Area (Oblique)"},
    {"collg", {0, 0, 0, 0}, 0, 1, 1, 1, "Collignon"},
    {"eck1", {0, 0, 0, 0}, 0, 4, 1, 1, "Eckert I"},
    {"eck2", {0, 0, 0, 0}, 0, 1, 1, 1, "Eckert II"},
    {"eck3", {0, 0, 0, 0}, 0, 4, 1, 1, "Eckert III"},
    {"eck4", {0, 0, 0, 0}, 0, 1, 1, 1, "Eckert IV"},
    {"eck5", {0, 0, 0, 0}, 0, 4, 1, 1, "Eckert V"},
    {"eck6", {0, 0, 0, 0}, 0, 1, 1, 1, "Eckert VI"},
    {"eqc", {1028, 1029, 0, 0}, 2, 4, 1, 0, "Equidistant Cylindrical"},
    {"eqdc", {1119, 0, 0, 0}, 2, 4, 1, 2, "Equidistant Conic"},
    {"euler", {0, 0, 0, 0}, 0, 4, 1, 2, "Euler (Equidistant Conic)"},
    {"fahey", {0, 0, 0, 0}, 0, 4, 1, 1, "Fahey (Modified Gall)"},
    {"fouc", {0, 0, 0, 0}, 0, 1, 1, 1, "Foucaut Stereographic Equivalent"},
    {"fouc_s", {0, 0, 0, 0}, 0, 4, 1, 1, "Foucaut Sinusoidal"},
    {"gall", {0, 0, 0, 0}, 0, 4, 1, 0, "Gall Stereographic Cylindrical"},
    {"gnom", {0, 0, 0, 0}, 0, 4, 1, 5, "Gnomonic"},
    {"gs48", {0, 0, 0, 0}, 0, 2, 1, 5, "Mod. Stererographics of 48 U.S."},
    {"gs50", {0, 0, 0, 0}, 2, 2, 1, 5, "Mod. Stererographics of 50 U.S."},
    {"hatano", {0, 0, 0, 0}, 0, 1, 1, 1, "Hatano Asymmetrical Equal Area"},
    {"imw_p", {0, 0, 0, 0}, 2, 4, 1, 4, "International Map of the World (Modified Polyconic)"},
    {"kav5", {0, 0, 0, 0}, 0, 1, 1, 1, "Kavraiskiy V"},
    {"kav7", {0, 0, 0, 0}, 0, 4, 1, 1, "Kavraiskiy VII"},
    {"krovak", {9819, 0, 0, 0}, 2, 2, 1, 2, "Krovak Oblique Conformal Conic"},
    {"krovaki", {1041, 0, 0, 0}, 2, 2, 1, 2, "Krovak Oblique Conformal Conic (North Orientated)"},
    {"labrd", {9813, 0, 0, 0}, 2, 2, 1, 0, "Laborde Oblique Mercator"},
    {"laea", {9820, 1027, 0, 0}, 2, 1, 1, 5, "Lambert Azimuthal Equal Area"},
    {"lcc1sp", {9801, 0, 0, 0}, 2, 2, 1, 2, "Lambert Conic Conformal (1SP)"},
    {"lcc2sp", {9802, 0, 0, 0}, 2, 2, 1, 2, "Lambert Conic Conformal (2SP)"},
    {"lcc1spw", {9826, 0, 0, 0}, 2, 2, 1, 2, "Lambert Conic Conformal (1SP) West Orientated"},
    {"lcc2spb", {9803, 0, 0, 0}, 2, 2, 1, 2, "Lambert Conic Conformal (2SP) Belgium"},
    {"lcnc", {9817, 0, 0, 0}, 1, 5, 1, 2, "Lambert Conic Near-Conformal"},
    {"lee_os", {0, 0, 0, 0}, 0, 2, 1, 5, "Lee Oblated Stereographic"},
    {"loxim", {0, 0, 0, 0}, 0, 4, 1, 1, "Loximuthal"},
    {"mbt_s", {0, 0, 0, 0}, 0, 1, 1, 1, "McBryde-Thomas Flat-Polar Sine (No. 1)"},
    {"mbt_fps", {0, 0, 0, 0}, 0, 1, 1, 1, "McBryde-Thomas Flat-Pole Sine (No. 2)"},
    {"mbtfpp", {0, 0, 0, 0}, 0, 1, 1, 1, "McBride-Thomas Flat-Polar Parabolic (No. 5)"},
    {"mbtfpq", {0, 0, 0, 0}, 0, 1, 1, 1, "McBryde-Thomas Flat-Polar Quartic (No. 4)"},
    {"mbtfps", {0, 0, 0, 0}, 0, 1, 1, 1, "McBryde-Thomas Flat-Polar Sinusoidal (No. 3)"},
    {"merc1sp", {9804, 1026, 0, 0}, 2, 2, 1, 0, "Mercator (1SP) (Variant A)"},
    {"merc2sp", {9805, 0, 0, 0}, 2, 2, 1, 0, "Mercator (2SP) (Variant B)"},
    {"mercpse", {1024, 0, 0, 0}, 2, 3, 1, 0, "Popular Visualisation Pseudo Mercator"},
    {"mil_os", {0, 0, 0, 0}, 0, 2, 1, 5, "Miller Oblated Stereographic"},
    {"mill", {0, 0, 0, 0}, 0, 4, 1, 0, "Miller Cylindrical"},
    {"moll", {0, 0, 0, 0}, 0, 1, 1, 1, "Mollweide"},
    {"murd1", {0, 0, 0, 0}, 0, 4, 1, 2, "Murdoch I (Equidistant Conic)"},
    {"murd2", {0, 0, 0, 0}, 0, 4, 1, 2, "Murdoch II"},
    {"murd3", {0, 0, 0, 0}, 0, 4, 1, 2, "Murdoch III (Equidistant Conic, minimum error)"},
    {"nell", {0, 0, 0, 0}, 0, 1, 1, 1, "Nell"},
    {"nell_h", {0, 0, 0, 0}, 0, 4, 1, 1, "Nell-Hammer"},
    {"nzmg", {9811, 0, 0, 0}, 1, 2, 1, 6, "New Zealand Map Grid"},
    {"omerc", {9815, 9814, 0, 0}, 2, 2, 1, 0, "Hotine Oblique Mercator (Variant B)"},
    {"hotomerc", {9812, 0, 0, 0}, 2, 2, 1, 0, "Hotine Oblique Mercator (Variant A)"},
    {"ortho", {9840, 0, 0, 0}, 2, 4, 1, 5, "Orthographic"},
    {"pconic", {0, 0, 0, 0}, 0, 4, 1, 2, "Perspective Conic"},
    {"ups", {9810, 0, 0, 0}, 2, 2, 1, 5, "Polar Stereographic Variant A (Universal)"},
    {"psb", {9829, 0, 0, 0}, 2, 2, 1, 5, "Polar Stereographic Variant B"},
    {"psc", {9830, 0, 0, 0}, 2, 2, 1, 5, "Polar Stereographic Variant C"},
    {"psepc", {9825, 0, 0, 0}, 2, 4, 1, 1, "Pseudo Plate Carrée"},
    {"poly", {9818, 0, 0, 0}, 2, 4, 1, 4, "American Polyconic"},
    {"putp1", {0, 0, 0, 0}, 0, 4, 1, 1, "Putnins P1"},
    {"putp2", {0, 0, 0, 0}, 0, 1, 1, 1, "Putnins P2"},
    {"putp3", {0, 0, 0, 0}, 0, 4, 1, 1, "Putnins P3"},
    {"putp3p", {0, 0, 0, 0}, 0, 4, 1, 1, "Putnins P3p"},
    {"putp4", {0, 0, 0, 0}, 0, 1, 1, 1, "Putnins P4 (Craster Parabolic)"},
    {"putp4p", {0, 0, 0, 0}, 0, 1, 1, 1, "Putnins P4p"},
    {"putp5", {0, 0, 0, 0}, 0, 4, 1, 1, "Putnins P5"},
    {"putp5p", {0, 0, 0, 0}, 0, 4, 1, 1, "Putnins P5p"},
    {"putp6", {0, 0, 0, 0}, 0, 1, 1, 1, "Putnins P6"},
    {"putp6p", {0, 0, 0, 0}, 0, 1, 1, 1, "Putnins P6p"},
    {"qua_aut", {0, 0, 0, 0}, 0, 1, 1, 1, "Quartic Authalic"},
    {"sinu", {0, 0, 0, 0}, 2, 1, 1, 1, "Sinusoidal (Sanson-Flamsteed)"},
    {"somerc", {0, 0, 0, 0}, 2, 2, 1, 0, "Swiss Oblique Mercator"},
    {"sterea", {9809, 0, 0, 0}, 2, 2, 1, 5, "Oblique Stereographic"},
    {"stere", {0, 0, 0, 0}, 2, 2, 1, 5, "Stereographic (J.P. Snyder formulas)"},
    {"topoc", {9837, 9836, 0, 0}, 2, 4, 1, 5, "Topocentric local"},
    {"tissot", {0, 0, 0, 0}, 0, 1, 1, 2, "Tissot"},
    {"tmerc", {9807, 1111, 0, 0}, 2, 2, 1, 0, "Transverse Mercator"},
    {"tmerczg", {9824, 0, 0, 0}, 2, 2, 1, 0, "Transverse Mercator Zoned Grid System"},
    {"tmercso", {9808, 0, 0, 0}, 2, 2, 1, 0, "Transverse Mercator (South Orientated)"},
    {"utm", {0, 0, 0, 0}, 2, 2, 1, 0, "Universal Transverse Mercator (UTM)"},
    {"vandg", {0, 0, 0, 0}, 0, 4, 1, 6, "Van der Grinten"},
    {"vertp", {9838, 0, 0, 0}, 2, 4, 0, 5, "Vertical Perspective"},
    {"vertpo", {9839, 0, 0, 0}, 2, 4, 0, 5, "Vertical Perspective (Orthographic case)"},
    {"vitk1", {0, 0, 0, 0}, 0, 4, 1, 2, "Vitkovskiy I (Equidistant Conic)"},
    {"wag1", {0, 0, 0, 0}, 0, 1, 1, 1, "Wagner I (Kavraiskiy VI)"},
    {"wag2", {0, 0, 0, 0}, 0, 4, 1, 1, "Wagner II"},
    {"wag3", {0, 0, 0, 0}, 0, 4, 1, 1, "Wagner III"},
    {"wag4", {0, 0, 0, 0}, 0, 1, 1, 1, "Wagner IV"},
    {"wag5", {0, 0, 0, 0}, 0, 4, 1, 1, "Wagner V"},
    {"wag6", {0, 0, 0, 0}, 0, 4, 1, 1, "Wagner VI"},
    {"weren", {0, 0, 0, 0}, 0, 1, 1, 1, "Werenskiold I"},
    {"wink1", {0, 0, 0, 0}, 0, 4, 1, 1, "Winkel I"},
    {"wink2", {0, 0, 0, 0}, 0, 4, 0, 1, "Winkel II"},
    {"krovakM", {1042, 0, 0, 0}, 2, 2, 1, 2, "Krovak Oblique Conformal Conic Modified"},
    {"krovakMi", {1043, 0, 0, 0}, 2, 2, 1, 2, "Krovak Oblique Conformal Conic Modified (North Orientated)"},
    {"merc2spC", {1044, 1108, 0, 0}, 2, 2, 1, 0, "Mercator (2SP) (Variant C)"},
    {"tungrid", {9816, 0, 0, 0}, 2, 4, 1, 0, "Tunisia Mining Grid"},
    {"lcc2spm", {1051, 0, 0, 0}, 2, 2, 1, 2, "Lambert Conic Conformal (2SP) Michigan"},
    {"colurb", {1052, 0, 0, 0}, 2, 5, 1, 5, "Colombia Urban Projection"},
    {"eqearth", {1078, 0, 0, 0}, 2, 1, 1, 1, "Equal Earth"},
    {"lcc1spp", {1102, 0, 0, 0}, 2, 2, 1, 2, "Lambert Conic Conformal (1SP variant B)"},
    {"locortho", {1130, 0, 0, 0}, 2, 4, 1, 5, "Local Orthographic"},
    {"aeqdkar", {1125, 0, 0, 0}, 2, 4, 1, 5, "Azimuthal Equidistant (Charles F. F. Karney formulas)"},
};

const TGrupProjItem ProjGroupNames[7] = {
    {"Cylindrical Projections"},   {"Pseudocylindrical Projections"},
    {"Conic Projections"},         {"Pseudoconic Projections"},
    {"Polyconic Projections"},     {"Azimuthal Projections"},
    {"Miscellaneous Projections"},
};

const TPrimMeridItem PrimMeridList[kPrimMeridCount] = {
    {8901, "Greenwich", 0},
    {8902, "Lisbon", -9.13190611111},
    {8903, "Paris", 2.33722916667},
    {8904, "Bogota", -74.08091666667},
    {8905, "Madrid", -3.68793888889},
    {8906, "Rome", 12.45233333333},
    {8907, "Bern", 7.43958333333},
    {8908, "Jakarta", 106.80771944444},
    {8909, "Ferro", -17.66666666667},
    {8910, "Brussels", 4.367975},
    {8911, "Stockholm", 18.05827777778},
    {8912, "Athens", 23.7163375},
    {8913, "Oslo", 10.72291666667},
    {8914, "Paris RGS", 2.33720833333},
};

const TEllipsoidItem EllipsoidList[kEllipsoidCount] = {
    {"Sphere", 7047, 6370997, 0, "Authalic Sphere derived from Clarke 1866 (r=6370997)"},
    {"SphereI", 7057, 6371228, 0, "Authalic Sphere derived from International 1924 (r=6371228)"},
    {"SphereC", 7052, 6370997, 0, "Authalic Sphere Clarke 1866 (r=6370997)"},
    {"SphereS", 7035, 6371000, 0, "Authalic Sphere. Superseded by GRS 1980 authalic sphere"},
    {"SphereW", 7048, 6371007, 0, "Authalic Sphere derived from GRS 1980 (r=6371007)"},
    {"SphereP", 7059, 6378137, 0, "Popular Visualisation Sphere, (r = a GRS80 and WGS84)"},
    {"SphereO", 0, 6371221, 0, "Other Sphere (r=6371221)"},
    {"Airy", 7001, 6377563.396, 299.3249646, "Airy 1830"},
    {"Mod_airy", 7002, 6377340.189, 299.3249646, "Airy (modified) 1849"},
    {"Woff_airy", 0, 6377542.178, 299.325, "Airy (War Office)"},
    {"Andrae", 0, 6377104.43, 300, "Andrae 1876 (Den., Iclnd.)"},
    {"APL4.5", 0, 6378144, 298.23, "Appl. Physics. 4.5"},
    {"APL4.9", 0, 6378137, 298.25, "Appl. Physics. 4.9 (1965)"},
    {"Aust_SA", 7003, 6378160, 298.25, "Australian National 1965 & South American 1969"},
    {"ATS77", 7041, 6378135, 298.257, "Average Terrestrial System 1977"},
    {"Bessel", 7004, 6377397.155, 299.1528128, "Bessel 1841"},
    {"Bess_Jap", 0, 6377397.155, 299.152815351, "Bessel 1841 (Japan)"},
    {"Bess_Nam", 7006, 6377483.865, 299.1528128, "Bessel 1841 (Namibia)"},
    {"Bess_NamGLM", 7046, 6377397.155, 299.1528128, "Bessel 1841 (Namibia) GLM"},
    {"Bess_Nor", 7005, 6377492.018, 299.1528128, "Bessel modified (Norway)"},
    {"Bess_Swe", 0, 6377492.019, 299.1528128, "Bessel modified (Sweden)"},
    {"CGCS2000", 1024, 6378137, 298.2572221, "CGCS2000 (China)"},
    {"Clrk58", 0, 6378293.639, 294.26068, "Clarke 1858/II solution"},
    {"Clrk58_mod", 7007, 6378293.645, 294.26, "Clarke 1858 modified (AUSLIG)"},
    {"Clrk66", 7008, 6378206.4, 294.978698214, "Clarke 1866 (NAD-27)"},
    {"Clrk66_Mich", 7009, 6378450.048, 294.9786982, "Clarke 1866 modified for Michigan"},
    {"Clrk80", 0, 6378249.145, 293.4663, "Clarke 1880 modified"},
    {"Clrk80_IGN", 7011, 6378249.2, 293.466021293629, "Clarke 1880 (IGN)"},
    {"Clrk80_RGS", 7012, 6378249.145, 293.465, "Clarke 1880 (RGS)"},
    {"Clrk80_Arc", 7013, 6378249.145, 293.4663077, "Clarke 1880 (Arc) 1950"},
    {"Clrk80_Ben", 7010, 6378300.789, 293.466315539, "Clarke 1880 (Benoit) modified for Palestine"},
    {"Clrk80_Cape", 0, 6378249.145, 293.4663077, "Clarke 1880 (Cape)"},
    {"Clrk80_Fiji", 7055, 6378306.37, 293.4663077, "Clarke 1880 (Fiji)"},
    {"Clrk80_ft", 7034, 6378306.37, 293.466307656, "Clarke 1880 [ft])"},
    {"Clrk80_Jam", 0, 6378249.136, 293.46631, "Clarke 1880 modified for Jamaica"},
    {"Clrk80_SGA", 7014, 6378249.2, 293.46598, "Clarke 1880 (SGA 1922) mod. for Merchich or ATF"},
    {"Clrk80_Syr", 0, 6378247.842, 293.4663517, "Clarke 1880 modified for Syria"},
    {"CPM", 0, 6375738.7, 334.29, "Comm. des Poids et Mesures 1799"},
    {"Danish", 7051, 6377019.27, 300, "Danish 1876"},
    {"Delmbr_ini", 0, 6376985.228, 308.64, "Delambre 1810"},
    {"Delmbr", 0, 6376428, 311.5, "Delambre 1810 (Belgium)"},
    {"Delmbr_CF", 0, 6376985, 308.64, "Delambre (Carte de France)"},
    {"Engelis", 0, 6378136.05, 298.2566, "Engelis 1985"},
    {"ETRS89", 0, 6378137, 298.257222101, "ETRS 1989 (GRS80)"},
    {"Evrst", 0, 6377299.366, 300.80172, "Everest 1830 (Definition)"},
    {"Evrst30", 7015, 6377276.345, 300.8017, "Everest 1830 (1937 Adjustment)"},
    {"Evrst62", 7044, 6377301.243, 300.8017255, "Everest 1830 (1962 Definition)"},
    {"EvrstSS", 7016, 6377298.556, 300.8017, "Everest 1830 (1967 Def.) Brunei, Timbalai, Sabah & Sarawak"},
    {"Evrst75", 7045, 6377299.151, 300.8017255, "Everest 1830 (1975 Definition)"},
    {"Evrst75K", 0, 6377301.243, 300.801737, "Everest 1830 (1975 Definition) mod. for Kalianpur"},
    {"Evrst48", 7018, 6377304.063, 300.8017, "Everest 1948 mod. for Kertau (W. Malaysia & Singapore)"},
    {"Evrst56", 0, 6377301.243, 300.8017, "Everest 1956 (India)"},
    {"Evrst69", 7056, 6377295.664, 300.8017, "Everest 1969 (W. Malaysia)"},
    {"Evrst_Pak", 7042, 6377309.613, 300.8017, "Everest (Pakistan)"},
    {"Fschr60", 0, 6378166, 298.3, "Fischer (Mercury Datum) 1960"},
    {"Fschr60m", 0, 6378155, 298.3, "Fischer 1960 modified for South Asia"},
    {"Fschr68", 0, 6378150, 298.3, "Fischer 1968"},
    {"GEM_10C", 7031, 6378137, 298.2572236, "GEM 10C Gravity Potential Model"},
    {"Germaine", 0, 6378284, 294, "Germaine (Djibouti)"},
    {"GRS67", 7036, 6378160, 298.247167427, "GRS 1967 (IUGG, 1967)"},
    {"GRS80", 7019, 6378137, 298.257222101, "GRS 1980 (IUGG, 1980)"},
    {"Helmert", 7020, 6378200, 298.3, "Helmert 1906"},
    {"Hough", 7053, 6378270, 297, "Hough 1960"},
    {"Hughes80", 7058, 6378273, 298.279411123, "Hughes 1980"},
    {"IAG75", 7049, 6378140, 298.257, "IAG 1975"},
    {"IAU76", 0, 6378140, 298.257, "IAU 1976"},
    {"Indon_nat", 7021, 6378160, 298.247, "Indonesian National 1974"},
    {"Intl24", 7022, 6378388, 297, "International 1924 (Hayford 1909)"},
    {"Intl67", 7050, 6378160, 298.25, "International 1967 (IUGG 67)"},
    {"New_intl", 0, 6378157.5, 298.25, "International (New) 1967"},
    {"Intl75", 0, 6378140, 298.257, "International 1975 (IUGG 1975)"},
    {"ITRF_Mex", 0, 6378137, 298.257221538, "ITRF (Mexico)"},
    {"Kaula_ini", 0, 6378165, 292.3, "Kaula"},
    {"Kaula", 0, 6378163, 298.24, "Kaula 1961"},
    {"Kras40", 7024, 6378245, 298.3, "Krasovski 1940"},
    {"Krayen", 0, 6376950.4, 309.65, "Krayenhoff 1827"},
    {"Lerch", 0, 6378139, 298.257, "Lerch 1979"},
    {"Mprts", 0, 6397300, 191, "Maupertius 1738"},
    {"MERIT", 0, 6378137, 298.257, "MERIT 1983"},
    {"NWL9D", 7025, 6378145, 298.25, "NWL9D Naval Weapons Lab., 1965 (Transit Precise Ephemeris)"},
    {"NWL10D", 0, 6378135, 298.26, "NWL10D Naval Weapons Lab. (Transit Broadcast Ephemeris)"},
    {"OSU86F", 7032, 6378136.2, 298.2572236, "OSU86 gravity potential (geoidal) model"},
    {"OSU91A", 7033, 6378136.3, 298.2572236, "OSU91 gravity potential (geoidal) model"},
    {"Plessis", 7027, 6376523, 308.64, "Plessis 1817 (France, IGN Paris)"},
    {"Pless_rec", 0, 6376523.994, 308.624807, "Plessis Reconstituted"},
    {"SEasia", 0, 6378155, 298.3, "Southeast Asia"},
    {"SGS85", 0, 6378136, 298.257, "Soviet Geodetic System 1985"},
    {"SGS90", 7054, 6378136, 298.257839303, "Soviet Geodetic System 1990 (PZ-90)"},
    {"Struve", 7028, 6378298.3, 294.73, "Struve"},
    {"Struve60", 0, 6378297, 294.73, "Struve 1860"},
    {"Svanberg", 0, 6376797, 304.2506, "Svanberg"},
    {"Walbeck", 0, 6376896, 302.78, "Walbeck 1819"},
    {"Waroff", 0, 6378300.583, 296, "War Office"},
    {"Waroff24", 7029, 6378300, 296, "War Office 1924 (McCaw)"},
    {"WGS60", 0, 6378165, 298.3, "WGS 1960"},
    {"WGS66", 0, 6378145, 298.25, "WGS 1966"},
    {"WGS72", 7043, 6378135, 298.26, "WGS 1972"},
    {"WGS84", 7030, 6378137, 298.257223563, "WGS 1984"},
};

const char* const ElemProjKeys[kElemProjKeyCount] = {
    "TipProi",      "Nproi",        "Borigin",      "Lorigin",
    "B1spOrAzim",   "B2spOrAngSkw", "KoFact",       "EFals",
    "NFals",        "ElipHo",       "ElipHv",       "Nweight",
    "UTMzone",      "UseCoefConst", "CoefBLtoNE",   "CoefNEtoBL",
    "MaCoefBLtoNE", "MbCoefBLtoNE", "MACoefNEtoBL", "MBCoefNEtoBL",
    "CoefKrovakMod", "VeCoefKrovakMod", "Xo",       "Yo",
    "Ho",
};

namespace {

// Polynomial Stereo 70 from Krasovski 1940 geodetic coordinates.
constexpr TMatrCoef kMaPLtoNE = {{
    {0, 3752.1457111, 0.3359127, -5.75e-05},
    {308758.9579813, -99.9280966, -0.0622287, 0},
    {75.3584967, -6.6748691, 0.0002261, 0},
    {60.2162733, -0.0713046, 0, 0},
    {-0.0148571, -0.0025911, 0, 0},
    {0.0142609, 0, 0, 0},
    {-0.0215834, 0, 0, 0},
}};
constexpr TMatrCoef kMbPLtoNE = {{
    {215179.4208377, -23.2138674, -0.0086455, 0},
    {-10767.8386289, -1.9281015, 0.0004969, 0},
    {-128.6600287, 0.1316098, 0, 0},
    {-2.1060912, 0.0023711, 0, 0},
    {-0.0495324, 0, 0, 0},
    {0.0004263, 0, 0, 0},
    {0, 0, 0, 0},
}};
constexpr TMatrCoef kMANEtoPL = {{
    {0, -26.2457302, 0.0033123, -2e-07},
    {3238.7724276, -0.6202059, 0.0001735, 0},
    {-0.2560279, -0.0099813, 5.5e-06, 0},
    {-0.0662169, -0.0001893, 0, 0},
    {3.13e-05, -3.1e-06, 0, 0},
    {2.4e-06, 0, 0, 0},
    {0, 0, 0, 0},
}};
constexpr TMatrCoef kMBNEtoPL = {{
    {4647.2845596, -0.5020804, 0.0001125, 0},
    {75.3195104, -0.0289995, 1.09e-05, 0},
    {1.5062413, -0.0011247, 0, 0},
    {0.0289995, -3.63e-05, 0, 0},
    {0.0005624, 0, 0, 0},
    {1.09e-05, 0, 0, 0},
    {0, 0, 0, 0},
}};
constexpr TVectKrovakCoef kKrovakMod = {
    0.02946529277,   0.02515965696,    1.193845912e-07, -4.668270147e-07,
    9.233980362e-12, 1.523735715e-12,  1.696780024e-18, 4.408314235e-18,
    -8.331083518e-24, -3.689471323e-24};

// The text before the first separator, blanks trimmed at both ends.
std::string FieldBefore(const std::string& s, char sep, std::size_t& rawLen) {
  std::size_t p = s.find(sep);
  std::string f = p == std::string::npos ? s : s.substr(0, p);
  rawLen = f.size();
  std::size_t b = f.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  std::size_t e = f.find_last_not_of(' ');
  return f.substr(b, e - b + 1);
}

// A number in the program's format ("." decimal separator), 0 when the text
// is not a number or lies outside +-1.6e306.
double StrToRealOr0(const std::string& t) {
  if (t.empty()) return 0;
  const char* b = t.data();
  const char* e = b + t.size();
  if (*b == '+') ++b;
  double v = 0;
  auto r = std::from_chars(b, e, v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v)) return 0;
  if (v < -1.6e306 || v > 1.6e306) return 0;
  return v;
}

template <std::size_t N>
void ParseValues(const QString& text, double* out) {
  std::string rest = text.toStdString();
  for (std::size_t i = 0; i < N; ++i) {
    if (rest.empty()) {
      out[i] = 0;
      continue;
    }
    std::size_t rawLen = 0;
    std::string f = FieldBefore(rest, ';', rawLen);
    out[i] = StrToRealOr0(f);
    rest = rawLen + 1 >= rest.size() ? std::string() : rest.substr(rawLen + 1);
  }
}

}  // namespace

const TMatrCoefConst& DefaultMatrCoefConst() {
  static const TMatrCoefConst def = [] {
    TMatrCoefConst d;
    d.NameCoefPLtoNE = QString::fromUtf8("Krasovski '40 (\u03c6,\u03bb) \u2192 Stereo '70 (N,E)");
    d.Ma_CoefPLtoNE = kMaPLtoNE;
    d.Mb_CoefPLtoNE = kMbPLtoNE;
    d.MA_CoefNEtoPL = kMANEtoPL;
    d.MB_CoefNEtoPL = kMBNEtoPL;
    return d;
  }();
  return def;
}

const TVectCoefKrovakMod& DefaultVectCoefKrovakMod() {
  static const TVectCoefKrovakMod def = [] {
    TVectCoefKrovakMod d;
    d.NameCoefKrovakMod = QString::fromUtf8("Bessel '41 (\u03c6,\u03bb) \u21c4 S-JTSK/05 (N,E)");
    d.Ve_CoefKrovakMod = kKrovakMod;
    return d;
  }();
  return def;
}

TProjections ProjectionFromKey(const QString& key) {
  if (key.isEmpty()) return PJaea;
  const QByteArray k = key.toUtf8();
  for (int i = 0; i < kProjCount; ++i)
    if (k == ProjList[i].Key) return TProjections(i);
  return PJaea;
}

TPrimMerid PrimeMeridianFromName(const QString& name) {
  // Only the letters a to z are upper-cased.
  auto upper = [](QString s) {
    for (auto& ch : s)
      if (ch >= QChar(u'a') && ch <= QChar(u'z')) ch = QChar(ch.unicode() - 32);
    return s;
  };
  const QString n = upper(name);
  for (int i = 0; i < kPrimMeridCount; ++i)
    if (n == upper(QString::fromUtf8(PrimMeridList[i].Name))) return TPrimMerid(i);
  return pmGreenwich;
}

bool ProjIsInvertible(TProjections kind) {
  return kind < kProjCount && ProjList[kind].Invertible == 1;
}
bool ProjUsesHeight(TProjections kind) {
  return kind == PJtopoc || kind == PJvertp || kind == PJvertpo;
}
bool IsTopocentricProj(TProjections kind) { return kind == PJtopoc; }

QString ProjKey(TProjections kind) {
  return kind < kProjCount ? QString::fromUtf8(ProjList[kind].Key) : QString();
}
QString ProjName(TProjections kind) {
  return kind < kProjCount ? QString::fromUtf8(ProjList[kind].Name) : QString();
}

bool SameWithinTol(double a, double b, double tol) { return std::fabs(a - b) < tol; }

bool SameMatrCoef(const TMatrCoef& a, const TMatrCoef& b, double tol) {
  for (int k = 0; k < 7; ++k)
    for (int j = 0; j < 4; ++j)
      if (!SameWithinTol(a[k][j], b[k][j], tol)) return false;
  return true;
}

bool SameMatrCoefConst(const TMatrCoefConst& a, const TMatrCoefConst& b, double tol) {
  return a.NameCoefPLtoNE == b.NameCoefPLtoNE && a.NameCoefNEtoPL == b.NameCoefNEtoPL &&
         SameMatrCoef(a.Ma_CoefPLtoNE, b.Ma_CoefPLtoNE, tol) &&
         SameMatrCoef(a.Mb_CoefPLtoNE, b.Mb_CoefPLtoNE, tol) &&
         SameMatrCoef(a.MA_CoefNEtoPL, b.MA_CoefNEtoPL, tol) &&
         SameMatrCoef(a.MB_CoefNEtoPL, b.MB_CoefNEtoPL, tol);
}

bool SameVectCoefKrovakMod(const TVectCoefKrovakMod& a, const TVectCoefKrovakMod& b,
                           double tol) {
  if (a.NameCoefKrovakMod != b.NameCoefKrovakMod) return false;
  for (int i = 0; i < 10; ++i)
    if (!SameWithinTol(a.Ve_CoefKrovakMod[i], b.Ve_CoefKrovakMod[i], tol)) return false;
  return true;
}

bool SameElemProj(const TElemProj& a, const TElemProj& b, double tol) {
  if (a.Tproj != b.Tproj || a.Nproj != b.Nproj) return false;
  const double ra[] = {a.Porigin, a.Lorigin, a.P1spOrAzim, a.P2spOrAngSkw, a.KoFact,
                       a.EFals,   a.NFals,   a.ElipHo,     a.ElipHv,       a.Nweight};
  const double rb[] = {b.Porigin, b.Lorigin, b.P1spOrAzim, b.P2spOrAngSkw, b.KoFact,
                       b.EFals,   b.NFals,   b.ElipHo,     b.ElipHv,       b.Nweight};
  for (int i = 0; i < 10; ++i)
    if (!SameWithinTol(ra[i], rb[i], tol)) return false;
  if (a.UTMzone != b.UTMzone || a.UseCoefConst != b.UseCoefConst) return false;
  if (!SameMatrCoefConst(a.MatrCoefConst, b.MatrCoefConst, tol)) return false;
  if (!SameVectCoefKrovakMod(a.VectCoefKrovak, b.VectCoefKrovak, tol)) return false;
  return SameWithinTol(a.Xo, b.Xo, tol) && SameWithinTol(a.Yo, b.Yo, tol) &&
         SameWithinTol(a.Ho, b.Ho, tol) && a.plainUM == b.plainUM;
}

void ParseMatrCoef(const QString& text, TMatrCoef& m) {
  if (text.isEmpty()) return;
  double v[28];
  ParseValues<28>(text, v);
  for (int k = 0; k < 7; ++k)
    for (int j = 0; j < 4; ++j) m[k][j] = v[k * 4 + j];
}

void MatrCoefFromText(const QString& text, const TMatrCoef& def, TMatrCoef& m) {
  if (text.isEmpty()) m = def;
  else ParseMatrCoef(text, m);
}

void ParseVectKrovakCoef(const QString& text, TVectKrovakCoef& v) {
  if (text.isEmpty()) return;
  ParseValues<10>(text, v.data());
}

void VectKrovakCoefFromText(const QString& text, const TVectKrovakCoef& def,
                            TVectKrovakCoef& v) {
  if (text.isEmpty()) v = def;
  else ParseVectKrovakCoef(text, v);
}

void TElemProj::SetParamsOldProj() {
  if (Tproj == PJpsc && std::fabs(Porigin) >= 1e-13 && std::fabs(P1spOrAzim) < 1e-13) {
    P1spOrAzim = Porigin;
    Porigin = 0;
  }
}

}  // namespace coordix
