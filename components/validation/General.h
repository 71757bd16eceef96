#pragma once
// The library's global functions: texts, numbers, amounts, files and
// folders, INI files, keyed collections and processes. Called without an
// object (every member is static).

#include "common/Currency.h"
#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace validation {

class General {
public:
    General() = delete;

    static void Parar(qint32 p_lngMilliseconds);
    // The temporary folder, ending in "/".
    static QString strGetTempPath();
    // Short names are the path itself here; a blank name gives "".
    static QVariant strGetShortFileName(const QString& p_strFileName);
    // Empty or only spaces.
    static bool booStrVacio(const QString& p_strString);
    // The path trimmed, with "/" separators and one final "/". The case of
    // the path is never changed.
    static QString strAddBS(const QString& p_strPath);
    static QString strAlinNumeroDer(const QString& p_strNumero, qint16 p_intLong,
                                    const QString& p_strCarRelleno = QStringLiteral("0"));
    static QString strAlinNumeroIzq(const QString& p_strNumero, qint16 p_intLong,
                                    const QString& p_strCarRelleno = QStringLiteral("0"));
    static QString strAlinCadenaIzq(const QString& p_strCadena, qint16 p_longitud,
                                    const QString& p_strCarRelleno = QStringLiteral(" "));
    static QString strAlinCadenaCen(const QString& p_strCadena, qint16 p_longitud,
                                    const QString& p_strCarRelleno = QStringLiteral(" "));
    static QString strAlinCadenaDer(const QString& p_strCadena, qint16 p_longitud,
                                    const QString& p_strCarRelleno = QStringLiteral(" "));
    static double dblMax(double p_dblNumero1, double p_dblNumero2);
    static double dblMin(double p_dblNumero1, double p_dblNumero2);
    // Halves always go up (toward positive infinity); negative decimals
    // round to tens, hundreds, ...
    static double dblRound(double p_dblNumero, qint16 p_intDecimales = 0);
    // Cuts toward negative infinity; whole numbers stay as they are.
    static double dblTruncar(double p_dblNumero, qint16 p_intDecimales = 0);
    static common::Currency curRound(common::Currency p_curNumero, qint16 p_intDecimales = 0);
    // A file or folder of that name exists (found without regard to case
    // when the exact name is missing).
    static bool booExisteFile(const QString& p_strFile);
    // The key names of a section into p_strEntradas (element 0 is the
    // first name); their number, 0 for a missing file or section.
    static qint16 INI_intLeerSeccion(const QString& p_strFichero, const QString& p_strSeccion,
                                     QStringList& p_strEntradas);
    static QString INI_strLeerString(const QString& p_strFichero, const QString& p_strSeccion,
                                     const QString& p_strEntrada, const QString& p_strDefecto);
    // Non-zero when written.
    static qint16 INI_intEscribirString(const QString& p_strFichero, const QString& p_strSeccion,
                                        const QString& p_strEntrada, const QString& p_strValor);
    // Splits the line at every separator into p_strDestino (element 0 is
    // the first part; one empty element when there is none) and returns the
    // number of parts. An empty separator gives the whole line as one part.
    // A line of any length is split; one of more than 32,767 parts gives 0
    // and one empty element, as its count would not fit.
    static qint16 intTrocear(const QString& p_strLinea, const QString& p_strSeparador, QStringList& p_strDestino);
    // The shared settings folder stands for the Windows folder, and also
    // for the system folder, which has no counterpart here.
    static QString strGetWindowsDirectory();
    static QString strGetSystemDirectory();
    // Empties the collection and drops the caller's reference; the number
    // of items removed (0 without collection).
    static qint32 lngBorrarColeccion(common::ColeccionPtr& p_col);
    static qint32 lngClearColeccion(const common::ColeccionPtr& p_col);
    static QString strOemToAnsi(const QString& p_strOEM);
    static QString strAnsiToOem(const QString& p_strANSI);
    static QString strGetComputerName();
    // Other programs' windows cannot be listed here: a running process
    // stands for its main window, and its handle is the process id.
    static bool booIsAppRunning(qint32 p_hInstanceShell);
    static qint32 lngGetWinHandle(qint32 p_hInstanceShell);
    // Replaces the first p_intVeces occurrences (every one when negative).
    // The text after a replacement is searched again, except where the
    // replacement itself holds the searched text: then the search goes on
    // after it.
    static QString strSustituirString(const QString& p_strDonde, const QString& p_strOrigen,
                                      const QString& p_strDestino, bool p_booCaseSensitive = true,
                                      qint16 p_intVeces = 1);
    static bool booBetween(qint16 p_intValor, qint16 p_intInicio, qint16 p_intFinal);
    // False also when there is no collection: a list that is not there
    // holds no key, so a check against it never passes.
    static bool booExisteClave(const common::ColeccionPtr& p_col, const QString& p_strClave);
    // Splits a text at a one-character separator into the collection,
    // trimming each part; false when a part could not be added (a key
    // already present) or there is no collection.
    static bool booDescomponerCadena(const QString& p_strCadena, const common::ColeccionPtr& p_Partes,
                                     const QString& p_strSeparador, bool p_booAgregarPartesVacias,
                                     bool p_booUtilizarValorComoClave);

private:
    static bool booAgregarParte(const QString& parte, bool agregarVacias, bool comoClave, common::Coleccion& partes);
    static QString alinearNumero(const QString& numero, qint16 largo, const QString& relleno, bool derecha);
};

} // namespace validation
