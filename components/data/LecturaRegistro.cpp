#include "data/LecturaRegistro.h"

#include "common/RunTimeError.h"
#include "data/ValoresBAS.h"
#include "platform/SqlEngine.h"

#include <algorithm>

namespace data {

namespace {

// A text as the program's own forms leave it (blanks at its ends and runs
// of them, small letters): what a screen does to a name it shows.
QString formaPropia(const QString& p_strTexto)
{
    QString s = common::trimBlanks(p_strTexto).toUpper();
    while (s.contains(QLatin1String("  "))) s.replace(QLatin1String("  "), QLatin1String(" "));
    return s;
}

bool mismaPropiedad(const QString& a, const QString& b)
{
    return valores::mismaClave(a, b) || a.compare(b, Qt::CaseInsensitive) == 0;
}

// Tables are noted as the connections name them (in capitals), each
// column's a copy of its connection's name: the same text is found by its
// data, or bytewise, and only another one is folded.
bool mismaTabla(const QString& a, const QString& b)
{
    return (a.size() == b.size() && a.constData() == b.constData()) || a == b
           || a.compare(b, Qt::CaseInsensitive) == 0;
}

// The record still holds what the column gave it. A text that could not be
// decoded counts as untouched under the program's own forms of it too: only
// the user's typing over it replaces its bytes.
bool sinCambios(const LecturaRegistro::Columna& p_Columna, const QVariant& p_Memoria)
{
    if (p_Memoria.metaType() == p_Columna.varMemoria.metaType() && p_Memoria == p_Columna.varMemoria) return true;
    if (!booTextoIlegible(p_Columna.varMotor) || p_Memoria.typeId() != QMetaType::QString
        || p_Columna.varMemoria.typeId() != QMetaType::QString)
        return false;
    return formaPropia(p_Memoria.toString()) == formaPropia(p_Columna.varMemoria.toString());
}

} // namespace

bool booTextoIlegible(const QVariant& p_Motor)
{
    return p_Motor.metaType() == QMetaType::fromType<platform::sql::StoredText>();
}

const LecturaRegistro* LecturaRegistro::De(const common::Coleccion& p_Registro)
{
    return dynamic_cast<const LecturaRegistro*>(p_Registro.anexo().get());
}

void LecturaRegistro::Anotar(common::Coleccion& p_Registro, const QString& p_strTabla, std::vector<Columna>&& p_Columnas)
{
    auto nueva = std::make_shared<LecturaRegistro>();
    // A record read again from the same table (the next line into the same
    // record) keeps nothing of its earlier note.
    const LecturaRegistro* antes = De(p_Registro);
    if (antes && std::any_of(antes->colColumnas.begin(), antes->colColumnas.end(),
                             [&](const Columna& c) { return !mismaTabla(c.strTabla, p_strTabla); })) {
        nueva->colColumnas.reserve(antes->colColumnas.size() + p_Columnas.size());
        for (const Columna& c : antes->colColumnas)
            if (!mismaTabla(c.strTabla, p_strTabla)) nueva->colColumnas.push_back(c);
    }
    if (nueva->colColumnas.empty())
        nueva->colColumnas = std::move(p_Columnas);
    else
        for (Columna& c : p_Columnas) nueva->colColumnas.push_back(std::move(c));
    p_Registro.anexo(std::move(nueva));
}

void LecturaRegistro::Heredar(const common::Coleccion& p_Origen, common::Coleccion& p_Destino)
{
    if (De(p_Origen)) p_Destino.anexo(p_Origen.anexo());
}

void LecturaRegistro::Heredar(const common::Coleccion& p_colDatos, const QString& p_strObjeto,
                              common::Coleccion& p_Destino)
{
    const QVariant* registro = p_colDatos.find(p_strObjeto);
    if (!registro || registro->metaType() != QMetaType::fromType<common::ColeccionPtr>()) return;
    if (const common::ColeccionPtr origen = registro->value<common::ColeccionPtr>()) Heredar(*origen, p_Destino);
}

const QVariant* LecturaRegistro::varLeido(const QString& p_strTabla, const QString& p_strPropiedad,
                                          const QVariant& p_Memoria) const
{
    bool booTablaLeida = false;
    for (const Columna& c : colColumnas) {
        if (!mismaPropiedad(c.strPropiedad, p_strPropiedad)) continue;
        if (!mismaTabla(c.strTabla, p_strTabla)) continue;
        booTablaLeida = true;
        if (sinCambios(c, p_Memoria)) return &c.varMotor;
    }
    // A table not read with the record (the person of a recipient line read
    // by the line's NIF): the value another table's column gave.
    if (!booTablaLeida)
        for (const Columna& c : colColumnas)
            if (mismaPropiedad(c.strPropiedad, p_strPropiedad) && sinCambios(c, p_Memoria)) return &c.varMotor;
    return varCopiado(p_Memoria);
}

const QVariant* LecturaRegistro::varCopiado(const QVariant& p_Memoria) const
{
    // Only a text that holds a character that could not be decoded: no one
    // types those, so it came from such a column (the declarant's name the
    // program puts as its contact's).
    if (p_Memoria.typeId() != QMetaType::QString || !p_Memoria.toString().contains(QChar::ReplacementCharacter))
        return nullptr;
    for (const Columna& c : colColumnas)
        if (booTextoIlegible(c.varMotor) && sinCambios(c, p_Memoria)) return &c.varMotor;
    return nullptr;
}

QVariant varComoSeLeyo(const common::Coleccion& p_Registro, const QString& p_strPropiedad, const QVariant& p_Valor)
{
    const LecturaRegistro* lectura = LecturaRegistro::De(p_Registro);
    if (!lectura) return p_Valor;
    for (const LecturaRegistro::Columna& c : lectura->colColumnas)
        if (mismaPropiedad(c.strPropiedad, p_strPropiedad) && sinCambios(c, p_Valor)) return c.varMotor;
    const QVariant* copiado = lectura->varCopiado(p_Valor);
    return copiado ? *copiado : p_Valor;
}

} // namespace data
