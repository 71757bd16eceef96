#pragma once
// INI files named by full path, each value read whole and stripped of
// blanks; and two lookups on shared INI files: the working
// folder of another installed program and the installation-origin mark of
// a print module's parameter file.

#include <QString>
#include <QVariant>

namespace BFG_FINI {

// A key's value, whole however long (a path cut to a buffer would name
// another file), or strDefecto, stripped of blanks
// at both ends; empty when the reader gives nothing.
QString StrLeerINI(const QVariant& varFichero, const QString& strSeccion, const QString& strClave,
                   const QString& strDefecto);
void voidEscribirIni(const QString& strFichero, const QString& strSeccion, const QString& strClave,
                     const QString& strValor);

// The working folder of the installed program registered under
// strCodigoPrograma in "ZKQ.INI" ("PROGRAMAS DE AYUDA"): its folder (ending
// with "/") for a local installation, its "CarpetaRed" for a network one
// ("TipoInstalacion" "RED" in strFicheroINI, section "Instalacion"); empty
// when the program is not registered.
QString strCarpetaBaseDatos(const QString& strCodigoPrograma, const QString& strFicheroINI);

// Copies "TIPO_ORIGEN" of "Instal.ini" ("Opciones", default "I") in the
// program folder into section "Parametros" of the parameter file.
void GrabarMarcaOrigenPrograma(const QString& strFichero);

} // namespace BFG_FINI
