/*
 * Builds a definition database in a real SQLite file for each test and loads the managers from it.
 * The constructor opens the file and creates four empty tables; the row helpers then fill them,
 * all through the same parameterised insert. Loading goes through a second connection to the same
 * file, opened on first use while the first stays open. A failed statement or connection is
 * recorded as a test failure and execution carries on, so one early error can be followed by
 * others that it caused.
 */
#include "PantallasPrueba.h"

#include <ostream>

namespace prueba {

namespace {

// Rows for this table and the next are given by position, so the order here is what callers rely
// on: a name added in the middle shifts every later value.
const QStringList kEnlace = {"PANTALLA", "OBJETO", "PROPIEDAD", "CONTROL", "INDICE", "TIPOCONTROL", "FORMATO",
                             "ALINEACION"};
const QStringList kDefinicion = {"PANTALLA", "CONTROL", "INDICE", "DES_CAS", "DES_EUS", "TIPOCONTROL"};
// Values for this table and OBJETOS are looked up by column name, so their order can change
// freely.
const QStringList kFormato = {"FORMATO",      "FORMATO_GENERICO", "SEPARADORES_MILES", "SIGNO",
                              "LONGITUD",     "DECIMALES",        "CEROS_IZQUIERDA",   "CEROS_DERECHA",
                              "MAYUSCULAS",   "MOSTRAR_CERO",     "PUNTO_COMA",        "CUALQUIER_CARACTER",
                              "ALFABETICOS",  "DIGITOS",          "ESPACIOS",          "OTROS_CARACTERES",
                              "PROHIBIDOS"};
const QStringList kObjetos = {"OBJETO",   "ORDEN",     "CAMPO",      "NUM",      "LON_EXT",   "LON_SAL",
                              "DECIMALES", "CONTADOR", "CONTADOR_ALTERNATIVO", "TIPO", "TIPO_DATO", "TIPO_EXT",
                              "TIPO_SAL", "MODALIDAD", "TAG",        "OBLIGATORIO", "ADMITE_NEG", "DES_CAS",
                              "DES_EUS",  "VAL_DEF",   "PARTIDA",    "SUBPARTIDA", "VAR_XML"};

// crear("T", {"A", "B"}) gives "CREATE TABLE T (A TEXT, B TEXT)".
QString crear(const QString& tabla, const QStringList& columnas)
{
    QStringList c;
    for (const QString& n : columnas) c << n + " TEXT";
    return "CREATE TABLE " + tabla + " (" + c.join(", ") + ")";
}

} // namespace

BaseDefiniciones::BaseDefiniciones()
{
    if (!m_db.open(ruta(), platform::sql::OpenMode::Shared, true))
        ADD_FAILURE() << m_db.lastError().message.toStdString();
    // SQLite then does not wait for the disk on each write; the setting holds for this connection
    // only.
    exec("PRAGMA synchronous = OFF");
    exec(crear("INTERFACES_PAN", kEnlace));
    exec(crear("DEFINICIONES_PAN", kDefinicion));
    exec(crear("INTERFACES_PAN_FORMATOS", kFormato));
    exec(crear("OBJETOS", kObjetos));
}

bool BaseDefiniciones::exec(const QString& sql, const QVariantList& valores)
{
    const bool ok = m_db.exec(sql, valores);
    if (!ok) ADD_FAILURE() << sql.toStdString() << ": " << m_db.lastError().message.toStdString();
    return ok;
}

void BaseDefiniciones::insertar(const QString& tabla, const QStringList& columnas, const QStringList& valores)
{
    QStringList marcas;
    QVariantList v;
    // The column list sets the count: a row of six values for eight columns leaves the last two
    // empty, and values past the last column are ignored.
    for (int i = 0; i < columnas.size(); ++i) {
        marcas << "?";
        v << QVariant(valores.value(i));
    }
    exec("INSERT INTO " + tabla + " (" + columnas.join(", ") + ") VALUES (" + marcas.join(", ") + ")", v);
}

void BaseDefiniciones::enlace(const QStringList& fila)
{
    insertar("INTERFACES_PAN", kEnlace, fila);
}

void BaseDefiniciones::definicion(const QStringList& fila)
{
    insertar("DEFINICIONES_PAN", kDefinicion, fila);
}

void BaseDefiniciones::formato(const std::map<QString, QString>& columnas)
{
    QStringList valores;
    // A key that is not a column of the table is never looked up, so a misspelt name gives an
    // empty column and no failure.
    for (const QString& c : kFormato) valores << (columnas.count(c) ? columnas.at(c) : QString());
    insertar("INTERFACES_PAN_FORMATOS", kFormato, valores);
}

void BaseDefiniciones::propiedad(const QString& objeto, int orden, const QString& campo, const QString& tipo, int num,
                                 int decimales, const QString& desCas, const QString& desEus)
{
    // Campo "NIF" without descriptions gets "Des NIF" and "Desk NIF"; an empty description
    // therefore cannot be stored. Columns not listed here are left empty.
    std::map<QString, QString> v = {{"OBJETO", objeto},
                                    {"ORDEN", QString::number(orden)},
                                    {"CAMPO", campo},
                                    {"NUM", QString::number(num)},
                                    {"LON_EXT", "0"},
                                    {"LON_SAL", "0"},
                                    {"DECIMALES", QString::number(decimales)},
                                    {"CONTADOR", "0"},
                                    {"CONTADOR_ALTERNATIVO", "0"},
                                    {"TIPO", tipo},
                                    {"TIPO_DATO", "TEXTO"},
                                    {"DES_CAS", desCas.isEmpty() ? "Des " + campo : desCas},
                                    {"DES_EUS", desEus.isEmpty() ? "Desk " + campo : desEus}};
    QStringList valores;
    for (const QString& c : kObjetos) valores << (v.count(c) ? v.at(c) : QString());
    insertar("OBJETOS", kObjetos, valores);
}

data::clsInterfazAlmacDAO36& BaseDefiniciones::interfaz()
{
    if (!m_interfaz) {
        // The pointer is set before connecting, so a failed connection is reported once and later
        // calls return the same object without retrying.
        m_interfaz = std::make_unique<data::clsInterfazAlmacDAO36>();
        if (!m_interfaz->booConectar(ruta(), false, false, 0)) ADD_FAILURE() << "no se abre " << ruta().toStdString();
    }
    return *m_interfaz;
}

bool BaseDefiniciones::cargar(screens::clsGestorPantallas& gestor, int32_t ejercicio)
{
    return gestor.booCargarGestorPantallas(interfaz(), ejercicio);
}

bool BaseDefiniciones::cargarObjetos(objects::clsgestorObjetos& gestor)
{
    return gestor.booCargarGestorObjetos(*interfaz().Dtb(), "OBJETOS");
}

QStringList cajas(platform::RecordingUi& ui)
{
    QStringList r;
    // Title "Aviso" and text "Falta" become "Aviso|Falta", in the order the UI returns its boxes.
    for (const auto& b : ui.boxes()) r << caja(b.title, b.text);
    return r;
}

// The edit is a child of the box, so Qt deletes it with its parent.
CajaTexto::CajaTexto(QWidget* parent) : QWidget(parent), m_edit(new QLineEdit(this))
{
    m_edit->setObjectName("qt_inner");
}

} // namespace prueba
