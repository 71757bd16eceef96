#pragma once
// One declaration of the presentation: its declarant, its recipient group,
// and two temporary files that the outputs consume: the unit-file part
// (every record "1" and "2" as it goes onto the removable unit) and the
// PDF417 data file (one line of the PDF417 layout per record, in host
// capitals and the OEM code page). Both files have unique names in the
// temporary folder and are deleted by Terminar.

#include "form180/clsDeclarante.h"
#include "form180/clsGrupoPerceptor.h"

#include "platform/FileWriting.h"

#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>

namespace kwp180 {

class clsPresentacion;

class clsDeclaracion {
public:
    explicit clsDeclaracion(clsPresentacion* p_objPresentacion);
    ~clsDeclaracion();
    clsDeclaracion(const clsDeclaracion&) = delete;
    clsDeclaracion& operator=(const clsDeclaracion&) = delete;

    clsPresentacion* objPresentacion;
    std::unique_ptr<clsDeclarante> objDeclarante;
    std::unique_ptr<clsGrupoPerceptor> objGrupoPerceptor;
    int32_t lngNumeroDeclaracion = 0;
    QString strFicheroPDF;
    QString strFicheroDisco;

    int16_t intEjercicio() const { return 2015; }
    // REFERENCIA_DECL, NIF_DECL_1 and NOMBRE_DECL_1 of the declarant's DECLARANTE values;
    // empty when they cannot be read.
    QString strReferencia() const;
    QString strNIFDeclarante() const;
    QString strNombreDeclarante() const;
    // The recipients against the declarant's stated count, base and
    // withholdings ("801", "840", "841"), and the presentation's record
    // limit.
    bool booValidarDeclaracion();
    void CrearFicherosTemporales();
    void EliminarFicherosTemporales();
    // Adjusts the record in place (support, statistics mark and stamp of a
    // "1"; accrual year 2015 of a "2" to "0000"), appends it to the
    // unit-file part and its PDF417 line to the PDF417 data file. A record
    // whose PDF417 line cannot be built fails, and no line is written.
    // The PDF417 line of a "1" carries the declarant's base, which only
    // the record "8" brings: it waits for booGuardarRegistroPDFDeclarante
    // (or the first "2", whichever comes first), so it still opens the file.
    bool booGuardarRegistro(QString& p_strRegistro, const QString& p_strTipo);
    // Writes the waiting PDF417 line of the record "1"; true when none waits.
    bool booGuardarRegistroPDFDeclarante();

    // Breaks the references and deletes both files; safe to call twice.
    void Terminar();

private:
    bool booAgregarRegistroPDF(const QString& p_strRegistro, const QString& p_strTipo);
    bool m_booPDFDeclarantePendiente = false;
    // The two files, open while records are appended.
    std::unique_ptr<platform::AppendingFile> m_objFicheroDisco;
    std::unique_ptr<platform::AppendingFile> m_objFicheroPDF;
    bool booCalcularRegistroPDF(const QString& p_strRegistro, const QString& p_strTipo, QString& p_strPDF);
    QString strDeclarante(const QString& p_strPropiedad, const QString& p_strTitulo) const;
    // A refusal of one of its records names the declarant, and a "2" record
    // its recipient.
    QString strRechazoConLinea(const QString& p_strRechazo, const QString& p_strRegistro) const;
};

} // namespace kwp180
