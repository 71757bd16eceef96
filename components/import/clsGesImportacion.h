#pragma once
// The import manager: what a host sets up before it runs the import wizard
// (language, model, its INI file, its importer object, the import formats
// and the importable entities of a definition database) and what the wizard
// reaches while it runs (settings, formats, entities, texts, error tree).
//
// Calling order of a host: set objAppImportacion, StrFicheroINI, strIdioma
// and strModelo; booInicializar with the definition database; the lists
// and formats; MostrarVentana, which returns when the wizard has closed.

#include "import/clsDatoImp.h"
#include "import/clsEntidad.h"
#include "import/clsFtoImportacion.h"
#include "import/iAplicacionImportacion.h"

#include "common/KeyedCollection.h"
#include "common/clsGesMSG.h"
#include "platform/SqlEngine.h"
#include "submission/clsArbolErrores.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace importacion {

class F_IMPORTAR;

using EntidadPtr = std::shared_ptr<clsEntidad>;
using FormatoPtr = std::shared_ptr<clsFtoImportacion>;

// No more entities than counter rows: rows 0 to 98, row 99 counts the
// logged records.
constexpr int kMaximoEntidades = 99;

class clsGesImportacion : public iGestorImportacion {
public:
    clsGesImportacion();
    ~clsGesImportacion() override;
    clsGesImportacion(const clsGesImportacion&) = delete;
    clsGesImportacion& operator=(const clsGesImportacion&) = delete;

    QString strIdioma = QStringLiteral("C");
    QString strModelo;
    // Registration order, keyed by the upper-case name.
    common::KeyedCollection<FormatoPtr> colFormatosImportacion;
    // Order of the entity table, keyed by entity name.
    common::KeyedCollection<EntidadPtr> colEntidades;
    common::clsGesMSG objGestorMensajes;
    // The message table read is strNombre + "_MENSAJES".
    QString strNombre = QStringLiteral("IMPORTACION");
    // Remembered wizard choices, section [Importacion]; the host names its
    // own INI. By default a file of the state folder (the program folder is
    // not written).
    QString StrFicheroINI;
    QString StrTablaFormato;
    common::KeyedCollection<common::ColeccionPtr> colListas;
    QString strNotaPaso2;
    bool BooHabilitarOpt0 = true;
    bool BooHabilitarButonLErrores = true;
    iAplicacionImportacion* objAppImportacion = nullptr;
    // The log of refused records, rewritten at every file check. It holds
    // the taxpayers' data of the file, so it lives in the state folder.
    QString strFicheroLog;

    // The findings of the file check.
    submission::clsArbolErrores& objArbolErrores() override { return m_arbol; }

    bool booAgregarListaCOL(const common::ColeccionPtr& p_Lista, const QString& p_strNombre);
    bool booAgregarListaSQL(const QString& p_strSQL, const QString& p_strBD, const QString& p_strNombre);
    bool booInicializar(const QString& p_strBDL);
    bool booAgregarFormato(const QString& p_strNombre, const QString& p_strBDL, const QString& p_strTablaFormato,
                           const QString& p_strDescripcion, bool p_booEditable, const QString& p_strAvisoFormato);
    bool booCargarEntidades(platform::sql::Database& p_Dtb);
    // Runs the wizard in a local event loop; returns when it has closed.
    void MostrarVentana();
    QString strParametroIni(const QString& p_strNombre) const;
    void strParametroIni(const QString& p_strNombre, const QString& p_strValor);
    // 1-based position of the entity (name compared trimmed, any case); 0
    // when none has it.
    int32_t lngNumeroEntidad(const QString& p_strNombre) const;
    // Yes/no question in the open wizard: 6 yes, 7 no, 0 without a wizard.
    int32_t PreguntaSiNo(const QString& p_strMensaje);

    // The text of a message code; empty (after the table's own box) when
    // the table lacks it.
    QString strMensaje(const QString& p_strCodigo) { return objGestorMensajes.strMensaje(p_strCodigo); }
    // The entity of that name, or null.
    const clsEntidad* objEntidad(const QString& p_strNombre) const;
    // The wizard while MostrarVentana runs (or one a caller registered).
    void frmAsistente(F_IMPORTAR* p_frm);

private:
    submission::clsArbolErrores m_arbol;
    QPointer<F_IMPORTAR> m_frmAsistente;
};

// Runs p_liberar under the release window (title "M_DESCARGA", a bar that
// advances by itself), which then fills and closes. Without a widget
// application, or without the texts, no window shows.
void LiberarConAvance(common::clsGesMSG& p_objGesMensajes, const std::function<void()>& p_liberar);

// Every message code the import manager's windows ask for.
QStringList codigosMensajesImportacion();

} // namespace importacion
