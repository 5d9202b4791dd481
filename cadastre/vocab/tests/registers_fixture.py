#!/usr/bin/env python3
"""Writes the register fixtures of the address tests into a folder.

For each of the encodings utf16 (UTF-16 LE with its mark), utf8 (UTF-8 with its
mark) and cp1250 (Windows-1250, no mark) a sub-folder holds "Siruta (2018).csv",
"Coduri postale (2016).csv" and "OCPI-info (2019).csv" with the same rows. The
folder also gets the binary forms of one address and one authorised surveyor,
laid out field by field with struct, as the program's stream forms must be.
"""
import os
import struct
import sys

SIRUTA = """SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI
10;1;40;Cluj;12;;
20;1;40;Bucureşti;40;;
30;1;40;Ilfov;23;;
100;10;1;Cluj-Napoca;12;Cluj-Napoca;4305857
101;100;9;Cluj-Napoca;12;;
200;10;3;Floreşti;12;Cluj-Napoca;4288110
201;200;22;Floreşti;12;;
202;200;23;Luna de Sus;12;;
300;10;4;Dej;12;Dej;4288179
400;10;2;Huedin;12;Huedin;4288200
450;10;5;Gherla;12;Gherla;4288250
500;20;9;Bucureşti;40;;
501;500;6;Bucureşti Sectorul 1;40;Sector 1;4267117
503;500;6;BUCUREŞTI SECTORUL 3;40;Sector 3;4267230
700;999;11;Orfan;12;;
810;30;3;Snagov;23;Buftea;4343110
811;810;23;Luna de Sus;23;;
"""

CODPOST = """SIRUTA;TIP;STRADA;NUMERE;BLOCURI;COD
202;-2;;Luna de Sus;;407281
101;13;Memorandumului;1-15;;400114
101;13;Memorandumului;2-T;;400115
101;13;Viteazul, Mihai;;;400100
101;13;Dorobanţilor;;A5 SC. B,1-12,5A-5D,A7-D7;400200
101;13;Dorobanţilor;;C1;400201
101;13;Horea;5A-5D;;400300
101;13;Horea;6,8 (case);;400301
101;Piaţeta;Unirii;;;400500
101;1;Eroilor;;;400600
101;1;Eroilor;;;400600
201;-3;;Gheorgheni;;407300
201;-3;;Mănăştur;;407400
201;13;Principală;;;407280
503;13;Lânii;;;031234
501;2;Victoriei;;;010061
503;11;Mihai Bravu;;;012345
101;13;broken line;;400999
"""

OCPI = """COD;JUDET;OCPI;TEL;FAX;EMAIL;RPD;ADRESA;WEB
10;CLUJ;OCPI Cluj;0264-400100;0264-400101;cj@ancpi.ro;rpd.cj@ancpi.ro;Str. Ţebei 1;www.cj.ancpi.ro
0;NIMIC;;;;;;;
1001;PREA MARE;;;;;;;
20;BUCUREŞTI;OCPI Bucureşti;021-1;021-2;b@ancpi.ro;;Calea Victoriei 1;www.b.ancpi.ro
10;CLUJ BIS;OCPI Cluj 2;;;;;;
"""


def write(folder, name, text, enc):
    data = text.replace("\n", "\r\n")
    if enc == "utf16":
        raw = b"\xff\xfe" + data.encode("utf-16-le")
    elif enc == "utf8":
        raw = b"\xef\xbb\xbf" + data.encode("utf-8")
    else:
        raw = data.encode("cp1250")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(raw)


def sstr(text):
    raw = text.encode("utf-16-le")
    return struct.pack("<i", len(raw)) + raw


def address_bytes():
    # IsOutRomania, IsLocNeident, SIRUTA, district type, district name, street
    # type, street name, number, block, entry, floor, apartment, postal code,
    # description, section.
    out = struct.pack("<BBib", 0, 0, 202, 1) + sstr("Centru")
    out += struct.pack("<b", 13) + sstr("Principală")
    for t in ["5", "A2", "1", "3", "12", "407281", "lângă şcoală\nlinia 2", ""]:
        out += sstr(t)
    return out


def persaut_bytes():
    out = struct.pack("<B", 1) + sstr("Topo Cad SRL") + sstr("Ion Popescu")
    out += struct.pack("<B", 1) + sstr("CJ") + sstr("123456") + sstr("SPCLEP Cluj")
    out += struct.pack("<d", 45000.0)
    for t in ["RO12345678", "J12/345/2010", "RO-CJ-J", "77"]:
        out += sstr(t)
    out += struct.pack("<i", 1) + sstr("B") + sstr("ANCPI") + struct.pack("<d", 44000.0)
    for t in ["RO-CJ-F", "1234", "A", "OCPI Cluj"]:
        out += sstr(t)
    out += struct.pack("<d", 43000.5)
    for t in ["0744 000 000", "office@topo.ro", "/semn/stampila.png"]:
        out += sstr(t)
    out += struct.pack("<iI", 600, 0xFFFFFF)
    out += address_bytes()
    out += signer_bytes()
    return out


def signer_bytes():
    # A PFX signer: operation, ten texts, eight flags, box colour, font name,
    # size, colour, bold, italic, image flag, image file, resolution,
    # transparent colour, image alignment, overlay, box width and height.
    out = struct.pack("<B", 2)
    for t in ["", "", "/cert/semn.pfx", "CN=Ion Popescu", "Semnat electronic de:", "Funcţia:",
              "Locul:", "Data:", "inginer", "Cluj-Napoca"]:
        out += sstr(t)
    out += struct.pack("<8B", 1, 1, 1, 0, 1, 1, 1, 0) + struct.pack("<I", 0xF0F0F0)
    out += sstr("Arial Narrow") + struct.pack("<iIBBB", 10, 0x800000, 1, 0, 1)
    out += sstr("/semn/semn.png") + struct.pack("<iIBBdd", 300, 0xFFFFFF, 8, 1, 60.0, 25.5)
    return out


def main():
    root = sys.argv[1]
    for enc in ("utf16", "utf8", "cp1250"):
        folder = os.path.join(root, enc)
        os.makedirs(folder, exist_ok=True)
        write(folder, "Siruta (2018).csv", SIRUTA, enc)
        write(folder, "Coduri postale (2016).csv", CODPOST, enc)
        write(folder, "OCPI-info (2019).csv", OCPI, enc)
    with open(os.path.join(root, "address.bin"), "wb") as f:
        f.write(address_bytes())
    with open(os.path.join(root, "persaut.bin"), "wb") as f:
        f.write(persaut_bytes())


if __name__ == "__main__":
    main()
