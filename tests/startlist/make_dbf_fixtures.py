#!/usr/bin/python3
"""Writes the dBase start-list tables the tests read, with python3-dbf.

Usage: make_dbf_fixtures.py OUTPUT_FOLDER
The tables are real dBase III files in code page 850, so umlauts are stored
as DOS bytes (ü = 0x81), the way older show-office programs export them.
"""
import os
import sys

import dbf

FIELDS = 'KOPFNR C(6); PFNAM C(20); NAME C(25); VNAME C(20)'


def write(folder, name, fields, records, deleted=(), dbf_type='db3', codepage='cp850'):
    path = os.path.join(folder, name)
    if os.path.exists(path):
        os.remove(path)
    table = dbf.Table(path, fields, dbf_type=dbf_type, codepage=codepage)
    table.open(dbf.READ_WRITE)
    for record in records:
        table.append(record)
    for index in deleted:
        with table[index] as record:
            dbf.delete(record)
    table.close()


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write(folder, 'basic.dbf', FIELDS, [
        ('12', 'Cornet', 'Müller, Anna', 'RV Süd'),
        ('7', 'Größenwahn', 'Öhler, Jürgen', 'Ärzte-RV Übersee Bär'),
        ('  3', '   ', 'Weber,Paul', ''),
        ('99', 'Ghost', 'Geist, Gustav', 'RV Nord'),
        ('5', 'Quidam', ',', 'RV West'),
    ], deleted=[3])
    # No club column; the first starter reads like a column heading.
    write(folder, 'no_vname.dbf', 'KOPFNR C(6); PFNAM C(20); NAME C(25)', [
        ('1', 'Pferd', 'Reiter, Hans'),
        ('2', 'Bella', 'Kurz, Eva'),
    ])
    # Other fields around ours, in another order, one numeric with decimals.
    write(folder, 'extra_fields.dbf',
          'GEBUEHR N(6,2); NAME C(25); LAND C(3); KOPFNR C(6); VNAME C(20); PFNAM C(20)', [
              (12.5, 'Berg, Ida', 'GER', '31', 'RFV Tal', 'Lord'),
          ])
    write(folder, 'empty.dbf', FIELDS, [])
    # A character field longer than 255 bytes (Clipper keeps the length's
    # high byte where other types keep the decimal count).
    write(folder, 'long_name.dbf', 'KOPFNR C(6); PFNAM C(20); NAME C(300); VNAME C(20)', [
        ('1', 'Lang', 'A' * 150 + 'B' * 150, 'RV'),
    ], dbf_type='clp')
    # The same starters in the code page each table names in its header.
    for codepage in ('cp437', 'cp1252', 'cp852', 'cp1250'):
        write(folder, codepage + '.dbf', FIELDS, [
            ('1', 'Žatec' if codepage != 'cp437' else 'Ñandú', 'Dušek, Tomáš' if codepage != 'cp437' else 'Muñoz, José',
             'Šárka' if codepage != 'cp437' else 'Señor'),
        ], codepage=codepage)
    write(folder, 'cp866.dbf', FIELDS, [('2', 'Гром', 'Иванов, Пётр', 'Дон')], codepage='cp866')
    # 65 536 records: the low 16 bits of the record count are 0.
    write(folder, 'big.dbf', FIELDS,
          [(str(i + 1), 'Pferd %d' % (i + 1), 'Reiter, %d' % (i + 1), 'Verein') for i in range(65536)])


if __name__ == '__main__':
    main()
