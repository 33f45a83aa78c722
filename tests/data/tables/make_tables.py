#!/usr/bin/env python3
"""Writes the table fixtures of this folder: one small file per case the
table readers must handle, the workbooks' XML written out by hand so that
each file holds exactly the case it shows. Run it here; the files it writes
are kept in the repository."""
import datetime
import zipfile
from xml.sax.saxutils import escape

HEADER = ["Site", "Insecticide", "Conc (mg/L)", "Rep", "Total", "Dead"]
SEASON = [
    ["Lab", "Deltamethrin", 0, 1, 25, 1],
    ["Lab", "Deltamethrin", 0, 2, 25, 0],
    ["Lab", "Deltamethrin", 0.25, 1, 25, 4],
    ["Lab", "Deltamethrin", 0.25, 2, 25, 6],
    ["Lab", "Deltamethrin", 0.5, 1, 25, 11],
    ["Lab", "Deltamethrin", 1, 1, 25, 18],
    ["Lab", "Deltamethrin", 2, 1, 25, 24],
    ["Bouaké", "Deltamethrin", 0, 1, 30, 2],
    ["Bouaké", "Deltamethrin", 1, 1, 30, 5],
    ["Bouaké", "Deltamethrin", 2.5, 1, 30, 12],
    ["Bouaké", "Deltamethrin", 5, 1, 30, 20],
    ["Bouaké", "Deltamethrin", 10, 1, 30, 27],
]


def text(value, comma=False):
    s = repr(value) if isinstance(value, float) else str(value)
    return s.replace(".", ",") if comma else s


def delimited(rows, sep, comma=False):
    return "".join(sep.join(text(v, comma) for v in row) + "\r\n" for row in rows)


def col(n):
    letters = ""
    n += 1
    while n:
        n, r = divmod(n - 1, 26)
        letters = chr(65 + r) + letters
    return letters


def xlsx(path, rows, merges=(), styles=None, sheet="Season", notes_first=None):
    """rows: list of (row number, [cells]); a cell is None, a str, a number,
    ('pct', number), ('date', 'YYYY-MM-DD'), ('f', formula, cached value or
    None). The sheet "Notes"
    comes first when `notes_first`, by default for a sheet not named Season."""
    if notes_first is None:
        notes_first = sheet != "Season"
    strings = []
    def sid(s):
        if s not in strings:
            strings.append(s)
        return strings.index(s)
    body = []
    dates = False
    for number, cells in rows:
        out = []
        for c, v in enumerate(cells):
            ref = f"{col(c)}{number}"
            if v is None:
                continue
            if isinstance(v, tuple) and v[0] == "pct":
                out.append(f'<c r="{ref}" s="1"><v>{v[1]}</v></c>')
            elif isinstance(v, tuple) and v[0] == "date":
                # The day's serial number, from 1899-12-30 (day 61 is 1900-03-01).
                serial = (datetime.date.fromisoformat(v[1]) - datetime.date(1899, 12, 30)).days
                out.append(f'<c r="{ref}" s="2"><v>{serial}</v></c>')
                dates = True
            elif isinstance(v, tuple) and v[0] == "f":
                cached = "" if v[2] is None else f"<v>{v[2]}</v>"
                out.append(f'<c r="{ref}"><f>{escape(v[1])}</f>{cached}</c>')
            elif isinstance(v, str):
                out.append(f'<c r="{ref}" t="s"><v>{sid(v)}</v></c>')
            else:
                out.append(f'<c r="{ref}"><v>{v}</v></c>')
        body.append(f'<row r="{number}">{"".join(out)}</row>')
    merge_xml = ""
    if merges:
        merge_xml = f'<mergeCells count="{len(merges)}">' + "".join(
            f'<mergeCell ref="{m}"/>' for m in merges) + "</mergeCells>"
    ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
    rel = 'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
    files = {
        "[Content_Types].xml":
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
            '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
            '<Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
            '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
            '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
            '</Types>',
        "_rels/.rels":
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>'
            '</Relationships>',
        "xl/workbook.xml":
            f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?><workbook {ns} {rel}><sheets>'
            f'<sheet name="Notes" sheetId="2" r:id="rId2"/>'
            f'<sheet name="{escape(sheet)}" sheetId="1" r:id="rId1"/>'
            '</sheets></workbook>' if notes_first else
            f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?><workbook {ns} {rel}><sheets>'
            f'<sheet name="{escape(sheet)}" sheetId="1" r:id="rId1"/>'
            f'<sheet name="Notes" sheetId="2" r:id="rId2"/>'
            '</sheets></workbook>',
        "xl/_rels/workbook.xml.rels":
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>'
            '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet2.xml"/>'
            '<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>'
            '<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>'
            '</Relationships>',
        "xl/worksheets/sheet1.xml":
            f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?><worksheet {ns}>'
            f'<sheetData>{"".join(body)}</sheetData>{merge_xml}</worksheet>',
        "xl/worksheets/sheet2.xml":
            f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?><worksheet {ns}>'
            f'<sheetData><row r="1"><c r="A1" t="s"><v>{sid("Not a table")}</v></c></row></sheetData></worksheet>',
        "xl/styles.xml":
            f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?><styleSheet {ns}>'
            '<numFmts count="1"><numFmt numFmtId="164" formatCode="0.0%"/></numFmts>'
            '<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>'
            '<fills count="1"><fill><patternFill patternType="none"/></fill></fills>'
            '<borders count="1"><border/></borders>'
            '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
            f'<cellXfs count="{3 if dates else 2}"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>'
            '<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>'
            + ('<xf numFmtId="14" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>'
               if dates else "") + '</cellXfs>'
            '</styleSheet>',
    }
    files["xl/sharedStrings.xml"] = (
        f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?><sst {ns} count="{len(strings)}" '
        f'uniqueCount="{len(strings)}">' + "".join(f"<si><t>{escape(s)}</t></si>" for s in strings) + "</sst>")
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name in ["[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                     "xl/sharedStrings.xml", "xl/styles.xml", "xl/worksheets/sheet1.xml",
                     "xl/worksheets/sheet2.xml"]:
            z.writestr(zipfile.ZipInfo(name, (2026, 1, 1, 0, 0, 0)), files[name], zipfile.ZIP_DEFLATED)


def ods(path, rows, sheet="Season"):
    """rows: list of lists; a cell is None, a str, a number, ('pct', fraction),
    ('date', 'YYYY-MM-DD'), ('f', formula, value), ('span', str, columns)
    followed by None for each covered cell."""
    out = []
    for cells in rows:
        xml = []
        for v in cells:
            if v is None:
                xml.append("<table:table-cell/>")
            elif v == "covered":
                xml.append("<table:covered-table-cell/>")
            elif isinstance(v, tuple) and v[0] == "span":
                xml.append(f'<table:table-cell table:number-columns-spanned="{v[2]}" office:value-type="string">'
                           f"<text:p>{escape(v[1])}</text:p></table:table-cell>")
            elif isinstance(v, tuple) and v[0] == "pct":
                xml.append(f'<table:table-cell office:value-type="percentage" office:value="{v[1]}">'
                           f"<text:p>{v[1] * 100}%</text:p></table:table-cell>")
            elif isinstance(v, tuple) and v[0] == "date":
                y, m, d = v[1].split("-")
                xml.append(f'<table:table-cell office:value-type="date" office:date-value="{v[1]}">'
                           f"<text:p>{d}/{m}/{y}</text:p></table:table-cell>")
            elif isinstance(v, tuple) and v[0] == "f":
                xml.append(f'<table:table-cell table:formula="{escape(v[1])}" office:value-type="float" '
                           f'office:value="{v[2]}"><text:p>{v[2]}</text:p></table:table-cell>')
            elif isinstance(v, str):
                xml.append(f'<table:table-cell office:value-type="string"><text:p>{escape(v)}</text:p>'
                           "</table:table-cell>")
            else:
                xml.append(f'<table:table-cell office:value-type="float" office:value="{v}">'
                           f"<text:p>{v}</text:p></table:table-cell>")
        out.append("<table:table-row>" + "".join(xml) + "</table:table-row>")
    content = (
        '<?xml version="1.0" encoding="UTF-8"?>'
        '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
        'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
        'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">'
        f'<office:body><office:spreadsheet><table:table table:name="{escape(sheet)}">'
        + "".join(out) +
        '</table:table><table:table table:name="Notes"><table:table-row><table:table-cell '
        'office:value-type="string"><text:p>Not a table</text:p></table:table-cell></table:table-row>'
        "</table:table></office:spreadsheet></office:body></office:document-content>")
    manifest = (
        '<?xml version="1.0" encoding="UTF-8"?>'
        '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">'
        '<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>'
        '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
        '<manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/>'
        "</manifest:manifest>")
    with zipfile.ZipFile(path, "w") as z:
        z.writestr(zipfile.ZipInfo("mimetype", (2026, 1, 1, 0, 0, 0)),
                   "application/vnd.oasis.opendocument.spreadsheet", zipfile.ZIP_STORED)
        z.writestr(zipfile.ZipInfo("META-INF/manifest.xml", (2026, 1, 1, 0, 0, 0)), manifest,
                   zipfile.ZIP_DEFLATED)
        z.writestr(zipfile.ZipInfo("content.xml", (2026, 1, 1, 0, 0, 0)), content, zipfile.ZIP_DEFLATED)
        z.writestr(zipfile.ZipInfo("styles.xml", (2026, 1, 1, 0, 0, 0)),
                   '<?xml version="1.0" encoding="UTF-8"?><office:document-styles '
                   'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" office:version="1.2"/>',
                   zipfile.ZIP_DEFLATED)


def write(path, data, encoding="utf-8"):
    with open(path, "wb") as f:
        f.write(data.encode(encoding) if isinstance(data, str) else data)


table = [HEADER] + SEASON
# The same season in each format.
write("season.csv", delimited(table, ","))
write("season-utf16.tsv", "\ufeff" + delimited(table, "\t"), "utf-16-le")
xlsx("season.xlsx", [(i + 1, row) for i, row in enumerate(table)])
ods("season.ods", table)
# A semicolon table with decimal commas and a UTF-8 byte-order mark, as a
# spreadsheet in many countries saves it.
write("decimal-comma.csv", "\ufeff" + delimited(table, ";", comma=True))
# Latin-1 names, as an older spreadsheet saves them.
write("latin1.csv", delimited(table, ","), "latin-1")
# A title block and empty rows above the header, an empty row among the data.
write("title-block.csv",
      "Deltamethrin bioassays,,,,,\r\nSeason 2026; lab of the station,,,,,\r\n,,,,,\r\n" +
      delimited([HEADER] + SEASON[:7], ",") + ",,,,,\r\n" + delimited(SEASON[7:], ","))
# Merged cells: a title over the columns, a header of two rows whose group
# "Number" is merged over "Total" and "Dead" below it, the header cells
# above a single name merged down over both rows, and each site's name
# merged down over its rows.
merged_rows = [(1, ["Deltamethrin, season 2026"]),
               (2, ["Site", "Insecticide", "Conc (mg/L)", "Rep", "Number", None]),
               (3, [None, None, None, None, "tested", "dead"])]
number = 4
for i, row in enumerate(SEASON):
    cells = list(row)
    if i not in (0, 7):
        cells[0] = None
    merged_rows.append((number, cells))
    number += 1
xlsx("merged-header.xlsx", merged_rows,
     merges=["A1:F1", "E2:F2", "A2:A3", "B2:B3", "C2:C3", "D2:D3", "A4:A10", "A11:A15"])
# A formula with the value its program saved (the dead as tested minus
# alive), and one saved without a value.
formula_rows = [(i + 1, list(row)) for i, row in enumerate(table)]
formula_rows[3][1][5] = ("f", "E4-21", 4)
formula_rows[9][1][5] = ("f", "E10-25", 5)
xlsx("formula.xlsx", formula_rows)
formula_rows[9][1][5] = ("f", "E10-25", None)
xlsx("formula-no-value.xlsx", formula_rows)
# The percent mortality in place of the number dead: as percentages of
# whole insects (a workbook's cell formatted as percent holds the fraction).
pct_header = ["Site", "Insecticide", "Conc (mg/L)", "Rep", "Total", "Mortality (%)"]
pct_rows = [(1, pct_header)] + [
    (i + 2, row[:5] + [("pct", row[5] / row[4])]) for i, row in enumerate(SEASON)]
xlsx("percent.xlsx", pct_rows)
write("percent.csv", delimited([pct_header] + [
    row[:5] + [f"{100 * row[5] / row[4]:.1f}"] for row in SEASON], ","))
ods("percent.ods", [pct_header] + [row[:5] + [("pct", row[5] / row[4])] for row in SEASON])
# The workbook's table on its second sheet, named "Field".
xlsx("second-sheet.xlsx", [(i + 1, row) for i, row in enumerate(table)], sheet="Field")
# Merged header cells in ODS: the group "Number" spanned over two columns.
ods("merged-header.ods", [["Site", "Insecticide", "Conc (mg/L)", "Rep", ("span", "Number", 2), "covered"],
                          [None, None, None, None, "tested", "dead"]] + SEASON)
# An ODS workbook without its sheets' part, content.xml, about which
# liborcus prints on standard output rather than refusing it.
with zipfile.ZipFile("no-content.ods", "w") as z:
    z.writestr(zipfile.ZipInfo("mimetype", (2026, 1, 1, 0, 0, 0)),
               "application/vnd.oasis.opendocument.spreadsheet", zipfile.ZIP_STORED)
# Bad cells: each row of the site "Bad" has one, and a row names no site.
write("bad-cells.csv", delimited([HEADER] + SEASON[:7] + [
    ["Bad", "Deltamethrin", 0, 1, 20, 1],
    ["Bad", "Deltamethrin", "1x", 1, 20, 5],
    ["Bad", "Deltamethrin", 2, 1, 20, 21],
    ["Bad", "Deltamethrin", 4, 1, 19.5, 10],
    ["Bad", "Deltamethrin", -1, 1, 20, 10],
    ["", "Deltamethrin", 2, 1, 20, 10],
    ["Nocontrol", "Deltamethrin", 2, 1, 20, 10],
] + SEASON[7:], ","))

# The season table of examples/: a laboratory's susceptible strain and two
# field sites, one of them also with the synergist PBO, replicate batches of
# 25 at each dose; the dead follow each line with a fixed scatter.
import math


def season_rows():
    strains = [  # site, insecticide, a, b, control mortality, doses, replicates
        ("Kisumu", "Deltamethrin", 5.9, 2.9, 0.02, [0.125, 0.25, 0.5, 1, 2], 3),
        ("Busia", "Deltamethrin", 3.7, 2.1, 0.04, [1, 2, 4, 8, 16, 32], 3),
        ("Busia", "Deltamethrin + PBO", 4.9, 2.4, 0.04, [0.25, 0.5, 1, 2, 4, 8], 2),
        ("Tororo", "Deltamethrin", 4.4, 2.5, 0.03, [0.5, 1, 2, 4, 8], 3),
    ]
    scatter = [0, 1, -1, 2, -2, 1, 0, -1]
    rows = []
    k = 0
    for site, insecticide, a, b, c, doses, reps in strains:
        for rep in range(1, reps + 1):
            rows.append([site, insecticide, 0, rep, 25, round(25 * c) + (rep == 2)])
        for dose in doses:
            p = c + (1 - c) * 0.5 * math.erfc(-(a + b * math.log10(dose) - 5) / math.sqrt(2))
            for rep in range(1, reps + 1):
                dead = min(25, max(0, round(25 * p) + scatter[k % len(scatter)]))
                k += 1
                rows.append([site, insecticide, dose, rep, 25, dead])
    return rows


season_header = ["Site", "Insecticide", "Conc (mg/L)", "Rep", "Total", "Dead"]
write("../../../examples/season.csv", delimited([season_header] + season_rows(), ","))
xlsx("../../../examples/season.xlsx",
     [(1, ["Deltamethrin bioassays, season 2026 (WHO bottles, 24 h)"]), (2, ["Laboratory of the station"]),
      (4, season_header)] + [(i + 5, row) for i, row in enumerate(season_rows())],
     merges=["A1:F1"])


# The single-dose tests of examples/ as workbooks, the counts as numbers and
# the dates as dates, and a workbook with bad cells: more dead than exposed,
# a formula without its value.
import csv

with open("../../../examples/diagnostic-tests.csv", newline="") as f:
    diagnostic = list(csv.reader(f))
diagnostic_rows = [diagnostic[0]] + [
    [r[0], r[1], r[2], r[3], int(r[4]), int(r[5]), r[6], r[7], r[8] or None] for r in diagnostic[1:]]
diagnostic_dated = [diagnostic_rows[0]] + [row[:6] + [("date", row[6])] + row[7:]
                                          for row in diagnostic_rows[1:]]
xlsx("diagnostic-tests.xlsx", [(i + 1, row) for i, row in enumerate(diagnostic_dated)], notes_first=False)
ods("diagnostic-tests.ods", diagnostic_dated)
xlsx("diagnostic-bad-cells.xlsx", [
    (1, ["Population", "Insecticide", "Dose", "Kind", "Exposed", "Dead"]),
    (2, ["Good", "DDT", "4 %", "treated", 25, 20]),
    (3, ["Good", "DDT", "4 %", "control", 25, 0]),
    (4, ["Bad", "DDT", "4 %", "treated", 25, 26]),
    (5, ["Bad", "DDT", "4 %", "control", 25, ("f", "E5-25", None)]),
])
