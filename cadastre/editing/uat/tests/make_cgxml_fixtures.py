#!/usr/bin/env python3
"""Writes a folder of single-property CGxml files and a folder of scanned
deeds for the test of a UAT made from CGxml files.

    make_cgxml_fixtures.py TEMPLATE TEMPLATE_NO_SIRUTA OUT

TEMPLATE is one property file of the agency's form (written by the program's
own writer); each fixture is a copy with its sector number, land identifier
and IE number set, and its modification time. OUT/cg gets the CGxml files,
OUT/acte the deed scans, OUT/expect.txt what the run must find."""
import os
import sys
import time
import xml.etree.ElementTree as ET

tmpl, tmpl_nosir, out = sys.argv[1:4]
cg = os.path.join(out, 'cg')
acte = os.path.join(out, 'acte')
os.makedirs(os.path.join(cg, 'sub'), exist_ok=True)
os.makedirs(os.path.join(acte, 'S2'), exist_ok=True)
base = time.time() - 86400


def write(name, sect, land_id, ie, age, no_sir=False):
    tree = ET.parse(tmpl_nosir if no_sir else tmpl)
    land = tree.getroot().find('Land')
    land.find('CADSECTOR').text = sect
    land.find('CADGENNO').text = land_id
    land.find('E2IDENTIFIER').text = ie
    path = os.path.join(cg, name)
    tree.write(path, encoding='UTF-8', xml_declaration=True)
    os.utime(path, (base + age, base + age))
    return path


# Sectors met in the order 10, 2, 1; one property without SIRUTA met before
# the UAT is known (taken) and one after (refused).
write('0_fara_siruta.CGxml', '2', '202', '', 0, no_sir=True)
write('a.CGxml', '10', '1001', '', 0)
write('b.CGxml', '2', '201', '', 0)
write('c.CGxml', '1', '101', '555', 0)
# Duplicates in sector 1: newer wins, older refused, equal keeps the first.
write('d_vechi.CGxml', '1', '102', '', 10)
write('sub/e_nou.CGxml', '1', '102', '', 20)
write('f_mai_vechi.CGxml', '1', '102', '', 5)
write('g_egal.CGxml', '1', '103', '', 30)
write('h_egal.CGxml', '1', '103', '', 30)
write('i_fara_siruta.CGxml', '1', '109', '', 0, no_sir=True)
with open(os.path.join(cg, 'j_stricat.CGxml'), 'w') as f:
    f.write('<CGXML><Land>')

# The deeds: a whole number matches, the number inside a longer one does
# not, the sector's own folder is preferred, a title scan is not attached
# to a deed of another kind.
for name in ['FD 101.pdf', 'FD 1011.pdf', 'CF 555 copie.pdf', 'CF 555 556.pdf', 'FD 201.pdf',
             'S2/FD 201.pdf', 'TP 77.pdf', 'nota.txt']:
    with open(os.path.join(acte, name), 'wb') as f:
        f.write(b'%PDF-1.4 scan\n')

with open(os.path.join(out, 'expect.txt'), 'w') as f:
    f.write('S1|A7|1|101,102,103\nS2|A8|2|201,202\nS10|A9|10|1001\n')
