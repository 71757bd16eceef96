#pragma once
// The container file of a saved print document: fixed-width header records
// (defined by the rows of FORMATO_ZKQ), the page images byte for byte, the
// print records, and a keyed seal line at the end.
//
// Format 1 ("IMP", "WMF+RIM") holds page images and print records and is
// written and read here. Format 2 ("XML", "XML:RP") holds XRP data and
// variables; reading it fetches the print definitions through the
// manager's FTP job and converts the data into print records, and the
// caller is told to save the document again.
//
// Both formats are read only when their seal holds, and only when every
// part the header announces lies inside the file. A format-2 file may name
// a server: it is used only when it is the server the program is set up
// for, and only through the program's own FTP job.

#include "printengine/BFG_FOR_FIC.h"
#include "printengine/Utilidades.h"
#include "printengine/iGesDocZKQ.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace platform::sql {
class Database;
}

namespace printengine {

class clsFicIMP {
public:
    clsFicIMP() = default;
    // Deletes the page images a read extracted.
    ~clsFicIMP();
    clsFicIMP(const clsFicIMP&) = delete;
    clsFicIMP& operator=(const clsFicIMP&) = delete;

    // After booCargar: the print records; the page images (format 1), each
    // {COD_WMF, LON_WMF, ARCHIVO} keyed by its code; the variables, each
    // {NOMBRE, VALOR} keyed by name; the FTP job used (format 2).
    QStringList colRegsRIM;
    ColeccionPtr colArchivosWMF;
    ColeccionPtr colVariables;
    std::shared_ptr<iTrabajoFTP> objFTP;

    bool booCargarFormato(platform::sql::Database& db, ColeccionPtr& p_colInforme,
                          const QString& p_strTabla = QStringLiteral("FORMATO_ZKQ"));
    // p_colWMF: {CODIGO, FICHERO} per page image; variables {NOMBRE, VALOR}
    // or null. An empty path makes a temporary "ZKQ" file and gives it back.
    bool booGenerarFichero(const QString& p_strRIM, int32_t p_lngNumRIM, const ColeccionPtr& p_colWMF,
                           const ColeccionPtr& p_colVariablesInternet, QString& p_strFichero,
                           ColeccionPtr& p_colInforme);
    bool booCargar(const QString& p_strFichero, iGesDocZKQ* p_objGesDoc, bool& p_booGuardar,
                   ColeccionPtr& p_colInforme);
    bool booGenerarArchivoRIM(const QString& p_strFic_FXRP, const std::shared_ptr<iTrabajoFTP>& p_objFTP,
                              const QString& p_strCodigo, const QString& p_strVersion, const QString& p_strModelo,
                              const QString& p_strIdioma, const QString& p_strOnline, const QString& p_strBiblioteca,
                              QString& p_strArchivoRIM, QStringList& p_colRegsRIM, iGesDocZKQ* p_objGesDoc,
                              ColeccionPtr& p_colInforme);

    QString strValorVariable(const QString& nombre) const;

private:
    // The container open for reading, and where its next byte is.
    struct Lectura {
        QFile fichero;
        QString ruta;
    };
    bool booCargarRegistro(Lectura& l, const QString& esperado, ColeccionPtr& valores, ColeccionPtr& log);
    bool booCargarFichero_Formato1(Lectura& l, ColeccionPtr& log);
    bool booCargarFichero_Formato2(Lectura& l, iGesDocZKQ* gesDoc, ColeccionPtr& log);
    bool booCargarVariables(Lectura& l, int32_t numero, ColeccionPtr& log);
    bool booCargarVariable(const QString& texto, ColeccionPtr& log, bool silencioso);
    // True when n bytes from the next byte on lie before the seal line.
    bool booCabeEnFichero(const Lectura& l, int64_t bytes, ColeccionPtr& log, const QString& procedimiento);
    void BorrarImagenes();

    BFG_FOR_FIC::FormatoPtr m_formato;
};

} // namespace printengine
