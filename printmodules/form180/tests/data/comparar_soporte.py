#!/usr/bin/env python3
"""Compares the removable-unit file of a presentation with the data file it
came from, field by field through the MI_FORMATO_ENTRADA layouts of a
definition database, on its own. Prints JSON: the record types of the unit
file in order ("tipos"), those of the data file less its "6" and "8" lines
("esperados"), and for each record type the names of the fields that
differ between a data line and its unit line ("cambios"). Exits 1 when a
unit line is not CR LF ended or not as long as its layout.

usage: comparar_soporte.py <database> <data file> <unit file>
"""
import json
import sqlite3
import sys


def lineas(ruta):
    datos = open(ruta, "rb").read()
    if datos and not datos.endswith(b"\r\n"):
        sys.exit("%s does not end in CR LF" % ruta)
    return [l.decode("cp1252") for l in datos.split(b"\r\n") if l.strip()]


def main():
    base, fichero_datos, fichero_unidad = sys.argv[1:4]
    con = sqlite3.connect(base)
    formatos = {}
    for tipo, nombre, longitud in con.execute(
            "SELECT TIPO_REG, NOMBRE, LONGITUD FROM MI_FORMATO_ENTRADA ORDER BY TIPO_REG, ORDEN"):
        formatos.setdefault(tipo, []).append((nombre, int(longitud)))
    datos = [l for l in lineas(fichero_datos) if l[:1] not in ("6", "8")]
    unidad = lineas(fichero_unidad)
    cambios = {}
    for n, (d, u) in enumerate(zip(datos, unidad), 1):
        formato = formatos[u[:1]]
        if len(u) != sum(l for _, l in formato):
            sys.exit("unit line %d: %d characters" % (n, len(u)))
        pos = 0
        for nombre, longitud in formato:
            if d[pos:pos + longitud] != u[pos:pos + longitud]:
                lista = cambios.setdefault(u[:1], [])
                if nombre not in lista:
                    lista.append(nombre)
            pos += longitud
    print(json.dumps({"tipos": "".join(l[:1] for l in unidad), "esperados": "".join(l[:1] for l in datos),
                      "cambios": {k: sorted(v) for k, v in cambios.items()}}))


if __name__ == "__main__":
    main()
