#pragma once
// Utilities every program compiles in: INI files named by folder and file
// (the folder may be the token "($WINDIR)"), starting another program and
// waiting for it, Enter as Tab in data-entry forms, and the program's
// version in a form's caption.

#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

namespace B_Utilidades_Comun {

// The INI file's path: "($WINDIR)" (any case, blanks around) is the
// Windows folder, an empty folder the current folder; one "/" between
// folder and file, both trimmed.
QString str_NombreFichero(const QString& strCarpeta, const QString& strFichero);
// The Windows folder; empty when the system gives none.
QString str_CarpetaWindows();
// The first lngLongitud characters of strBuffer; empty for 0 or less.
QString strObtenerDatosBuffer(const QString& strBuffer, int32_t lngLongitud);
// A key's value as the profile reader gives it (whole), or strDefecto.
QString str_LeerINI(const QString& strCarpeta, const QString& strFichero, const QString& strSeccion,
                    const QString& strClave, const QString& strDefecto);
// Writes a key into the file named by folder and file, or by full path.
void str_EscribirINI(const QString& strCarpeta, const QString& strFichero, const QString& strSeccion,
                     const QString& strClave, const QString& strValor);
void str_EscribirINI2(const QString& strFichero, const QString& strSeccion, const QString& strClave,
                      const QString& strValor);

// Starts a program: strComando holds the program and then its arguments,
// each one whole (no command line to be split). With booEsperar, blocks
// until the program ends. True when it was started (and, when asked, waited
// for), or when there is nothing to start. intEstiloVentana is the window
// style of the original system (1 normal); the desktop places windows here.
// A program that cannot be started shows its error in a box titled
// "booLanzarProceso".
bool booLanzarProceso(const QStringList& strComando, bool booEsperar, int32_t intEstiloVentana = 1);

// Moves the focus on as Tab does and drops the typed key (sets it to 0).
void EnviarTecla_Tab(int16_t& intKeyAscii);

// Appends " (vMAJOR.MINOR)", or " (Test vMAJOR.MINOR.REVISION)" when the
// revision is not 0, to the form's caption (from the application version).
void PonerVersion(QWidget* frmFormulario);

} // namespace B_Utilidades_Comun
