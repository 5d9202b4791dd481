#!/usr/bin/env python3
"""Writes cpxml.xsd and cgxml.xsd (XSD 1.0) from the element tables of the
exchange XML: python3 make_ancpi_xsd.py OUTDIR.

Rules per child: A always, NE non-empty, N0 not "0", NEN0 non-empty and not
"0", CG CGXML only, CGNE CGXML only and non-empty, CPNE CPXML only and
non-empty, CGA_CPNE CGXML always and CPXML non-empty."""
import sys
from xml.sax.saxutils import quoteattr

OPER = ["UPDATE_DATA_LAND", "UPDATE_DATA_UI", "AMALGAMATION", "DISMEMBER_AMALGAMATION_UI", "CREATE_UI",
        "DISMEMBER", "FIRST_REGISTRATION", "FIRST_REGISTRATION_UI", "RECREATE_UI", "TECH_APPROVAL",
        "JUDICIAL_EXPERTISE", "RECTIFY_BOUNDARIES", "RECTIFY_LAND", "TECH_WRITE_TP", "GENERAL_CADASTRE",
        "amalgamation"]
STREET = ["AL", "BDUL", "CAL", "CAREU", "DRUMUL", "FND", "FNDC", "INTR", "PREL", "PSJ", "PTA", "SOS",
          "SPLAIUL", "STR", "STRADELA", "ZONA"]
CODES = {
    "oper": OPER,
    "street_cp": STREET,
    "street_cg": [("CALEA" if s == "CAL" else "PIATA" if s == "PTA" else s) for s in STREET],
    "district": ["CAR", "CART", "CVART", "MICRO"],
    "iddoc": ["BI", "CI", "PASS"],
    "quota": ["FRACTION_QUOTA", "PROCENT_QUOTA", "AREA_QUOTA"],
    "currency": ["ATS", "CAD", "CHF", "DEM", "DKK", "EIR", "EUR", "GBP", "HUF", "INT", "JPY", "LEI", "ROL",
                 "RON", "TRY", "USD"],
    "regtype": ["INTAB", "NOTATION", "POSESION_REGISTATION", "PROVISIONALENTRY"],
    "right": sorted(set(["ADMINISTRARE", "CONCESIUNE", "FOLOSINTA CU TITLU GRATUIT", "PROPRIETATE",
                         "SERVITUTE", "SUPERFICIE", "COMODAT", "FOLOSINTA", "FOLOSINTA SPECIALA", "HABITATIE",
                         "INCHIRIERE", "IPOTECA", "IPOTECA LEGALA", "LEASING IMOBILIAR",
                         "PRIVILEGIU IMOBILIAR", "UZ", "UZUFRUCT", "UZUFRUCT VIAGER"])),
    "acqmode": ["ACCESIUNE", "CONSTITUIRE", "CONSTRUIRE", "CONVENTIE", "EXPROPRIERE", "HOTARARE",
                "IESIRE_INDIVIZIUNE", "LEGE", "SUCCESIUNE", "UZUCAPIUNE", "ADJUDECARE", "RECONSTITUIRE"],
    "deedtype": ["ADMINISTRATIVE_1", "ACT_NORMATIV", "ACT_NOTARIAL", "ACTIUNE_INSTANTA", "CERTIFICAT_GREFA1",
                 "HOTARARE_JUDECATOREASCA", "INSCRIS_SUB_SEMNATURA_PRIVATA", "ORDONANTA",
                 "REGISTRU_CADASTRAL_AL_PROPRIETARILOR", "REGISTRUL_CADASTRAL_AL_IMOBILELOR", "SOMATIE",
                 "FISA_INTERVIU"],
}

ELEMENTS = [
    ("Address", [("ADDRESSID", "int", "A"), ("SIRSUP", "int", "A"), ("SIRUTA", "int", "A"),
                 ("INTRAVILAN", "bool", "NE"), ("DISTRICTTYPE", "code:district", "A"),
                 ("DISTRICTNAME", "text", "A"), ("STREETTYPE", "code:street", "A"), ("STREETNAME", "text", "A"),
                 ("POSTALNUMBER", "text", "A"), ("BLOCK", "text", "A"), ("ENTRY", "text", "A"),
                 ("FLOOR", "text", "A"), ("APNO", "text", "A"), ("ZIPCODE", "text", "A"),
                 ("DESCRIPTION", "text", "A"), ("SECTION", "text", "A")]),
    ("Building", [("BUILDINGID", "int", "A"), ("LANDID", "int", "A"), ("ADDRESSID", "int", "N0"),
                  ("BUILDNO", "int", "A"), ("MEASUREDAREA", "area", "A"), ("TOTALAREA", "area", "NE"),
                  ("BUILDINGDESTINATION", "text", "A"), ("LEVELSNO", "int", "A"), ("IUNO", "int", "NE"),
                  ("TAXVALUE", "area", "NE"), ("NOTES", "text", "A"), ("ISLEGAL", "bool", "A"),
                  ("LEGALAREA", "area", "A"), ("E2IDENTIFIER", "text", "NE"), ("IUWITHLANDBOOK", "int", "CPNE"),
                  ("PAPERCADNO", "text", "A"), ("PAPERLBNO", "text", "A"), ("TOPONO", "text", "A"),
                  ("CADGENNO", "text", "A")]),
    ("BuildingCommonParts", [("BUILDINGCOMMONPARTID", "int", "A"), ("BUILDINGID", "int", "A"),
                             ("COMMONPARTTYPE", "text", "A")]),
    ("Deed", [("DEEDID", "int", "A"), ("DEEDNUMBER", "text", "A"), ("DEEDDATE", "datetime", "NE"),
              ("DEEDTYPE", "code:deedtype", "A"), ("AUTHORITY", "text", "A"), ("NOTES", "text", "CGNE"),
              ("FILEID", "fixed:1", "A"), ("VALUECURRENCY", "code:currency", "CGNE"),
              ("VALUEAMOUNT", "area", "CGNE"), ("SPECIFICDEEDTYPE", "codeword", "NE")]),
    ("FileDescription", [("FILENAME", "text", "A"), ("FILEVERSION", "fixed:version", "A"),
                         ("OPERATIONTYPE", "code:oper", "A"), ("LICENSEDNAME", "text", "A"),
                         ("LICENSENUMBER", "text", "A"), ("FILEID", "fixed:1", "A")]),
    ("Land", [("LANDID", "int", "A"), ("CADSECTOR", "text", "CG"), ("ADDRESSID", "int", "N0"),
              ("PAPERLANDBOOKNO", "text", "NE"), ("MEASUREDAREA", "area", "A"), ("PARCELLEGALAREA", "area", "NE"),
              ("ISNEW", "bool", "A"), ("BUILDINGLEGALAREA", "area", "NE"), ("NOTES", "text", "CG"),
              ("ENCLOSED", "bool", "CGNE"), ("COAREA", "bool", "CGNE"), ("E2IDENTIFIER", "text", "CGA_CPNE"),
              ("PAPERCADNO", "text", "A"), ("PAPERLBNO", "text", "CG"), ("TOPONO", "text", "A"),
              ("LOTNO", "text", "NE"), ("CADGENNO", "text", "CG"), ("XMIN", "coord", "CPNE"),
              ("YMIN", "coord", "CPNE"), ("XMAX", "coord", "CPNE"), ("YMAX", "coord", "CPNE")]),
    ("IU", [("IUID", "int", "A"), ("BUILDINGID", "int", "A"), ("IDENTIFIER", "int", "A"), ("SECTION", "text", "A"),
            ("APNO", "text", "A"), ("ENTRY", "text", "A"), ("MEASUREDAREA", "area", "NEN0"),
            ("TOTALAREA", "area", "A"), ("LANDINDIVISIONAREA", "text", "A"), ("COMMONPARTSAREA", "text", "A"),
            ("NOTES", "text", "A"), ("FLOOR", "text", "A"), ("LANDDIVISIONTYPE", "code:quota", "A"),
            ("COMMONPARTSTYPE", "code:quota", "A"), ("OLDIU", "text", "NE"), ("ROOMNO", "int", "A"),
            ("E2IDENTIFIER", "text", "A"), ("PAPERCADNO", "text", "A"), ("PAPERLBNO", "text", "A"),
            ("TOPONO", "text", "A"), ("CADGENNO", "text", "CG")]),
    ("Parcel", [("PARCELID", "int", "A"), ("LANDID", "int", "A"), ("NUMBER", "text", "A"),
                ("MEASUREDAREA", "area", "A"), ("USECATEGORY", "text", "A"), ("INTRAVILAN", "bool", "A"),
                ("TAXVALUE", "area", "N0"), ("TITLENO", "text", "A"), ("LANDPLOTNO", "text", "A"),
                ("PARCELNO", "text", "A"), ("NOTES", "text", "A"), ("E2IDENTIFIER", "text", "CG"),
                ("PAPERCADNO", "text", "CG"), ("PAPERLBNO", "text", "CG"), ("TOPONO", "text", "A"),
                ("CADGENNO", "text", "CG")]),
    ("Person", [("PERSONID", "int", "A"), ("ADDRESSID", "int", "N0"), ("FIRSTNAME", "text", "A"),
                ("ISPHYSICAL", "bool", "A"), ("LASTNAME", "text", "A"), ("DEFUNCT", "bool", "CG"),
                ("IDENTIFIED", "bool", "CG"), ("IDCODE", "text", "A"), ("PREVIOUSLASTNAME", "text", "A"),
                ("FATHERINITIAL", "text", "A"), ("CITIZENSHIPCOUNTRY", "text", "A"),
                ("IDCARDTYPE", "code:iddoc", "A"), ("IDCARDSERIALNO", "text", "A"),
                ("IDCARDNUMBER", "text", "A"), ("NOTES", "text", "A"), ("PHONE", "text", "A"),
                ("EMAIL", "text", "A"), ("FILEID", "fixed:1", "A"), ("REGISTRATIONID", "int", "CG")]),
    ("Points", [("POINTID", "int", "A"), ("IMMOVABLEID", "int", "N0"), ("BUILDINGID", "int", "N0"),
                ("NO", "text", "A"), ("X", "coord", "A"), ("Y", "coord", "A")]),
    ("Registration", [("REGISTRATIONID", "int", "A"), ("REGISTRATIONTYPE", "code:regtype", "A"),
                      ("RIGHTTYPE", "code:right", "A"), ("RIGHTCOMMENT", "text", "A"), ("NOTES", "text", "NE"),
                      ("DEEDID", "int", "A"), ("TITLE", "code:acqmode", "A"), ("QUOTATYPE", "code:quota", "A"),
                      ("ACTUALQUOTA", "text", "A"), ("VALUECURRENCY", "code:currency", "NE"),
                      ("VALUEAMOUNT", "area", "NE"), ("COMMENTS", "text", "A"), ("LBPARTNO", "int", "A"),
                      ("POSITION", "int", "A"), ("APPNO", "int", "NE"), ("APPDATE", "datetime", "NE")]),
    ("RegistrationXEntity", [("REGISTRATIONXENTITYID", "int", "A"), ("REGISTRATIONID", "int", "A"),
                             ("LANDID", "int", "NE"), ("BUILDINGID", "int", "NE"), ("IUID", "int", "NE")]),
    ("Contested", [("CONTESTEDID", "int", "A"), ("CONTESTEDNUMBER", "int", "A"), ("CONTESTEDDATE", "datetime", "A"),
                   ("SOLUTIONNUMBER", "int", "A"), ("SOLUTIONDATE", "datetime", "A")]),
    ("ContestedxEntity", [("CONTESTEDXENTITYID", "int", "A"), ("CONTESTEDID", "int", "A"), ("LANDID", "int", "NE"),
                          ("BUILDINGID", "int", "NE"), ("IUID", "int", "NE"), ("NOTES", "text", "NE")]),
]
CG_ONLY_ELEMENTS = {"Registration", "RegistrationXEntity", "Contested", "ContestedxEntity"}

PATTERNS = {
    "int": r"-?[0-9]+",
    "int_not0": r"-?[1-9][0-9]*",
    "bool": r"true|false",
    "area": r"-?[0-9]+(\.[0-9]*[1-9])?",
    "area_not0": r"-?[1-9][0-9]*(\.[0-9]*[1-9])?|-?0\.[0-9]*[1-9]",
    "coord": r"-?[0-9]+(\.[0-9]+)?",
    "codeword": r"[A-Za-z0-9_]+",
}


def rule_of(rule, cp):
    """(written in this root, required)."""
    return {"A": (True, True), "NE": (True, False), "N0": (True, False), "NEN0": (True, False),
            "CG": (not cp, True), "CGNE": (not cp, False), "CPNE": (cp, False),
            "CGA_CPNE": (True, not cp)}[rule]


def simple_type(form, rule, cp):
    """The xs:simpleType body (without the element) for one child."""
    may_be_empty = rule in ("A", "N0", "CG", "CGA_CPNE") and not (rule == "CGA_CPNE" and cp)
    if form.startswith("fixed:"):
        return None
    if form == "text":
        if may_be_empty:
            return None
        return '<xs:restriction base="xs:string"><xs:minLength value="1"/></xs:restriction>'
    if form.startswith("code:"):
        table = form[5:]
        if table == "street":
            table = "street_cp" if cp else "street_cg"
        values = CODES[table] + ([""] if may_be_empty else [])
        body = "".join('<xs:enumeration value=%s/>' % quoteattr(v) for v in values)
        return '<xs:restriction base="xs:string">%s</xs:restriction>' % body
    if form in ("datetime",):
        pat = r"[0-9]{4}-[0-9]{2}-[0-9]{2}T00:00:00" + ("Z" if cp else r"\+02:00")
    else:
        key = form
        if rule in ("N0", "NEN0") and form in ("int", "area"):
            key = form + "_not0"
        pat = PATTERNS[key]
    if may_be_empty:
        pat = "(%s)?" % pat
    return '<xs:restriction base="xs:string"><xs:pattern value=%s/></xs:restriction>' % quoteattr(pat)


def child_decl(name, form, rule, cp):
    written, required = rule_of(rule, cp)
    if not written:
        return None
    occurs = "" if required else ' minOccurs="0"'
    if form.startswith("fixed:"):
        value = form[6:]
        if value == "version":
            value = "2.78.14.0" if cp else "3.0"
        return '<xs:element name="%s" type="xs:string" fixed="%s"%s/>' % (name, value, occurs)
    st = simple_type(form, rule, cp)
    if st is None:
        return '<xs:element name="%s" type="xs:string"%s/>' % (name, occurs)
    return '<xs:element name="%s"%s><xs:simpleType>%s</xs:simpleType></xs:element>' % (name, occurs, st)


def keys(cp):
    out = []

    def key(name, sel, fields):
        out.append('<xs:key name="%s"><xs:selector xpath="%s"/>%s</xs:key>'
                   % (name, sel, "".join('<xs:field xpath="%s"/>' % f for f in fields)))

    def ref(name, refer, sel, field):
        out.append('<xs:keyref name="%s" refer="%s"><xs:selector xpath="%s"/><xs:field xpath="%s"/></xs:keyref>'
                   % (name, refer, sel, field))

    key("AddressKey", "Address", ["ADDRESSID"])
    key("LandKey", "Land", ["LANDID"])
    key("BuildingKey", "Building", ["BUILDINGID"])
    key("UnitKey", "IU", ["BUILDINGID", "IUID"])
    key("ParcelKey", "Parcel", ["PARCELID"])
    key("PersonKey", "Person", ["PERSONID"])
    key("DeedKey", "Deed", ["DEEDID"])
    key("PointKey", "Points", ["POINTID"])
    key("CommonPartKey", "BuildingCommonParts", ["BUILDINGCOMMONPARTID"])
    ref("LandAddressRef", "AddressKey", "Land", "ADDRESSID")
    ref("BuildingAddressRef", "AddressKey", "Building", "ADDRESSID")
    ref("PersonAddressRef", "AddressKey", "Person", "ADDRESSID")
    ref("BuildingLandRef", "LandKey", "Building", "LANDID")
    ref("ParcelLandRef", "LandKey", "Parcel", "LANDID")
    ref("PointLandRef", "LandKey", "Points", "IMMOVABLEID")
    ref("UnitBuildingRef", "BuildingKey", "IU", "BUILDINGID")
    ref("CommonPartBuildingRef", "BuildingKey", "BuildingCommonParts", "BUILDINGID")
    if not cp:
        key("RegistrationKey", "Registration", ["REGISTRATIONID"])
        key("RegistrationXEntityKey", "RegistrationXEntity", ["REGISTRATIONXENTITYID"])
        key("ContestedKey", "Contested", ["CONTESTEDID"])
        key("ContestedXEntityKey", "ContestedxEntity", ["CONTESTEDXENTITYID"])
        ref("RegistrationDeedRef", "DeedKey", "Registration", "DEEDID")
        ref("RegXRegistrationRef", "RegistrationKey", "RegistrationXEntity", "REGISTRATIONID")
        ref("RegXLandRef", "LandKey", "RegistrationXEntity", "LANDID")
        # A link names a unit by IUID alone: in CGXML no two units share one.
        key("UnitIdKey", "IU", ["IUID"])
        ref("RegXBuildingRef", "BuildingKey", "RegistrationXEntity", "BUILDINGID")
        ref("RegXUnitRef", "UnitIdKey", "RegistrationXEntity", "IUID")
        ref("ConXContestedRef", "ContestedKey", "ContestedxEntity", "CONTESTEDID")
        ref("ConXLandRef", "LandKey", "ContestedxEntity", "LANDID")
        ref("ConXBuildingRef", "BuildingKey", "ContestedxEntity", "BUILDINGID")
        ref("ConXUnitRef", "UnitIdKey", "ContestedxEntity", "IUID")
        ref("PersonRegistrationRef", "RegistrationKey", "Person", "REGISTRATIONID")
    return out


def schema(cp):
    root = "CPXML" if cp else "CGXML"
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- The %s exchange file, as this program writes and reads it. -->' % root,
             '<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" elementFormDefault="unqualified">']
    for name, children in ELEMENTS:
        if cp and name in CG_ONLY_ELEMENTS:
            continue
        decls = [d for d in (child_decl(c, f, r, cp) for c, f, r in children) if d]
        lines.append('  <xs:complexType name="%sType"><xs:sequence>' % name)
        lines += ["    " + d for d in decls]
        lines.append('  </xs:sequence></xs:complexType>')
    lines.append('  <xs:element name="%s"><xs:complexType><xs:sequence>' % root)
    for name, _ in ELEMENTS:
        if cp and name in CG_ONLY_ELEMENTS:
            continue
        occurs = "" if name == "FileDescription" else ' minOccurs="0" maxOccurs="unbounded"'
        lines.append('    <xs:element name="%s" type="%sType"%s/>' % (name, name, occurs))
    lines.append('  </xs:sequence></xs:complexType>')
    lines += ["    " + k for k in keys(cp)]
    lines.append('  </xs:element>')
    lines.append('</xs:schema>')
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    out = sys.argv[1]
    for cp in (True, False):
        with open("%s/%s.xsd" % (out, "cpxml" if cp else "cgxml"), "w", encoding="utf-8", newline="\n") as f:
            f.write(schema(cp))
