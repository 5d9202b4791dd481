"""Peer of the CGxml export row of bench_sc_exchange: python3's ElementTree
writes, for rows 1..n of the bench's table, the same CGxml file ours writes
(the same elements in the same order, indented the same), each the way a save
that keeps the old file until the new one is whole writes it: a new file
flushed to the disk, renamed over the target, the folder flushed.

Arguments: the folder, n, the sector number, the surveyor's name.
Prints the seconds taken and the number of files in the folder."""
import os
import sys
import time
import xml.etree.ElementTree as E
from datetime import date, timedelta

folder, n, sector, licensed = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
os.makedirs(folder, exist_ok=True)
DECL = b'<?xml version="1.0" standalone="yes"?>\n'
# The deed's date: day 45,000 of the table's calendar, at midnight local time.
DEED_DATE = (date(1899, 12, 30) + timedelta(days=45000)).isoformat() + 'T00:00:00+02:00'


def block(root, tag, items):
    e = E.SubElement(root, tag)
    for k, v in items:
        c = E.SubElement(e, k)
        if v:
            c.text = v


def document(r):
    root = E.Element('CGXML')
    name = '%d.CGxml' % r
    block(root, 'Deed', (('DEEDID', '1'), ('DEEDNUMBER', str(1000 + r)), ('DEEDDATE', DEED_DATE),
                         ('DEEDTYPE', 'ACT_NOTARIAL'), ('AUTHORITY', 'BNP Pop'), ('FILEID', '1')))
    block(root, 'FileDescription', (('FILENAME', name), ('FILEVERSION', '3.0'),
                                    ('OPERATIONTYPE', 'GENERAL_CADASTRE'), ('LICENSEDNAME', licensed),
                                    ('LICENSENUMBER', ''), ('FILEID', '1')))
    block(root, 'Land', (('LANDID', '1'), ('CADSECTOR', sector), ('MEASUREDAREA', '0'), ('ISNEW', 'true'),
                         ('NOTES', ''), ('E2IDENTIFIER', ''), ('PAPERCADNO', ''), ('PAPERLBNO', ''),
                         ('TOPONO', ''), ('CADGENNO', str(r))))
    block(root, 'Person', (('PERSONID', '1'), ('FIRSTNAME', 'Ion %d' % r), ('ISPHYSICAL', 'true'),
                           ('LASTNAME', 'Popescu'), ('DEFUNCT', 'false'), ('IDENTIFIED', 'true'), ('IDCODE', ''),
                           ('PREVIOUSLASTNAME', ''), ('FATHERINITIAL', ''), ('CITIZENSHIPCOUNTRY', 'RO'),
                           ('IDCARDTYPE', ''), ('IDCARDSERIALNO', ''), ('IDCARDNUMBER', ''), ('NOTES', ''),
                           ('PHONE', ''), ('EMAIL', ''), ('FILEID', '1'), ('REGISTRATIONID', '1')))
    x, y = 500000 + (r % 100) * 20, 400000 + (r // 100) * 20
    for i, (px, py) in enumerate(((x, y), (x, y + 10), (x + 10, y + 10), (x + 10, y))):
        block(root, 'Points', (('POINTID', str(i + 1)), ('IMMOVABLEID', '1'), ('NO', str(i + 1)),
                               ('X', '%.1f' % px), ('Y', '%.1f' % py)))
    block(root, 'Registration', (('REGISTRATIONID', '1'), ('REGISTRATIONTYPE', 'INTAB'),
                                 ('RIGHTTYPE', 'PROPRIETATE'), ('RIGHTCOMMENT', ''), ('DEEDID', '1'),
                                 ('TITLE', 'CONVENTIE'), ('QUOTATYPE', ''), ('ACTUALQUOTA', ''), ('COMMENTS', ''),
                                 ('LBPARTNO', '2'), ('POSITION', '1')))
    block(root, 'RegistrationXEntity', (('REGISTRATIONXENTITYID', '1'), ('REGISTRATIONID', '1'), ('LANDID', '1')))
    E.indent(root, '  ')
    return name, root


t = time.perf_counter()
for r in range(1, n + 1):
    name, root = document(r)
    new = os.path.join(folder, '.%s.new' % name)
    with open(new, 'wb') as f:
        f.write(DECL)
        E.ElementTree(root).write(f, encoding='utf-8', xml_declaration=False)
        f.write(b'\n')
        f.flush()
        os.fsync(f.fileno())
    os.replace(new, os.path.join(folder, name))
    fd = os.open(folder, os.O_RDONLY)
    os.fsync(fd)
    os.close(fd)
print(time.perf_counter() - t, len(os.listdir(folder)))
