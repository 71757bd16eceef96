#!/usr/bin/env python3
"""Checks printed values against their boxes in a PDF.

    cajas_pdf.py <document.pdf> <expected.json>

expected.json: {"paginas": [[{"v": value, "caja": [x0, y0, x1, y1]}, ...], ...],
"tolerancia": points}, one list per page of the document, boxes in PDF points
measured from the top left corner, the way `pdftotext -bbox` reports words.

Every value must be a word of its page lying inside its box (widened by the
tolerance), and no two values of a page may overlap. Exit status 0 when all
hold; otherwise one line per fault on standard output and status 1.
"""
import html
import json
import re
import subprocess
import sys


def palabras(pdf):
    salida = subprocess.run(['pdftotext', '-bbox', pdf, '-'], capture_output=True, text=True, check=True).stdout
    paginas = []
    for trozo in re.split(r'<page ', salida)[1:]:
        paginas.append([(html.unescape(t), float(a), float(b), float(c), float(d)) for a, b, c, d, t in re.findall(
            r'<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">(.*?)</word>', trozo)])
    return paginas


def dentro(p, caja, tol):
    _, x0, y0, x1, y1 = p
    return x0 >= caja[0] - tol and y0 >= caja[1] - tol and x1 <= caja[2] + tol and y1 <= caja[3] + tol


def solapan(a, b):
    return a[1] < b[3] and b[1] < a[3] and a[2] < b[4] and b[2] < a[4]


def main():
    pdf, esperado = sys.argv[1], sys.argv[2]
    with open(esperado, encoding='utf-8') as f:
        esperado = json.load(f)
    tol = esperado.get('tolerancia', 1.0)
    hojas = palabras(pdf)
    faltas = []
    if len(hojas) != len(esperado['paginas']):
        faltas.append(f'{len(hojas)} pages, expected {len(esperado["paginas"])}')
    for n, (valores, hoja) in enumerate(zip(esperado['paginas'], hojas), 1):
        halladas = []
        for e in valores:
            candidatas = [p for p in hoja if p[0] == e['v']]
            buenas = [p for p in candidatas if dentro(p, e['caja'], tol)]
            if not buenas:
                donde = ', '.join(f'({p[1]:.1f},{p[2]:.1f},{p[3]:.1f},{p[4]:.1f})' for p in candidatas) or 'nowhere'
                c = e['caja']
                faltas.append(f'page {n}: "{e["v"]}" not inside its box ({c[0]:.1f},{c[1]:.1f},{c[2]:.1f},{c[3]:.1f});'
                              f' found {donde}')
                continue
            halladas.append(buenas[0])
        for i in range(len(halladas)):
            for j in range(i + 1, len(halladas)):
                if solapan(halladas[i], halladas[j]):
                    faltas.append(f'page {n}: "{halladas[i][0]}" overlaps "{halladas[j][0]}"')
    for f in faltas:
        print(f)
    return 1 if faltas else 0


if __name__ == '__main__':
    sys.exit(main())
