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

// Texts of different lengths are never the same, folded or not: only
// those of one length are compared.
bool mismaPropiedad(const QString& a, const QString& b)
{
    return a.size() == b.size() && (valores::mismaClave(a, b) || a.compare(b, Qt::CaseInsensitive) == 0);
}

// Tables are noted as the connections name them (in capitals), a row's
// columns sharing its connection's name: the same text is found by its
// data, or bytewise, and only another one is folded.
bool mismaTabla(const QString& a, const QString& b)
{
    if (a.size() != b.size()) return false;
    return a.constData() == b.constData() || a == b || a.compare(b, Qt::CaseInsensitive) == 0;
}

// The record still holds what the column gave it. A text that could not be
// decoded counts as untouched under the program's own forms of it too: only
// the user's typing over it replaces its bytes.
bool sinCambios(const LecturaRegistro::Valor& p_Columna, const QVariant& p_Memoria)
{
    if (p_Memoria.metaType() == p_Columna.varMemoria.metaType() && p_Memoria == p_Columna.varMemoria) return true;
    if (!booTextoIlegible(p_Columna.varMotor) || p_Memoria.typeId() != QMetaType::QString
        || p_Columna.varMemoria.typeId() != QMetaType::QString)
        return false;
    return formaPropia(p_Memoria.toString()) == formaPropia(p_Columna.varMemoria.toString());
}

// The record's note when the record alone holds it and nothing in it is of
// another table than p_strTabla: a row of that table read into the record
// drops it whole, so its storage may serve the row's note.
LecturaRegistro* notaSoloDe(common::Coleccion& p_Registro, const QString& p_strTabla)
{
    const std::shared_ptr<const common::AnexoColeccion>& anexo = p_Registro.anexo();
    if (!anexo || anexo.use_count() != 1) return nullptr;
    // Every note is made here, as a LecturaRegistro that may change.
    auto* nota = const_cast<LecturaRegistro*>(dynamic_cast<const LecturaRegistro*>(anexo.get()));
    if (!nota) return nullptr;
    for (const LecturaRegistro::Parte& p : nota->colPartes)
        if (!mismaTabla(p.tabla->strTabla, p_strTabla)) return nullptr;
    return nota;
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

void LecturaRegistro::Reservar(common::Coleccion& p_Registro, Parte& p_Parte, size_t p_lngColumnas)
{
    LecturaRegistro* nota = notaSoloDe(p_Registro, p_Parte.tabla->strTabla);
    if (nota && !nota->colPartes.empty()) {
        std::vector<Valor>& anteriores = nota->colPartes.front().colValores;
        anteriores.clear();
        for (Valor& v : p_Parte.colValores) anteriores.push_back(std::move(v));
        p_Parte.colValores.swap(anteriores);
    }
    p_Parte.colValores.reserve(p_lngColumnas);
}

void LecturaRegistro::Anotar(common::Coleccion& p_Registro, Parte&& p_Parte)
{
    if (LecturaRegistro* nota = notaSoloDe(p_Registro, p_Parte.tabla->strTabla)) {
        nota->colPartes.resize(1);
        nota->colPartes.front() = std::move(p_Parte);
        return;
    }
    auto nueva = std::make_shared<LecturaRegistro>();
    // A record read again from the same table (the next line into the same
    // record) keeps nothing of its earlier note.
    if (const LecturaRegistro* antes = De(p_Registro)) {
        nueva->colPartes.reserve(antes->colPartes.size() + 1);
        for (const Parte& p : antes->colPartes)
            if (!mismaTabla(p.tabla->strTabla, p_Parte.tabla->strTabla)) nueva->colPartes.push_back(p);
    }
    nueva->colPartes.push_back(std::move(p_Parte));
    p_Registro.anexo(std::move(nueva));
}

void LecturaRegistro::Anotar(common::Coleccion& p_Registro, const QString& p_strTabla, const QString& p_strPropiedad,
                             const QVariant& p_Motor, const QVariant& p_Memoria)
{
    auto tabla = std::make_shared<TablaLeida>();
    tabla->strTabla = p_strTabla;
    tabla->colPropiedades.push_back(p_strPropiedad);
    Parte parte{std::move(tabla), {}};
    parte.colValores.push_back(Valor{p_Motor, p_Memoria, 0});
    Anotar(p_Registro, std::move(parte));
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
    for (const Parte& p : colPartes) {
        if (!mismaTabla(p.tabla->strTabla, p_strTabla)) continue;
        for (const Valor& v : p.colValores) {
            if (!mismaPropiedad(p.strPropiedad(v), p_strPropiedad)) continue;
            booTablaLeida = true;
            if (sinCambios(v, p_Memoria)) return &v.varMotor;
        }
    }
    // A table not read with the record (the person of a recipient line read
    // by the line's NIF): the value another table's column gave.
    if (!booTablaLeida)
        for (const Parte& p : colPartes)
            for (const Valor& v : p.colValores)
                if (mismaPropiedad(p.strPropiedad(v), p_strPropiedad) && sinCambios(v, p_Memoria)) return &v.varMotor;
    return varCopiado(p_Memoria);
}

const QVariant* LecturaRegistro::varCopiado(const QVariant& p_Memoria) const
{
    // Only a text that holds a character that could not be decoded: no one
    // types those, so it came from such a column (the declarant's name the
    // program puts as its contact's).
    if (p_Memoria.typeId() != QMetaType::QString || !p_Memoria.toString().contains(QChar::ReplacementCharacter))
        return nullptr;
    for (const Parte& p : colPartes)
        for (const Valor& v : p.colValores)
            if (booTextoIlegible(v.varMotor) && sinCambios(v, p_Memoria)) return &v.varMotor;
    return nullptr;
}

QVariant varComoSeLeyo(const common::Coleccion& p_Registro, const QString& p_strPropiedad, const QVariant& p_Valor)
{
    const LecturaRegistro* lectura = LecturaRegistro::De(p_Registro);
    if (!lectura) return p_Valor;
    for (const LecturaRegistro::Parte& p : lectura->colPartes)
        for (const LecturaRegistro::Valor& v : p.colValores)
            if (mismaPropiedad(p.strPropiedad(v), p_strPropiedad) && sinCambios(v, p_Valor)) return v.varMotor;
    const QVariant* copiado = lectura->varCopiado(p_Valor);
    return copiado ? *copiado : p_Valor;
}

} // namespace data
