/*
 * Builds the surroundings the import tests run in: a definition database written through SQL, a
 * manager set up on it, data files in a test folder, and helpers that press the wizard's buttons
 * and read its labels. The importer half decides by the text of the record it receives, turning
 * code words into the flags and results the manager reacts to, and notes its calls so that tests
 * can compare them afterwards. A manager has to be stored in the environment before the log can be
 * read, since the log's path is taken from it.
 */
#include "PruebasImportacion.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace prueba {

using common::Coleccion;
using common::ColeccionPtr;

// Looks up the values under the entity's name, then the text under its key, and gives an empty
// string when either is missing; that matches no code word, so the record passes as correct.
// Trimming drops the fixed-width padding: the line "AUNO  " carries the field "UNO  " and yields
// "UNO".
QString textoRegistro(const Coleccion& p_colDatos, const QString& p_strObjeto)
{
    const QVariant* v = p_colDatos.find(p_strObjeto);
    const ColeccionPtr c = v ? v->value<ColeccionPtr>() : ColeccionPtr();
    if (!c) return QString();
    const QVariant* t = c->find(p_strObjeto == QLatin1String("A") ? QStringLiteral("K_1") : QStringLiteral("K_2"));
    return t ? t->toString().trimmed() : QString();
}

namespace {

// Gives the bare address, so that tests can compare the identity of collections. It owns nothing
// and is good only while another holder keeps the collection alive. An empty entity name, as after
// the last record, gives null without a lookup.
const Coleccion* propios(const Coleccion& p_colDatos, const QString& p_strObjeto)
{
    const QVariant* v = p_strObjeto.isEmpty() ? nullptr : p_colDatos.find(p_strObjeto);
    return v ? v->value<ColeccionPtr>().get() : nullptr;
}

QStringList claves(const Coleccion& c)
{
    QStringList l;
    for (const auto& e : c) l << e.key;
    return l;
}

} // namespace

// Notes the call first, so alValidar already finds it in validados. The result and p_booRechazar
// are independent: RECH is rejected although it returns true, and only ERR returns false.
bool ImportadorPrueba::booVALIDAR(Coleccion& p_colDatos, const QString& p_strObjeto, importacion::iGestorImportacion&,
                                  const QString& p_strClave, const QString& p_strClavePadre, bool& p_booRechazar,
                                  bool& p_booExiste, Coleccion&)
{
    validados << p_strObjeto + QLatin1Char(':') + p_strClave + QLatin1Char(':') + p_strClavePadre;
    if (alValidar) alValidar();
    const QString t = textoRegistro(p_colDatos, p_strObjeto);
    if (t == QLatin1String("RECH") || t == QLatin1String("FATAL")) p_booRechazar = true;
    // The manager asks for this flag before each line, so FATAL loses its own record through
    // p_booRechazar and the rest of the file through this one.
    if (t == QLatin1String("FATAL")) rechazarTodo = true;
    if (t == QLatin1String("EXIST")) p_booExiste = true;
    const QVariant* v = p_colDatos.find(p_strObjeto);
    const ColeccionPtr propios = v ? v->value<ColeccionPtr>() : ColeccionPtr();
    // The pointer shares the collection held in p_colDatos, so the change is made in the manager's
    // own values and reaches booImportar. K_2 is the text key of B.
    if (t == QLatin1String("MARCA") && propios) propios->replace(QStringLiteral("K_2"), QStringLiteral("MARCO"));
    if (t == QLatin1String("GUARD") && propios) guardados << propios;
    return t != QLatin1String("ERR");
}

bool ImportadorPrueba::booImportar(Coleccion& p_colDatos, const QString& p_strObjeto,
                                   const Coleccion& p_colDatosSiguiente, const QString& p_strEntidadSiguiente,
                                   bool& p_boolSiguienteTratado, bool& p_booReemplazar, bool, QStringList& p_colErrores)
{
    const QString t = textoRegistro(p_colDatos, p_strObjeto);
    // Logged before any flag is set, so the p_booReemplazar kept here is the value the manager
    // passed in.
    importados << Llamada{p_strObjeto,
                          t,
                          claves(p_colDatos),
                          p_strEntidadSiguiente,
                          claves(p_colDatosSiguiente),
                          p_booReemplazar,
                          propios(p_colDatos, p_strObjeto),
                          propios(p_colDatosSiguiente, p_strEntidadSiguiente)};
    if (t == QLatin1String("SALTA")) p_boolSiguienteTratado = true;
    if (t == QLatin1String("HALL"))
        for (int i = 1; i <= 350; ++i) p_colErrores << QStringLiteral("H%1").arg(i);
    return t != QLatin1String("FALLA");
}

EntornoImportacion::EntornoImportacion() = default;

// Uses the same path at each call and deletes the earlier database, so a second call discards what
// a test changed in the first.
QString EntornoImportacion::crearDefiniciones(bool conMensajes)
{
    const QString ruta = dir.file(QStringLiteral("def.mdb"));
    QFile::remove(ruta);
    platform::sql::Database db;
    EXPECT_TRUE(db.open(ruta, platform::sql::OpenMode::Shared, true));
    // The padded lower-case names of b exercise the trimming and upper-casing on loading. Each
    // layout is a one-character type and five characters of text, and its counter gives the key: 1
    // for A becomes K_1, 2 for B becomes K_2. Type C has a layout but no entity.
    QStringList sql{
        "CREATE TABLE IMPORTACION_ENTIDADES (ENTIDAD TEXT, DES_CAS TEXT, DES_EUS TEXT, DES_PLURAL_CAS TEXT, "
        "DES_PLURAL_EUS TEXT, PADRE TEXT, LISTA_MSG_CAS TEXT, LISTA_MSG_EUS TEXT, LISTA_CODIGO TEXT, LISTA_CAMPO TEXT, "
        "TIPO_REGISTRO TEXT, RECHAZO_CAS TEXT, RECHAZO_EUS TEXT, FRASE1_CAS TEXT, FRASE2_CAS TEXT, FRASE3_CAS TEXT, "
        "FRASE4_CAS TEXT, FRASE1_EUS TEXT, FRASE2_EUS TEXT, FRASE3_EUS TEXT, FRASE4_EUS TEXT, ENTIDAD_ASOCIADA TEXT, "
        "ORDEN INTEGER)",
        // Stored in the other order: ORDEN decides.
        "INSERT INTO IMPORTACION_ENTIDADES VALUES ('b', 'Hijo', 'E-Hijo', 'Hijos', 'E-Hijos', ' a ', '', '', '', '', "
        "' b ', 'RECHAZO_B', 'E-RECHAZO_B', '-', '-', '-', '-', '-', '-', '-', '-', NULL, 2)",
        "INSERT INTO IMPORTACION_ENTIDADES VALUES ('A', 'Padre', 'E-Padre', 'Padres', 'E-Padres', 'A', '', '', '', '', "
        "'A', 'RECHAZO_A', 'E-RECHAZO_A', 'F1', 'F2', 'F3', 'F4', 'E1', 'E2', 'E3', 'E4', 'B', 1)",
        "CREATE TABLE FMT (TIPO_REG TEXT, ORDEN INTEGER, NOMBRE TEXT, TIPO_DATO TEXT, LONGITUD INTEGER, CONTADOR TEXT, "
        "DEFINE_REG TEXT, VAL_DEF TEXT, DESCRIPCION TEXT, OBJETO TEXT, PROPIEDAD TEXT, TIPO_VISOR TEXT, OBLIGATORIO TEXT)",
        "INSERT INTO FMT VALUES ('A', 1, 'TIPO', 'TXT', 1, '0', 'S', 'A', 'Tipo', NULL, NULL, NULL, 'S')",
        "INSERT INTO FMT VALUES ('A', 2, 'NOMBRE', 'TXT', 5, '1', 'N', NULL, 'Nombre', NULL, NULL, NULL, 'N')",
        "INSERT INTO FMT VALUES ('B', 1, 'TIPO', 'TXT', 1, '0', 'S', 'B', 'Tipo', NULL, NULL, NULL, 'S')",
        "INSERT INTO FMT VALUES ('B', 2, 'TEXTO', 'TXT', 5, '2', 'N', NULL, 'Texto', NULL, NULL, NULL, 'N')",
        "INSERT INTO FMT VALUES ('C', 1, 'TIPO', 'TXT', 1, '0', 'S', 'C', 'Tipo', NULL, NULL, NULL, 'S')",
        "INSERT INTO FMT VALUES ('C', 2, 'X', 'TXT', 5, '3', 'N', NULL, 'X', NULL, NULL, NULL, 'N')",
    };
    if (conMensajes) {
        sql << "CREATE TABLE IMPORTACION_MENSAJES (CODIGO TEXT PRIMARY KEY, DES_CAS TEXT, DES_EUS TEXT)";
        for (const QString& c : importacion::codigosMensajesImportacion()) {
            QString texto = c;
            if (c == QLatin1String("M_GRUPOS_IMPORTADOS")) texto += QStringLiteral(" %1");
            if (c == QLatin1String("M_GRUPO_NO_IMPORTADO")) texto += QStringLiteral(" %1 %2");
            if (c == QLatin1String("M_RESUMEN_ENTIDAD")) texto += QStringLiteral(" %1 %2 %3");
            if (c == QLatin1String("M_RESUMEN_OTROS")) texto += QStringLiteral(" %1");
            // A count alone, in the singular or the plural.
            for (const char* n : {"M_IMPORTADO", "M_IMPORTADOS", "M_NO_IMPORTADO", "M_NO_IMPORTADOS"})
                if (c == QLatin1String(n)) texto = QStringLiteral("%1");
            // The two-argument arg substitutes in a single pass, so a %1 inside texto is stored as
            // it stands: M_RESUMEN_OTROS gets "M_RESUMEN_OTROS %1" and "E-M_RESUMEN_OTROS %1".
            sql << QStringLiteral("INSERT INTO IMPORTACION_MENSAJES VALUES ('%1', '%2', 'E-%2')").arg(c, texto);
        }
    }
    EXPECT_TRUE(db.exec("BEGIN"));
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function returning
    // void.
    for (const QString& s : sql) EXPECT_TRUE(db.exec(s)) << s.toStdString();
    EXPECT_TRUE(db.exec("COMMIT"));
    return ruta;
}

std::unique_ptr<importacion::clsGesImportacion> EntornoImportacion::nuevoGestor(QString p_strDef)
{
    auto g = std::make_unique<importacion::clsGesImportacion>();
    g->StrFicheroINI = dir.file(QStringLiteral("prog.ini"));
    g->strFicheroLog = dir.file(QStringLiteral("Importacion.Log"));
    // The manager gets only the address of imp. gestor is declared after imp in the environment,
    // so it is destroyed before it.
    g->objAppImportacion = &imp;
    // An empty p_strDef rewrites def.mdb; a test that has altered the definitions passes their
    // path to keep its changes.
    const QString def = p_strDef.isEmpty() ? crearDefiniciones() : p_strDef;
    EXPECT_TRUE(g->booInicializar(def));
    EXPECT_TRUE(g->booAgregarFormato(QStringLiteral("fmt"), def, QStringLiteral("FMT"), QStringLiteral("Formato"), false,
                                     QString()));
    return g;
}

QString EntornoImportacion::fichero(const QByteArray& bytes, const QString& nombre)
{
    const QString ruta = dir.file(nombre);
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return ruta;
}

QByteArray EntornoImportacion::log() const
{
    QFile f(gestor->strFicheroLog);
    // The marker tells a log that cannot be opened from one that is empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin log>");
}

void EntornoImportacion::comprobar(importacion::F_IMPORTAR& f, const QString& ruta, const QString& juego)
{
    f.txtFichero()->setText(ruta);
    // On a combo box that is not editable, a text matching no item leaves the selection as it was.
    f.cboJuego()->setCurrentText(juego);
    f.cmd(1)->click();
}

QString EntornoImportacion::contadores(importacion::F_IMPORTAR& f, int fila)
{
    // The "Otros" row is read through its rejected count alone, so it gives "1" where an entity
    // row gives "1/1/0/0".
    if (fila == importacion::kFilaOtros) return f.lblRechazados(fila)->text();
    return f.lblProcesados(fila)->text() + '/' + f.lblCorrectos(fila)->text() + '/' + f.lblErroneos(fila)->text() +
           '/' + f.lblRechazados(fila)->text();
}

} // namespace prueba
